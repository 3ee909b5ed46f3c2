/// \file
/// \ref qvt::TColSel "TColSel", the colour selector.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "qvt/platform/color.h"
#include "qvt/platform/object.h"
#include "qvt/qtplatform/controls.h"
#include "qvt/qtplatform/graphics.h"

namespace qvt {

class TCanvas;

/// The name hook: \p ColorName is the name a colour set from code is about to get, and the
/// handler may change it.
using TOnColorNameChangeEvent = std::function<void(TObject* Sender, std::string& ColorName)>;

/// A drop-down list of colours that draws its own items, each a bar in its colour followed by
/// the colour's name.
///
/// It holds a palette of 255 entries of which the first NumColors are offered. SelColor selects
/// the first offered entry of the same colour (system colours compared by their current RGB
/// value); a colour that none has replaces the colour and name of the selected entry, so the
/// list also keeps one custom colour.
///
/// Entries count from 1; list item `i` shows palette entry `i + 1`, and the selected item is
/// `SelIndex - 1`. Underneath it is a QComboBox, so keyboard, mouse and accessibility tools see
/// an ordinary combo box whose item texts are the entry names.
///
/// Names are Windows-1252 bytes in `std::string`; name() converts one to a QString. Colours are
/// TColor values (`0x00BBGGRR` or a system colour); selColor() and setSelColor() take QColors.
/// OnChange is followed by the signal changed().
///
/// ```cpp
/// qvt::TColSel Selector;
/// Selector.SetNumColors(16); // the basic colours; this also fills the list
/// Selector.SetSelColor(qvt::clRed);
/// QObject::connect(&Selector, &qvt::TColSel::changed,
///                  [&] { qDebug() << Selector.selColor(); });
/// ```
class TColSel : public QComboBox, public TPersistent {
    Q_OBJECT
    QVT_CLASS(TColSel, TPersistent)
    // Published properties, in the order a form stores them.
    /// The width of the colour bar in pixels (ColorBarWidth, SetColorBarWidth).
    Q_PROPERTY(int ColorBarWidth READ ColorBarWidth WRITE SetColorBarWidth)
    /// The selector's enabled state (Enabled, SetEnabled).
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    /// How many palette entries are offered (NumColors, SetNumColors).
    Q_PROPERTY(int NumColors READ NumColors WRITE SetNumColors)
    /// The selected colour as a TColor (SelColor, SetSelColor).
    Q_PROPERTY(int SelColor READ SelColor WRITE SetSelColor)
    /// The background of the item texts as a TColor (Color, SetColor).
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    /// Qt's naming and the palette's colours (NativeLook, SetNativeLook).
    Q_PROPERTY(bool NativeLook READ NativeLook WRITE SetNativeLook)
    // The colours again as QColor, for setProperty, Designer's colour editor and QML.
    /// The selected colour as a QColor (selColor(), setSelColor()).
    Q_PROPERTY(QColor selColor READ selColor WRITE setSelColor)
    /// The background of the item texts as a QColor (color(), setColor()).
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    static constexpr int kPaletteSize = 255; ///< The number of palette entries.
    static constexpr int kItemHeight = 16;   ///< The pixel height of an item in the list.

    /// A selector offering 20 colours, entry 1 selected, a 30-pixel bar; the palette holds the
    /// standard colours (kStandardColors) and black beyond them. The list stays empty until
    /// NumColors is written or Loaded runs.
    explicit TColSel(QWidget* Parent = nullptr);

    /// \name Settings
    ///@{

    /// The width of the colour bar in front of each name, in pixels; 30 unless set.
    int ColorBarWidth() const { return FColorBarWidth; }
    /// Sets ColorBarWidth; ignored when negative or unchanged; else repaints. 0 draws no bar.
    void SetColorBarWidth(int Value);

    /// How many palette entries the list offers, 1..255; 20 unless set.
    int NumColors() const { return FNumColors; }
    /// Sets NumColors: ignored unless 1..255; otherwise stores, selects entry 1 and rebuilds
    /// the list.
    void SetNumColors(int Value);

    /// The colour of the selected entry.
    TColor SelColor() const { return Colors(FSelIndex); }
    /// Selects the first offered entry of the same RGB value, or gives the selected entry this
    /// colour and its name (after OnColorNameChange). Raises neither OnChange nor OnClick.
    void SetSelColor(TColor Value);

    /// Whether the selector names and draws its colours as Qt does; off by default.
    ///
    /// When on, a colour set through SelColor that no offered entry holds is named as Qt names
    /// colours, `#RRGGBB` (red first), instead of `$00BBGGRR` (names given before keep
    /// theirs), and item names are drawn in the palette's Text on its Base.
    bool NativeLook() const { return FNativeLook; }
    /// Sets NativeLook and repaints.
    void SetNativeLook(bool Value) {
        FNativeLook = Value;
        update();
    }

    /// The selected entry, 1..NumColors.
    int SelIndex() const { return FSelIndex; }

    /// The selector's own record of its enabled state, which the drawing reads.
    bool Enabled() const { return FEnabled; }
    /// Sets Enabled; also enables or disables the combo box; repaints. A disabled selector
    /// draws its bars and names in grey.
    void SetEnabled(bool Value);

    /// The background of the item texts; #clWindow unless set (not used under NativeLook).
    TColor Color() const { return FColor; }
    /// Sets Color and repaints.
    void SetColor(TColor Value);
    ///@}

    /// \name The palette
    ///@{

    /// The colour of palette entry \p Entry (1..255); #clBlack outside.
    TColor Colors(int Entry) const;
    /// The name of palette entry \p Entry (1..255), Windows-1252; empty outside. A new
    /// selector names each entry by ColorToString.
    std::string Names(int Entry) const;
    ///@}

    /// The end of loading from a form: the properties are all written, so the list is rebuilt.
    void Loaded();

    /// Draws list item \p Index (palette entry `Index + 1`) into \p Rect, as the list and the
    /// closed box show it. Leaves the canvas's brush and font colours as it found them.
    void DrawItem(TCanvas& Canvas, int Index, const TRect& Rect);

    /// \name Events
    /// Each gets this selector as Sender.
    ///@{

    /// Lets the application rename an entry whose colour was set from code.
    TOnColorNameChangeEvent OnColorNameChange;
    /// The user picked an item (mouse, keys or wheel; never code): OnClick, then OnChange when
    /// the selection changed.
    TNotifyEvent OnClick;
    /// The user picked another entry than the selected one; the signal changed() follows.
    TNotifyEvent OnChange;
    /// The list is about to open.
    TNotifyEvent OnDropDown;
    /// The selector got the focus.
    TNotifyEvent OnEnter;
    /// The selector lost the focus.
    TNotifyEvent OnExit;
    ///@}

    /// Raises OnDropDown, then opens the list below the box.
    void showPopup() override;

    /// \name Qt-style conveniences
    ///@{

    /// The selected colour, system colours resolved to their current RGB value (#clNone as a
    /// transparent colour).
    QColor selColor() const;
    /// As SetSelColor; an invalid or fully transparent QColor selects #clNone.
    void setSelColor(const QColor& Color);
    /// Color as QColor, resolved as selColor() resolves.
    QColor color() const;
    /// As SetColor; an invalid or fully transparent QColor is written as #clNone.
    void setColor(const QColor& Color);
    /// The name of palette entry \p Entry as a QString; empty outside 1..255.
    QString name(int Entry) const;
    ///@}

signals:
    void changed(); ///< Emitted right after OnChange.

public:
protected:
    /// Draws the closed box: the style's frame and button, the selected item as DrawItem draws
    /// it, and a focus frame while focused.
    void paintEvent(QPaintEvent* Event) override;
    /// Raises OnEnter after the combo box has taken the focus.
    void focusInEvent(QFocusEvent* Event) override;
    /// Raises OnExit after the combo box has lost the focus.
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void RebuildList();
    void ItemPicked(int Index);
    void RepaintAll();

    int FColorBarWidth = 30;
    int FSelIndex = 1;
    int FNumColors = 20;
    bool FEnabled = true;
    bool FNativeLook = false;
    TColor FColor = clWindow;
    std::array<TColor, kPaletteSize> FColors{};     // [entry - 1]
    std::array<std::string, kPaletteSize> FNames{}; // [entry - 1]
};

} // namespace qvt
