// The colour, file and row-editing commands of the window, and the dialogs they share.
//
// Qt has no default error report: an exception that left a handler would end the program. So
// each handler here catches what its command raises and shows it in an error box, naming the
// file and the reason, and the window goes on.
#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <cstring>
#include <exception>
#include <string>

#include "qvt/colsel/colsel.h"
#include "qvt/demo/customers.h"
#include "qvt/demo/form1.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/platform/exceptions.h"
#include "qvt/strings/stringl.h"

namespace qvt {

namespace {

constexpr char kXmlFilter[] = "XML Files (*.xml)";
constexpr char kReportId[] = "TestRepList";
constexpr char kRequestChoices[] = "$request$";
constexpr char kLoadFailed[] = "could not read report list from selected file";

TColor FromQColor(const QColor& Color) {
    return RGB(Color.red(), Color.green(), Color.blue());
}

// File names travel as the bytes the file system uses.
std::string FileNameBytes(const QString& Name) {
    return QFile::encodeName(Name).toStdString();
}
QString FileNameText(const std::string& Name) {
    return QFile::decodeName(QByteArray::fromStdString(Name));
}

// The reason an exception gives: the system's text for a file error, the message otherwise.
QString Reason(const std::exception& Error) {
    if (const auto* IoError = dynamic_cast<const EInOutError*>(&Error);
        IoError && IoError->ErrorCode() != 0)
        return QString::fromLocal8Bit(std::strerror(IoError->ErrorCode()));
    return QString::fromLocal8Bit(Error.what());
}

// Runs Command and shows whatever it raises in an error box titled Title: What, then the
// reason. Nothing is raised further, so no exception leaves the handler.
template <class TCommand>
void ShowingErrors(QWidget* Parent, const QString& Title, const QString& What, TCommand&& Command) {
    QString Text;
    try {
        Command();
        return;
    } catch (const std::exception& Error) {
        Text = What + QStringLiteral(":\n") + Reason(Error);
    } catch (...) {
        Text = What + QStringLiteral(":\nunknown error");
    }
    QMessageBox::critical(Parent, Title, Text);
}

QFileDialog* MakeFileDialog(QWidget* Parent, QFileDialog::AcceptMode Mode) {
    auto* Dialog = new QFileDialog(Parent);
    // Qt's own dialog, the same on every desktop.
    Dialog->setOption(QFileDialog::DontUseNativeDialog);
    Dialog->setAcceptMode(Mode);
    Dialog->setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    // The file written is not the one typed when the extension is replaced, so the save
    // command asks about the file it is going to replace itself.
    if (Mode == QFileDialog::AcceptSave) Dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return Dialog;
}

// The dialog's chosen file; empty when the user cancelled.
QString RunFileDialog(QFileDialog* Dialog) {
    Dialog->setNameFilter(QLatin1String(kXmlFilter));
    const int Result = Dialog->exec();
    // A name typed in full leaves the name completer's list open when Enter accepts it; it
    // would stay on screen over the window and swallow the next click.
    for (QCompleter* Completer : Dialog->findChildren<QCompleter*>())
        if (QWidget* Popup = Completer->popup()) Popup->hide();
    if (Result != QDialog::Accepted) return {};
    return Dialog->selectedFiles().value(0);
}

} // namespace

void TForm1::SetUpCommands() {
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    OpenDialog1 = MakeFileDialog(this, QFileDialog::AcceptOpen);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = MakeFileDialog(this, QFileDialog::AcceptSave);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    RL1->OnRequestEditFormat = [this](TObject* Sender, int Col, int Row, std::string& Format) {
        RL1RequestEditOptions(Sender, Col, Row, Format);
    };
}

// ==== Colours ==================================================================================

void TForm1::CSTextChange() {
    RL1->SetColorText(CSText->SelColor());
}

void TForm1::CSBkg1Change() {
    RL1->SetColorBkgdNormal(CSBkg1->SelColor());
}

void TForm1::CSBkg2Change() {
    RL1->SetColorBkgdShaded(CSBkg2->SelColor());
}

bool TForm1::PickColor(TColor& Color) {
    // The one dialog for both buttons keeps the colour last chosen in it.
    if (ColorDialog1->exec() != QDialog::Accepted) return false;
    Color = FromQColor(ColorDialog1->selectedColor());
    return true;
}

void TForm1::SpeedButton1Click() {
    TColor Color;
    if (!PickColor(Color)) return;
    // Writing SelColor raises no OnChange, so the list gets the colour here.
    CSBkg1->SetSelColor(Color);
    RL1->SetColorBkgdNormal(Color);
}

void TForm1::SpeedButton2Click() {
    TColor Color;
    if (!PickColor(Color)) return;
    CSBkg2->SetSelColor(Color);
    RL1->SetColorBkgdShaded(Color);
}

// ==== Files ====================================================================================

void TForm1::ButStoreXMLClick() {
    const QString Chosen = RunFileDialog(SaveDialog1);
    if (Chosen.isEmpty()) return;
    const std::string Name = StripFileExtension(FileNameBytes(Chosen)) + ".xml";
    const QString Shown = FileNameText(Name);
    if (QFileInfo(Shown).isFile() &&
        QMessageBox::question(this, ButStoreXML->text(),
                              tr("\"%1\" already exists.\nDo you want to replace it?").arg(Shown),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    // The file is written beside its old version and replaces it only when complete.
    ShowingErrors(this, ButStoreXML->text(), tr("Could not save \"%1\"").arg(Shown),
                  [&] { RL1->StoreXMLFile(Name, kReportId); });
}

void TForm1::BButLoadXMLClick() {
    const QString Chosen = RunFileDialog(OpenDialog1);
    if (Chosen.isEmpty()) return;
    bool Loaded = true;
    ShowingErrors(this, BButLoadXML->text(), tr("Could not load \"%1\"").arg(Chosen),
                  [&] { Loaded = RL1->LoadXMLFile(FileNameBytes(Chosen), ""); });
    if (!Loaded) {
        // The program's own sentence, then the file and why: the system's text, or where
        // the file stops making sense. The list still shows what it showed before.
        QMessageBox Box(QMessageBox::Critical, tr("Error"), QLatin1String(kLoadFailed),
                        QMessageBox::Ok, this);
        Box.setInformativeText(QStringLiteral("\"%1\":\n%2")
                                   .arg(QDir::toNativeSeparators(Chosen), RL1->errorString()));
        Box.exec();
    }
    SBCheckedCol1->setChecked(RL1->IsCheckBoxColumn(1));
}

// ==== Row editor ===============================================================================

void TForm1::RL1DblClick() {
    // The record shown in the current row; none on the blank row of an empty list, also when a
    // filter hides every customer.
    const int GridRow = RL1->Selection().Top;
    const int Row = RL1->DataRowOf(GridRow);
    if (GridRow < RL1->HeaderRowCount() || Row < 1 || Row > RL1->NrOfRows()) return;
    const TRect Cell = RL1->CellRect(2, GridRow);
    ShowingErrors(this, windowTitle(), tr("Could not edit row %1").arg(Row),
                  [&] { RL1->EditRow(Row, x() + 100, y() + Cell.Top + 70); });
}

void TForm1::RL1RequestEditOptions(TObject*, int Col, int Row, std::string& Format) {
    // Column 5's stored format is a drop-down list whose one choice "$request$" stands for the
    // choices the application supplies. Left as it is, the list could never show a stored
    // country, and every confirmed edit would blank the country of the row.
    if (Col != 5) return;
    const std::size_t Placeholder = Format.rfind(kRequestChoices);
    if (Placeholder == std::string::npos) return;
    std::string Choices;
    bool Listed = false;
    const std::string Current = RL1->GetCell(Col, Row);
    for (const char* Country : kCountries) {
        Choices += (Choices.empty() ? "" : "|") + std::string(Country);
        Listed = Listed || Current == Country;
    }
    // A country from a loaded file that the samples lack stays choosable, so OK keeps it.
    if (!Listed && !Current.empty()) Choices += "|" + Current;
    Format.replace(Placeholder, std::strlen(kRequestChoices), Choices);
}

} // namespace qvt
