#pragma once

#include <QAbstractItemView>
#include <QItemSelection>
#include <QModelIndex>

namespace dorvela {

// A table (QTableView or QTableWidget) that tells a screen reader of its
// current cell only while it has the keyboard focus, and of its selection
// only while it is on view. Qt's table view tells of every change of the
// current cell as a move of the focus: a table on a tab not shown, filled
// anew, would take the screen reader there, away from what the teacher
// sees. Once the table gets the focus, its current cell is told as usual.
template <class Table>
class FocusedTable : public Table {
public:
    using Table::Table;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        if (this->hasFocus())
            Table::currentChanged(current, previous);
        else
            this->QAbstractItemView::currentChanged(current, previous);
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        if (this->isVisible())
            Table::selectionChanged(selected, deselected);
        else
            this->QAbstractItemView::selectionChanged(selected, deselected);
    }
};

} // namespace dorvela
