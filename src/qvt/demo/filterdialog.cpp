/*
 * Builds a modal form with a text field and a column choice, and converts between the widgets and
 * the report's values. Text crosses in Windows-1252 in both directions. The caller presets both
 * values, runs the dialog and reads them back if it was accepted.
 */
#include "qvt/demo/filterdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <algorithm>

#include "qvt/qtplatform/win1252.h"

namespace qvt {

TFilterDialog::TFilterDialog(QWidget* Parent, const std::vector<std::string>& ColumnNames)
    : QDialog(Parent), TextEdit(new QLineEdit(this)), ColumnBox(new QComboBox(this)) {
    setObjectName(QStringLiteral("FilterDialog"));
    setWindowTitle(QStringLiteral("Filter"));
    TextEdit->setObjectName(QStringLiteral("FilterText"));
    // The report's cells hold at most 255 characters; a longer text matches nothing.
    TextEdit->setMaxLength(255);
    TextEdit->setMinimumWidth(220);
    ColumnBox->setObjectName(QStringLiteral("FilterColumn"));
    // This entry must come first: it takes index 0, so each name's index equals its data column
    // and Column() needs no mapping.
    ColumnBox->addItem(QStringLiteral("All columns"));
    for (const std::string& Name : ColumnNames)
        ColumnBox->addItem(FromWin1252(Name));

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* Layout = new QFormLayout(this);
    Layout->addRow(QStringLiteral("Show rows containing:"), TextEdit);
    Layout->addRow(QStringLiteral("In:"), ColumnBox);
    Layout->addRow(Buttons);
}

std::string TFilterDialog::Text() const {
    return ToWin1252(TextEdit->text());
}

void TFilterDialog::SetText(const std::string& Value) {
    TextEdit->setText(FromWin1252(Value));
    TextEdit->selectAll();
}

int TFilterDialog::Column() const {
    // A combo box without a selection reports -1, which becomes 0, all columns.
    return std::max(ColumnBox->currentIndex(), 0);
}

void TFilterDialog::SetColumn(int Value) {
    // With six columns the box counts seven entries, so 1 to 6 are kept while 7 or -1 selects 0.
    ColumnBox->setCurrentIndex(Value >= 0 && Value < ColumnBox->count() ? Value : 0);
}

} // namespace qvt
