// The Designer plugin as Designer meets it: loaded by QPluginLoader, asked for its widgets, and
// each widget created and set up through its properties alone.
#include <QColor>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Loads the Designer plugin from its library file, takes its widget collection and checks what the
// plugin offers. Both tests walk customWidgets(), look each widget up by class name in a table of
// expectations, create it under a plain parent form, and write and read its properties by name
// alone. The first test also makes sure that no expected control is missing; the second looks at
// the object name in the form XML and at the QColor properties. Each test has its own loader and
// form, so neither needs the other to run first.
struct TPropertyCase {
    const char* Name;
    QVariant Value;
};

TEST(DesignerPlugin, LoadsAndCreatesEachControlWithItsPropertiesEditable) {
    QPluginLoader Loader(QStringLiteral(QVT_DESIGNER_PLUGIN_FILE));
    ASSERT_TRUE(Loader.load()) << Loader.errorString().toStdString();
    auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
    ASSERT_NE(Collection, nullptr);

    // A property of each control and a value that differs from its default.
    const std::map<QString, std::vector<TPropertyCase>> Expected = {
        {"qvt::TReportListView",
         {{"NrOfRows", 7},
          {"ColorText", 0x123456},
          {"CommonHeader", QStringLiteral("Köln")},
          {"NativeLook", true}}},
        {"qvt::TNumIO", {{"FixPointDecPlaces", 4}, {"Beep", true}, {"RangeHigh", 99.5}}},
        {"qvt::TColSel",
         {{"NumColors", 12}, {"ColorBarWidth", 20}, {"SelColor", 0x0000FF}, {"NativeLook", true}}},
    };
    // Ticks off the widgets met in the loop; without it a collection that returned no widgets at
    // all would pass, as the loop body would not run.
    std::map<QString, bool> Seen;
    QWidget Form;
    for (QDesignerCustomWidgetInterface* W : Collection->customWidgets()) {
        SCOPED_TRACE(W->name().toStdString());
        Seen[W->name()] = true;
        EXPECT_FALSE(W->isContainer());
        EXPECT_TRUE(W->includeFile().startsWith("qvt/")) << W->includeFile().toStdString();
        EXPECT_TRUE(W->domXml().contains(W->name()));
        QWidget* Made = W->createWidget(&Form);
        ASSERT_NE(Made, nullptr);
        // className() holds the namespace too, and would give the base class's name if the control
        // lacked its own Q_OBJECT.
        EXPECT_EQ(QString::fromLatin1(Made->metaObject()->className()), W->name());
        const auto It = Expected.find(W->name());
        if (It == Expected.end()) continue;
        for (const TPropertyCase& P : It->second) {
            SCOPED_TRACE(P.Name);
            // setProperty returns false for an undeclared name but still stores it as a dynamic
            // property, which would read back correctly, so the return value must be checked too.
            EXPECT_TRUE(Made->setProperty(P.Name, P.Value));
            EXPECT_EQ(Made->property(P.Name), P.Value);
        }
    }
    for (const auto& [Name, Cases] : Expected)
        EXPECT_TRUE(Seen[Name]) << Name.toStdString() << " is missing from the widget box";
}

} // namespace

namespace {

// What Designer shows for a new control: its object name, and a colour editor for every colour
// (a property of QColor type beside each integer colour of the form).
TEST(DesignerPlugin, NamesNewControlsAfterTheirClassAndOffersColoursAsColours) {
    QPluginLoader Loader(QStringLiteral(QVT_DESIGNER_PLUGIN_FILE));
    ASSERT_TRUE(Loader.load()) << Loader.errorString().toStdString();
    auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
    ASSERT_NE(Collection, nullptr);
    const std::map<QString, QString> Names = {{"qvt::TReportListView", "ReportListView"},
                                              {"qvt::TNumIO", "NumIO"},
                                              {"qvt::TColSel", "ColSel"}};
    const std::map<QString, std::vector<const char*>> Colours = {
        {"qvt::TReportListView", {"colorText", "colorBkgdShaded", "colorEmptyMsg"}},
        {"qvt::TColSel", {"selColor", "color"}},
    };
    QWidget Form;
    for (QDesignerCustomWidgetInterface* W : Collection->customWidgets()) {
        SCOPED_TRACE(W->name().toStdString());
        // A control added to the plugin needs an entry in Names, as at() below would throw without
        // one.
        ASSERT_TRUE(Names.count(W->name()));
        EXPECT_TRUE(W->domXml().contains(QStringLiteral("name=\"%1\"").arg(Names.at(W->name()))))
            << W->domXml().toStdString();
        const auto It = Colours.find(W->name());
        if (It == Colours.end()) continue;
        QWidget* Made = W->createWidget(&Form);
        for (const char* Name : It->second) {
            SCOPED_TRACE(Name);
            const int Index = Made->metaObject()->indexOfProperty(Name);
            ASSERT_GE(Index, 0);
            const QMetaProperty P = Made->metaObject()->property(Index);
            // Designer picks the editor by the property's type, so an integer here would get a
            // number field instead of a colour editor.
            EXPECT_EQ(P.metaType(), QMetaType::fromType<QColor>());
            EXPECT_TRUE(P.isDesignable());
            // The three channels differ, so a conversion that swapped red and blue in one
            // direction would show.
            EXPECT_TRUE(Made->setProperty(Name, QColor(0x12, 0x34, 0x56)));
            EXPECT_EQ(Made->property(Name).value<QColor>(), QColor(0x12, 0x34, 0x56));
        }
    }
}

} // namespace
