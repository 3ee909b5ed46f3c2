#include "qvt/designer/widgetplugins.h"

#include <QIcon>

#include "qvt/colsel/colsel.h"
#include "qvt/listview/reportlistview.h"
#include "qvt/numio/numio.h"

namespace qvt {

TWidgetPlugin::TWidgetPlugin(QString ClassName, QString Header, QString ToolTip, TFactory Factory,
                             QObject* Parent)
    : QObject(Parent), FClassName(std::move(ClassName)), FHeader(std::move(Header)),
      FToolTip(std::move(ToolTip)), FFactory(std::move(Factory)) {}

QIcon TWidgetPlugin::icon() const {
    return QIcon();
}

QString TWidgetPlugin::domXml() const {
    // The class lives in a namespace, so the form names it in full; the object name is the
    // class name without its namespace and leading "T", as Designer numbers it
    // ("ReportListView1"...).
    const QString Object = FClassName.mid(FClassName.lastIndexOf(':') + 1);
    return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\"/></ui>")
        .arg(FClassName, Object.mid(1));
}

TWidgetPluginCollection::TWidgetPluginCollection(QObject* Parent) : QObject(Parent) {
    FWidgets.append(new TWidgetPlugin(
        QStringLiteral("qvt::TReportListView"), QStringLiteral("qvt/listview/reportlistview.h"),
        QStringLiteral("Report list view: a table of text records with headers and checks"),
        [](QWidget* P) { return new TReportListView(P); }, this));
    FWidgets.append(new TWidgetPlugin(
        QStringLiteral("qvt::TNumIO"), QStringLiteral("qvt/numio/numio.h"),
        QStringLiteral("Numeric input field"), [](QWidget* P) { return new TNumIO(P); }, this));
    FWidgets.append(new TWidgetPlugin(
        QStringLiteral("qvt::TColSel"), QStringLiteral("qvt/colsel/colsel.h"),
        QStringLiteral("Colour selector: a drop-down list of named colours"),
        [](QWidget* P) {
            auto* Sel = new TColSel(P);
            Sel->Loaded(); // Designer writes no form end, so the list is filled here
            return Sel;
        },
        this));
}

} // namespace qvt
