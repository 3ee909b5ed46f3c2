/*
 * Turns the values a form stores as dynamic properties into fonts, window colours and list sizes,
 * once its widgets exist. The window is handled first, then its descendants, each through
 * ApplyStoredValues. Colour selectors get Loaded() in a pass of their own, after every widget has
 * its settings.
 */
#include "qvt/demo/formload.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "qvt/colsel/colsel.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/qtcanvas.h"

namespace qvt {

namespace {

void InstallFontSubstitutes() {
    // The static's initialiser runs once per process, so loading further forms adds no
    // substitutions again.
    static const bool Done = [] {
        for (const char* Face : {"MS Sans Serif", "Microsoft Sans Serif"})
            QFont::insertSubstitution(QString::fromLatin1(Face),
                                      QString::fromLatin1(kSansSerifFace));
        return true;
    }();
    (void)Done;
}

// A stored setting, only when the form wrote it as a value of its own (not a property).
QVariant StoredValue(const QWidget* W, const char* Name) {
    if (!W->dynamicPropertyNames().contains(Name)) return {};
    return W->property(Name);
}

// "56,94,95" -> Apply(0, 56), Apply(1, 94), Apply(2, 95); entries that are no number are skipped.
template <typename TApply>
void ForEachSize(const QVariant& List, TApply Apply) {
    const QStringList Parts = List.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int I = 0; I < Parts.size(); ++I) {
        bool Ok = false;
        const int Value = Parts[I].trimmed().toInt(&Ok);
        if (Ok) Apply(I, Value);
    }
}

void ApplyStoredValues(QWidget* W) {
    if (const QVariant Height = StoredValue(W, "FontHeight"); Height.isValid()) {
        QFont Font = W->font();
        // The sign is dropped, so -11 gives 11 pixels; 0 becomes 1, as Qt accepts only pixel sizes
        // above zero.
        Font.setPixelSize(std::max(1, std::abs(Height.toInt())));
        W->setFont(Font);
    }
    if (const QVariant Face = StoredValue(W, "Color"); Face.isValid() && W->isWindow()) {
        QPalette Palette = W->palette();
        const QColor Color = ToQColor(Face.toInt());
        Palette.setColor(QPalette::Window, Color);
        Palette.setColor(QPalette::Button, Color);
        W->setPalette(Palette);
        W->setAutoFillBackground(true);
    }
    if (auto* List = qobject_cast<TReportListView*>(W)) {
        // With nothing stored, the invalid QVariant reads as an empty string and no size changes.
        ForEachSize(StoredValue(W, "ColWidths"),
                    [List](int Col, int Width) { List->SetColWidths(Col, Width); });
        ForEachSize(StoredValue(W, "RowHeights"),
                    [List](int Row, int Height) { List->SetRowHeights(Row, Height); });
    }
}

} // namespace

void FinishFormLoading(QWidget* Form) {
    InstallFontSubstitutes();
    // Comes before the children because they inherit the window's font, which ApplyStoredValues
    // copies and resizes.
    ApplyStoredValues(Form);
    const QList<QWidget*> Children = Form->findChildren<QWidget*>();
    for (QWidget* W : Children)
        ApplyStoredValues(W);
    for (QWidget* W : Children)
        if (auto* Selector = qobject_cast<TColSel*>(W)) Selector->Loaded();
}

} // namespace qvt
