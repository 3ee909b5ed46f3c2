/*
 * Translates Qt's input codes into the Windows-style ones: a key becomes a virtual key code, and
 * modifier and button masks become one set of shift flags. Both functions are stateless and
 * independent of each other.
 */
#include "qvt/qtplatform/controls.h"

#include <Qt>

namespace qvt {

std::uint16_t VirtualKeyOf(int QtKey) {
    // Qt numbers digits and capital letters by their ASCII codes, as the virtual key codes do, so
    // the value passes unchanged: Key_A is 65 in both.
    if ((QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) || (QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z))
        return static_cast<std::uint16_t>(QtKey);
    // Both ranges are consecutive, so the offset carries over: Key_F5 gives VK_F1 + 4.
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(VK_F1 + (QtKey - Qt::Key_F1));
    switch (QtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the shift itself shows only in the modifiers.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    // Zero stands for a key without a counterpart here.
    default:
        return 0;
    }
}

TShiftState ShiftStateOf(unsigned QtModifiers, unsigned QtButtons) {
    // Flags accumulate, so Ctrl with the left button gives ssCtrl | ssLeft; other modifiers and
    // buttons are dropped.
    TShiftState Result = 0;
    if (QtModifiers & Qt::ShiftModifier) Result |= ssShift;
    if (QtModifiers & Qt::AltModifier) Result |= ssAlt;
    if (QtModifiers & Qt::ControlModifier) Result |= ssCtrl;
    if (QtButtons & Qt::LeftButton) Result |= ssLeft;
    if (QtButtons & Qt::RightButton) Result |= ssRight;
    if (QtButtons & Qt::MiddleButton) Result |= ssMiddle;
    return Result;
}

} // namespace qvt
