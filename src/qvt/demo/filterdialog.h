// TFilterDialog: asks for the text the list's rows must contain and the column to look in.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace qvt {

class TFilterDialog : public QDialog {
    Q_OBJECT

public:
    // ColumnNames[i] names data column i + 1; the column choice starts with "All columns".
    TFilterDialog(QWidget* Parent, const std::vector<std::string>& ColumnNames);

    // The text to look for, as the report's 8-bit text.
    std::string Text() const;
    void SetText(const std::string& Value);
    // The data column to look in; 0 for all of them.
    int Column() const;
    void SetColumn(int Value); // outside the columns: all of them

    QLineEdit* TextEdit;
    QComboBox* ColumnBox;
};

} // namespace qvt
