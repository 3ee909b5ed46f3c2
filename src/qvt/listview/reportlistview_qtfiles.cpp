// TReportListView: saving and exporting without exceptions, the Qt way: each answers whether
// it succeeded and keeps the reason of a failure for errorString(). The file is written beside
// the old one and replaces it only when complete, so a failure leaves the old file as it was.
#include <QFile>
#include <cstring>
#include <new>

#include "qvt/listview/reportlistview.h"
#include "qvt/platform/exceptions.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

std::string FileNameBytes(const QString& Name) {
    return QFile::encodeName(Name).toStdString();
}

} // namespace

template <class TWrite>
bool TReportListView::ReportingFailure(TWrite&& Write) {
    FFileError.clear();
    try {
        Write();
        return true;
    } catch (const EInOutError& Error) {
        // The system's text for the error, in the locale's encoding, as a file dialog says it.
        FFileError = QString::fromLocal8Bit(
            Error.ErrorCode() != 0 ? std::strerror(Error.ErrorCode()) : Error.what());
    } catch (const std::bad_alloc&) {
        FFileError = QStringLiteral("not enough memory");
    } catch (const std::exception& Error) {
        FFileError = QString::fromLocal8Bit(Error.what());
    }
    if (FFileError.isEmpty()) FFileError = QStringLiteral("unknown error");
    return false;
}

bool TReportListView::saveXmlFile(const QString& FileName, const QString& Id) {
    return ReportingFailure(
        [&] { StoreXMLFile(FileNameBytes(FileName), ToStoredText(Id, TextEncoding())); });
}

bool TReportListView::exportHtmlFile(const QString& FileName) {
    return ReportingFailure([&] { ExportHTMLFile(FileNameBytes(FileName)); });
}

bool TReportListView::exportCsvFile(const QString& FileName, QChar Separator) {
    const std::string Byte = ToStoredText(QString(Separator), TextEncoding());
    const bool Stored = Byte.size() == 1 && FromStoredText(Byte, TextEncoding()) == Separator;
    if (!Stored || Separator == u'"' || Separator == u'\n' || Separator == u'\r') {
        FFileError = QStringLiteral("the separator must be one character other than a quote or "
                                    "a line break");
        return false;
    }
    return ReportingFailure([&] { ExportCSVFile(FileNameBytes(FileName), Byte[0]); });
}

} // namespace qvt
