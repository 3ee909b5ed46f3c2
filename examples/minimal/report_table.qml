// A report in a QML window: a filter field above a table with a header row. A tap on a header
// sorts by its column, ascending, and a tap on the sorted column reverses it; typing filters.
// Both go through the model, which sorts and filters the list view behind it.
import QtQuick
import QtQuick.Controls.Basic

Window {
    id: window

    required property var report // the qvt::TReportViewModel

    function sortMark(column) {
        if (column !== report.sortColumn)
            return ""
        return report.sortOrder === Qt.AscendingOrder ? " ▲" : " ▼"
    }

    width: 560
    height: 560
    visible: true
    color: "white"
    title: "Report table"

    TextField {
        id: filter
        objectName: "filter"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 6 }
        placeholderText: "Filter"
        text: window.report.filterText // also a filter set on the list view
        onTextEdited: window.report.filterText = text
    }

    HorizontalHeaderView {
        id: header
        objectName: "header"
        anchors { top: filter.bottom; topMargin: 6; left: table.left; right: table.right }
        syncView: table
        clip: true
        delegate: Label {
            required property int column
            required property string display

            text: display + window.sortMark(column)
            color: "white"
            padding: 6
            background: Rectangle { color: "#2f5d8a" }

            TapHandler {
                onTapped: {
                    const reverse = column === window.report.sortColumn
                                  && window.report.sortOrder === Qt.AscendingOrder
                    window.report.sort(column, reverse ? Qt.DescendingOrder : Qt.AscendingOrder)
                }
            }
        }
    }

    TableView {
        id: table
        objectName: "table"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        model: window.report
        clip: true
        columnWidthProvider: column => [80, 260, 200][column]
        delegate: Label {
            required property int row
            required property string display

            text: display
            padding: 6
            background: Rectangle { color: row % 2 ? "#eef2f6" : "white" }
        }
    }
}
