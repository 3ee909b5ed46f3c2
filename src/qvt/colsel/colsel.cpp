/*
 * Keeps a colour palette and its names in step with the rows of a combo box. FColors, FNames and
 * FSelIndex are the master copy, and RebuildList fills the rows from them, so a selection made
 * while the list is still empty is kept and shown later. Changes from code block the combo box's
 * signals, while a user's pick arrives through activated in ItemPicked, which raises the events.
 */
#include "qvt/colsel/colsel.h"

#include <QAbstractItemView>
#include <QProxyStyle>

#include "qvt/colsel/colsel_paint_p.h"
#include "qvt/colsel/qvtcolors.h"
#include "qvt/qtplatform/qtcanvas.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

// Some styles (Fusion among them) open a combo box as a menu over the box, as tall as the
// screen allows. The selector drops its list down below the box, DropDownCount items high.
class TDropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                  QStyleHintReturn* Return) const override {
        if (Hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(Hint, Option, Widget, Return);
    }
};

} // namespace

TColSel::TColSel(QWidget* Parent) : QComboBox(Parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    auto* Style = new TDropDownListStyle;
    // setStyle does not take ownership, so the style is made a child and is deleted with the
    // selector.
    Style->setParent(this);
    setStyle(Style);
    setMaxVisibleItems(8); // the drop-down count
    setItemDelegate(MakeColSelItemDelegate(this));
    // Entries beyond the standard colours stay black and are named as black by the loop.
    FColors.fill(clBlack);
    for (int I = 0; I < kPaletteSize; ++I) {
        if (I < kStandardColorCount) FColors[I] = kStandardColors[I];
        FNames[I] = ColorToString(FColors[I]);
    }
    // activated comes only from the user (mouse, keys, wheel), never from code.
    connect(this, &QComboBox::activated, this, [this](int Index) { ItemPicked(Index); });
}

// ---------------------------------------------------------------------------------------------
// Properties

void TColSel::SetColorBarWidth(int Value) {
    if (Value < 0 || Value == FColorBarWidth) return;
    FColorBarWidth = Value;
    RepaintAll();
}

void TColSel::SetNumColors(int Value) {
    if (Value < 1 || Value > kPaletteSize) return;
    FNumColors = Value;
    // The old selection may lie beyond the new count, such as entry 18 when 16 are offered. An
    // unchanged count is not skipped either, because writing 20 again must still fill an empty
    // list.
    FSelIndex = 1;
    RebuildList();
}

void TColSel::SetSelColor(TColor Value) {
    const TColor Wanted = ColorToRGB(Value);
    for (int Entry = 1; Entry <= FNumColors; ++Entry) {
        if (ColorToRGB(FColors[Entry - 1]) != Wanted) continue;
        FSelIndex = Entry;
        const QSignalBlocker Quiet(this);
        if (Entry - 1 < count()) setCurrentIndex(Entry - 1);
        RepaintAll();
        return;
    }
    // For 0x00123456 the native name is "#563412", as a TColor holds red in its lowest byte.
    std::string Name = FNativeLook ? QColor(ToQColor(Wanted)).name().toUpper().toStdString()
                                   : ColorToString(Wanted);
    if (OnColorNameChange) OnColorNameChange(this, Name);
    // Stores Value as given, not Wanted, so a system colour keeps following its current RGB value.
    FColors[FSelIndex - 1] = Value;
    FNames[FSelIndex - 1] = Name;
    if (FSelIndex - 1 < count()) {
        const QSignalBlocker Quiet(this);
        setItemText(FSelIndex - 1, FromWin1252(Name));
    }
    RepaintAll();
}

void TColSel::SetEnabled(bool Value) {
    FEnabled = Value;
    setEnabled(Value);
    RepaintAll();
}

void TColSel::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    RepaintAll();
}

TColor TColSel::Colors(int Entry) const {
    if (Entry < 1 || Entry > kPaletteSize) return clBlack;
    return FColors[Entry - 1];
}

std::string TColSel::Names(int Entry) const {
    if (Entry < 1 || Entry > kPaletteSize) return {};
    return FNames[Entry - 1];
}

// Uses the selection already stored. Writing NumColors after SelColor would put it back to entry
// 1.
void TColSel::Loaded() {
    RebuildList();
}

// ---------------------------------------------------------------------------------------------
// The list

void TColSel::RebuildList() {
    // Clearing and refilling moves the current index, which would otherwise be signalled as
    // changes of selection.
    const QSignalBlocker Quiet(this);
    clear();
    QStringList Texts;
    Texts.reserve(FNumColors);
    for (int Entry = 1; Entry <= FNumColors; ++Entry)
        Texts.push_back(FromWin1252(FNames[Entry - 1]));
    addItems(Texts);
    setCurrentIndex(FSelIndex - 1);
    RepaintAll();
}

void TColSel::RepaintAll() {
    update();
    // The open list has its own viewport, which the box's update does not reach.
    if (view()) view()->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// Input

void TColSel::ItemPicked(int Index) {
    const int Previous = FSelIndex;
    // Set before the handlers run so that they read the new colour. With entry 1 selected, row 3
    // makes it 4 and raises all the events; picking row 0 raises OnClick alone.
    if (Index >= 0) FSelIndex = Index + 1;
    if (OnClick) OnClick(this);
    if (FSelIndex != Previous) {
        if (OnChange) OnChange(this);
        emit changed();
    }
}

QColor TColSel::selColor() const {
    return ToQColor(SelColor());
}

void TColSel::setSelColor(const QColor& Color) {
    SetSelColor(FromQColor(Color));
}

QColor TColSel::color() const {
    return ToQColor(Color());
}

void TColSel::setColor(const QColor& Value) {
    SetColor(FromQColor(Value));
}

QString TColSel::name(int Entry) const {
    return FromWin1252(Names(Entry));
}

void TColSel::showPopup() {
    // Comes first so that a handler can still change the entries before the list is shown.
    if (OnDropDown) OnDropDown(this);
    QComboBox::showPopup();
}

void TColSel::focusInEvent(QFocusEvent* Event) {
    QComboBox::focusInEvent(Event);
    if (OnEnter) OnEnter(this);
}

void TColSel::focusOutEvent(QFocusEvent* Event) {
    QComboBox::focusOutEvent(Event);
    if (OnExit) OnExit(this);
}

} // namespace qvt
