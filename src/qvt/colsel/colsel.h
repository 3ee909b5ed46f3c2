// TColSel: a drop-down list of colours that draws its own items, each a bar in its colour
// followed by the colour's name. It holds a palette of 255 entries of which the first NumColors
// are offered. SelColor selects the first offered entry of the same colour (system colours
// compared by their current RGB value); a colour that none has replaces the colour and name of
// the selected entry, so the list also keeps one custom colour.
//
// Entries count from 1; list item i shows palette entry i + 1, and the selected item is
// SelIndex - 1. Underneath it is a QComboBox, so keyboard, mouse and accessibility tools see an
// ordinary combo box whose item texts are the entry names.
//
// Names are Windows-1252 bytes in std::string; name() converts one to a QString. Colours are
// TColor values (0x00BBGGRR or a system colour); selColor() and setSelColor() take QColors.
// OnChange is followed by the signal changed().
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

using TOnColorNameChangeEvent = std::function<void(TObject* Sender, std::string& ColorName)>;

class TColSel : public QComboBox, public TPersistent {
    Q_OBJECT
    QVT_CLASS(TColSel, TPersistent)
    // Published properties, in the order a form stores them.
    Q_PROPERTY(int ColorBarWidth READ ColorBarWidth WRITE SetColorBarWidth)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int NumColors READ NumColors WRITE SetNumColors)
    Q_PROPERTY(int SelColor READ SelColor WRITE SetSelColor)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool NativeLook READ NativeLook WRITE SetNativeLook)
    // The colours again as QColor, for setProperty, Designer's colour editor and QML.
    Q_PROPERTY(QColor selColor READ selColor WRITE setSelColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    static constexpr int kPaletteSize = 255;
    // The pixel height of an item in the list.
    static constexpr int kItemHeight = 16;

    // A selector offering 20 colours, entry 1 selected, a 30-pixel bar; the palette holds the
    // standard colours and black beyond them. The list stays empty until NumColors is written
    // or Loaded runs.
    explicit TColSel(QWidget* Parent = nullptr);

    int ColorBarWidth() const { return FColorBarWidth; }
    void SetColorBarWidth(int Value); // ignored when negative or unchanged; else repaints

    int NumColors() const { return FNumColors; }
    // Ignored unless 1..255; otherwise stores, selects entry 1 and rebuilds the list.
    void SetNumColors(int Value);

    // The colour of the selected entry.
    TColor SelColor() const { return Colors(FSelIndex); }
    // Selects the first offered entry of the same RGB value, or gives the selected entry this
    // colour and its name (after OnColorNameChange). Raises neither OnChange nor OnClick.
    void SetSelColor(TColor Value);

    // Off by default. When on, a colour set through SelColor that no offered entry holds is
    // named as Qt names colours, "#RRGGBB" (red first), instead of "$00BBGGRR" (names given
    // before keep theirs), and item names are drawn in the palette's Text on its Base.
    bool NativeLook() const { return FNativeLook; }
    void SetNativeLook(bool Value) {
        FNativeLook = Value;
        update();
    }

    // The selected entry, 1..NumColors.
    int SelIndex() const { return FSelIndex; }

    // The selector's own record of its enabled state, which the drawing reads.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value); // also enables or disables the combo box; repaints

    // The background of the item texts.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // Palette entry Entry (1..255); clBlack and an empty name outside.
    TColor Colors(int Entry) const;
    std::string Names(int Entry) const;

    // The end of loading from a form: the properties are all written, so the list is rebuilt.
    void Loaded();

    // Draws list item Index (palette entry Index + 1) into Rect, as the list and the closed box
    // show it. Leaves the canvas's brush and font colours as it found them.
    void DrawItem(TCanvas& Canvas, int Index, const TRect& Rect);

    // Lets the application rename an entry whose colour was set from code.
    TOnColorNameChangeEvent OnColorNameChange;
    // The user picked an item: OnClick, then OnChange when the selection changed.
    TNotifyEvent OnClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    void showPopup() override;

    // ---- Qt-style conveniences -----------------------------------------------------------------
    // The selected colour, system colours resolved to their current RGB value.
    QColor selColor() const;
    // As SetSelColor; an invalid or fully transparent QColor selects clNone.
    void setSelColor(const QColor& Color);
    // Color as QColor; an invalid or fully transparent QColor is written as clNone.
    QColor color() const;
    void setColor(const QColor& Color);
    QString name(int Entry) const;

signals:
    void changed(); // right after OnChange

public:
protected:
    void paintEvent(QPaintEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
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
