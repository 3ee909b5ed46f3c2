#include "qvt/demo/listmenu.h"

namespace qvt {

TListMenu::TListMenu(QWidget* Parent) : QMenu(Parent) {
    setObjectName(QStringLiteral("ListMenu"));
    // A popup takes the application's font, not its parent's; the menu speaks as the list does.
    if (Parent) setFont(Parent->font());
    // The list itself answers Ctrl+C; the menu only names the key.
    ActCopy = addAction(QStringLiteral("&Copy\tCtrl+C"));
    addSeparator();
    ActExportHTML = addAction(QStringLiteral("Export &HTML\u2026"));
    ActExportCSV = addAction(QStringLiteral("Export C&SV\u2026"));
    addSeparator();
    ActFilter = addAction(QStringLiteral("&Filter\u2026"));
    ActClearFilter = addAction(QStringLiteral("C&lear Filter"));
    addSeparator();
    ActAddMillion = addAction(QStringLiteral("Add 1,000,000 customers"));
    ActCopy->setObjectName(QStringLiteral("ActCopy"));
    ActExportHTML->setObjectName(QStringLiteral("ActExportHTML"));
    ActExportCSV->setObjectName(QStringLiteral("ActExportCSV"));
    ActFilter->setObjectName(QStringLiteral("ActFilter"));
    ActClearFilter->setObjectName(QStringLiteral("ActClearFilter"));
    ActAddMillion->setObjectName(QStringLiteral("ActAddMillion"));
}

} // namespace qvt
