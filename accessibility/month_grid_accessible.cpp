// The month grid as a screen reader meets it: a table of six rows and seven
// columns, a cell for each place of a day (named by its number, empty
// before the first and after the last day), the short day names as column
// headers, and the current day the selected cell, focused with the grid.
#include "accessibility/accessible_controls.h"

#include "controls/month_grid.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace morvane {

namespace {

constexpr int kColumns = kGridColumns;
constexpr int kWeeks = kDayRows; // the grid's rows below the header row

class MonthGridAccessible;

// A day's place (row 0..5) or a header (row -1).
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Rows here count days from 0 and use -1 for the header, while MonthGrid counts its header as
    // row 0. Calls into the grid therefore pass row_ + 1.
    GridCellAccessible(MonthGrid *grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    // The QPointer turns null when the grid is destroyed, so a cell a client still holds reports
    // itself invalid instead of reaching a dead widget.
    bool isValid() const override { return !grid_.isNull(); }
    QObject *object() const override { return nullptr; }
    // Asks Qt for the grid's interface, which Qt keeps per object, so cells share one parent. A
    // grid that is gone gives null.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return header() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    void setText(QAccessible::Text, const QString &) override {}
    QString text(QAccessible::Text kind) const override
    {
        if (!grid_ || kind != QAccessible::Name)
            return {};
        return grid_->cellText(column_, row_ + 1);
    }
    QRect rect() const override
    {
        if (!grid_)
            return {};
        const QRect cell = grid_->cellRect(column_, row_ + 1);
        // Qt expects screen coordinates. Only the corner needs mapping; the size stays the same.
        return QRect(grid_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!grid_)
            return state;
        // Headers keep the default state: they can be neither selected nor focused.
        if (header())
            return state;
        // A place before the first or after the last day has no text and so cannot be selected.
        state.selectable = !text(QAccessible::Name).isEmpty();
        state.focusable = state.selectable;
        state.selected = isSelected();
        // The cell never holds real keyboard focus; it counts as focused when it is the current
        // day and the grid widget has the focus.
        state.focused = state.selected && grid_->hasFocus();
        state.invisible = !grid_->isVisible();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast comes before the conversion to void * because the second base class lies at a
        // different address within the object.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this)
                                                       : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        // Day row 0, column 3 is the current cell when the grid reports column 3, row 1.
        return grid_ && !header() && grid_->currentCell() == GridCell{column_, row_ + 1};
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return header() ? -1 : row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool header() const { return row_ < 0; }

    QPointer<MonthGrid> grid_;
    int row_, column_;
};

// Qt reaches the cells through child, childAt, cellAt, focusChild and selectedCells, which all end
// in cell(). A place therefore has one interface object however it is asked for, and a client can
// compare what it receives.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MonthGridAccessible(QWidget *grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cells are registered with Qt under ids and belong to no QObject, so nothing else removes
    // them when the table goes.
    ~MonthGridAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name is the month and year shown: "marzo de 2025".
    QString text(QAccessible::Text kind) const override
    {
        // A name set on the widget wins: the base class then answers with it.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return grid()->monthName() + QStringLiteral(" de ") + QString::number(grid()->year());
        return QAccessibleWidget::text(kind);
    }

    // Headers first, then the days row by row.
    int childCount() const override { return kColumns + kWeeks * kColumns; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // With seven columns, index 3 gives row -1, column 3, a header; index 10 gives 10 / 7 - 1
        // = 0 and 10 % 7 = 3, the fourth place of the first week.
        return cell(index / kColumns - 1, index % kColumns);
    }
    // The inverse of child: row 0, column 3 gives (0 + 1) * 7 + 3 = 10, and a header's row -1
    // gives its bare column. The const_cast is needed because tableCellInterface is not a const
    // method.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const auto *c = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
            return (c->rowIndex() + 1) * kColumns + c->columnIndex();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
        // Runs in the grid's own rows, header included, hence <=. Row times columns plus column is
        // then already the child index.
        for (int row = 0; row <= kWeeks; ++row)
            for (int column = 0; column < kColumns; ++column)
                if (grid()->cellRect(column, row).contains(local))
                    return child(row * kColumns + column);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const GridCell current = grid()->currentCell();
        // Null without keyboard focus, even though the grid still has a current day.
        return grid()->hasFocus() ? cell(current.row - 1, current.column) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Row -1 is refused here: headers are children of the table but not among its rows, and
        // are reached through columnHeaderCells.
        if (row < 0 || row >= kWeeks || column < 0 || column >= kColumns)
            return nullptr;
        return cell(row, column);
    }
    int columnCount() const override { return kColumns; }
    int rowCount() const override { return kWeeks; }
    QString columnDescription(int column) const override { return grid()->cellText(column, 0); }
    QString rowDescription(int) const override { return {}; }
    // Must agree with selectedCells, which returns just the current day.
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        const GridCell current = grid()->currentCell();
        return {cell(current.row - 1, current.column)};
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The selection follows the grid's current day, so requests to select or unselect whole rows
    // and columns are turned down.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // The cell's interface, made once and kept for the grid's life.
    QAccessibleInterface *cell(int row, int column) const
    {
        // The same number as the child index: headers take 0 to 6, and the last place, row 5 and
        // column 6, takes 48. Expects row -1 to 5 and column 0 to 6; child and cellAt check theirs
        // first.
        const int key = (row + 1) * kColumns + column;
        QAccessible::Id id = cells_.value(key);
        // A missing key reads as 0, which stands for a cell not made yet.
        if (!id) {
            // Registering hands the new object to Qt, which owns it until its id is deleted in the
            // destructor.
            id = QAccessible::registerAccessibleInterface(new GridCellAccessible(grid(), row, column));
            cells_.insert(key, id);
        }
        return QAccessible::accessibleInterface(id);
    }

private:
    MonthGrid *grid() const { return static_cast<MonthGrid *>(widget()); }

    // Mutable because the const queries of the interface fill it on demand.
    mutable QHash<int, QAccessible::Id> cells_;
};

// Defined down here because it needs the complete MonthGridAccessible.
QList<QAccessibleInterface *> GridCellAccessible::columnHeaderCells() const
{
    if (!grid_ || header())
        return {};
    // The query returns a general interface; the dynamic_cast yields null if it is not our table,
    // and the list is then empty.
    auto *table = dynamic_cast<MonthGridAccessible *>(QAccessible::queryAccessibleInterface(grid_));
    return table ? QList<QAccessibleInterface *>{table->cell(-1, column_)} : QList<QAccessibleInterface *>{};
}

} // namespace

QAccessibleInterface *CreateMonthGridAccessible(QWidget *grid)
{
    return new MonthGridAccessible(grid);
}

} // namespace morvane
