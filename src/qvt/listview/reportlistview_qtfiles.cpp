// TReportListView: saving and exporting without exceptions, the Qt way: each answers whether
// it succeeded and keeps the reason of a failure for errorString(), as a load does. The file is
// written beside the old one and replaces it only when complete, so a failure leaves the old file
// as it was.
#include <QFile>

#include "qvt/listview/reportlistview.h"
#include "qvt/qtplatform/win1252.h"

namespace qvt {

namespace {

std::string FileNameBytes(const QString& Name) {
    return QFile::encodeName(Name).toStdString();
}

} // namespace

template <class TWrite>
bool TReportListView::ReportingFailure(TWrite&& Write) {
    FFileErrorIsLatest = true;
    FFileError.clear();
    try {
        Write();
        return true;
    } catch (...) {
        // The system's error texts come in the locale's encoding, as errorString's for a load.
        FFileError = QString::fromLocal8Bit(FailureReason(std::current_exception()));
    }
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
        FFileErrorIsLatest = true;
        FFileError = QStringLiteral("the separator must be one character other than a quote or "
                                    "a line break");
        return false;
    }
    return ReportingFailure([&] { ExportCSVFile(FileNameBytes(FileName), Byte[0]); });
}

} // namespace qvt
