// TListMenu: the context menu of the window's list: copy, the two exports, the filter and a
// million customers more. The window connects the entries to its handlers and sets which are
// enabled before it opens the menu.
#pragma once

#include <QMenu>

class QAction;

namespace qvt {

class TListMenu : public QMenu {
    Q_OBJECT

public:
    explicit TListMenu(QWidget* Parent);

    // How many customers "Add 1,000,000 customers" appends.
    static constexpr int kMillion = 1000000;

    QAction* ActCopy;
    QAction* ActExportHTML;
    QAction* ActExportCSV;
    QAction* ActFilter;
    QAction* ActClearFilter;
    QAction* ActAddMillion;
};

} // namespace qvt
