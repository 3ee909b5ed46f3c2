// The Qt Designer plugin: one collection that puts the library's controls into Designer's widget
// box, each with its published properties editable in the property editor.
#pragma once

#include <QObject>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>

namespace qvt {

// One control as Designer sees it: its class, header, group and how to make one.
class TWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    using TFactory = std::function<QWidget*(QWidget* Parent)>;
    TWidgetPlugin(QString ClassName, QString Header, QString ToolTip, TFactory Factory,
                  QObject* Parent);

    QString name() const override { return FClassName; }
    QString group() const override { return QStringLiteral("Qvt Report List View"); }
    QString toolTip() const override { return FToolTip; }
    QString whatsThis() const override { return FToolTip; }
    QString includeFile() const override { return FHeader; }
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* Parent) override { return FFactory(Parent); }
    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface*) override { FInitialized = true; }
    QString domXml() const override;

private:
    QString FClassName;
    QString FHeader;
    QString FToolTip;
    TFactory FFactory;
    bool FInitialized = false;
};

class TWidgetPluginCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TWidgetPluginCollection(QObject* Parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

} // namespace qvt
