/// \file
/// Input types shared by the controls: shift states, mouse buttons, virtual key codes and the
/// event types of the desktop control classes.
#pragma once

#include <cstdint>
#include <functional>

#include "qvt/platform/object.h"
#include "qvt/qtplatform/graphics.h"

namespace qvt {

/// A bit of a `TShiftState`: a modifier key held or a mouse button down during an input event.
enum TShiftStateFlag : unsigned {
    ssShift = 0x01,  ///< Shift held.
    ssAlt = 0x02,    ///< Alt held.
    ssCtrl = 0x04,   ///< Ctrl held.
    ssLeft = 0x08,   ///< The left mouse button down.
    ssRight = 0x10,  ///< The right mouse button down.
    ssMiddle = 0x20, ///< The middle mouse button down.
    ssDouble = 0x40, ///< The press is the second of a double click.
};
using TShiftState = unsigned; ///< A set of `TShiftStateFlag` bits; 0 for none.

/// The mouse button of a press or release.
enum TMouseButton {
    mbLeft,  ///< The left button (also any button without a name of its own).
    mbRight, ///< The right button.
    mbMiddle ///< The middle button (the wheel).
};

/// \name Virtual key codes
/// The keys the controls act on. Letters and digits are their upper-case ASCII codes; the
/// function keys F1 to F24 follow each other from `VK_F1`.
///@{

inline constexpr std::uint16_t VK_BACK = 0x08;    ///< Backspace.
inline constexpr std::uint16_t VK_TAB = 0x09;     ///< Tab, also Shift+Tab.
inline constexpr std::uint16_t VK_RETURN = 0x0D;  ///< Return or Enter.
inline constexpr std::uint16_t VK_SHIFT = 0x10;   ///< Shift.
inline constexpr std::uint16_t VK_CONTROL = 0x11; ///< Ctrl.
inline constexpr std::uint16_t VK_MENU = 0x12;    ///< Alt.
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;  ///< Escape.
inline constexpr std::uint16_t VK_SPACE = 0x20;   ///< The space bar.
inline constexpr std::uint16_t VK_PRIOR = 0x21;   ///< Page Up.
inline constexpr std::uint16_t VK_NEXT = 0x22;    ///< Page Down.
inline constexpr std::uint16_t VK_END = 0x23;     ///< End.
inline constexpr std::uint16_t VK_HOME = 0x24;    ///< Home.
inline constexpr std::uint16_t VK_LEFT = 0x25;    ///< Left arrow.
inline constexpr std::uint16_t VK_UP = 0x26;      ///< Up arrow.
inline constexpr std::uint16_t VK_RIGHT = 0x27;   ///< Right arrow.
inline constexpr std::uint16_t VK_DOWN = 0x28;    ///< Down arrow.
inline constexpr std::uint16_t VK_INSERT = 0x2D;  ///< Insert.
inline constexpr std::uint16_t VK_DELETE = 0x2E;  ///< Delete.
inline constexpr std::uint16_t VK_F1 = 0x70;      ///< F1; F2 to F24 follow it.
inline constexpr std::uint16_t VK_F2 = 0x71;      ///< F2.
///@}

/// The virtual key code of a Qt key (`Qt::Key` values); 0 for keys without one.
std::uint16_t VirtualKeyOf(int QtKey);
/// The shift state of Qt keyboard modifiers and mouse buttons (Qt flag values). It never holds
/// `ssDouble`: a double click adds that itself.
TShiftState ShiftStateOf(unsigned QtModifiers, unsigned QtButtons);

/// \name Modal results
/// What a dialog was closed with.
///@{

inline constexpr int mrNone = 0;   ///< Not closed yet.
inline constexpr int mrOk = 1;     ///< Closed to accept (OK).
inline constexpr int mrCancel = 2; ///< Closed to reject (Cancel, Escape, the close button).
///@}

/// \name Event types
/// The handlers a control calls; `Sender` is the control. An empty handler is not called.
///@{

/// A plain notice: something happened to `Sender`.
using TNotifyEvent = std::function<void(TObject* Sender)>;
/// A mouse button went down or up at (`X`, `Y`), in the pixels of the control's client area.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// The pointer moved to (`X`, `Y`), in the pixels of the control's client area.
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
/// A key went down or up; setting `Key` to 0 stops the control from acting on it.
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
/// A character was typed (one byte of the control's encoding); setting `Key` to 0 stops the
/// control from acting on it.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
/// The wheel turned by `WheelDelta` (120 a notch, positive away from the user) with the pointer
/// at `MousePos`; setting `Handled` keeps the control from scrolling.
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
/// One notch of the wheel, down or up, with the pointer at `MousePos`; setting `Handled` keeps
/// the control from scrolling.
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
///@}

} // namespace qvt
