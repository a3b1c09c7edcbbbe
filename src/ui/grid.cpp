/*
 * Shows a cursor's rows in a table view and writes edited cells back through that cursor. The
 * model holds the rows read at the last reload, while the cursor has a position of its own; the
 * two are matched by record number, through seek(), before a cell is written or a click is passed
 * on. Changes made through the cursor elsewhere appear after reload(). Columns carry their own
 * callbacks for values, colours, clicks and edits.
 */
#include "ui/grid.h"

#include "store/cursor.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zop::ui {

class GridModel : public QAbstractTableModel {
public:
    GridModel(Grid& grid, store::Cursor& cursor)
        : QAbstractTableModel(&grid)
        , cursor_(cursor) {}

    std::vector<Grid::Column> columns;
    std::vector<store::Row> rows;

    int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(columns.size()); }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return columns[size_t(section)].header;
        return {};
    }

    // A computed function wins over the bound column when both are set.
    store::Value value(int row, int column) const {
        const Grid::Column& c = columns[size_t(column)];
        const store::Row& r = rows[size_t(row)];
        if (c.computed) return c.computed(r);
        return r.value(r.layout()->indexOf(c.column));
    }

    // Null for a column not bound to the row, so callers must choose their own decimals then.
    const store::Column* shape(int row, int column) const {
        const Grid::Column& c = columns[size_t(column)];
        if (c.column.isEmpty()) return nullptr;
        const store::Row& r = rows[size_t(row)];
        return &r.layout()->column(r.layout()->indexOf(c.column));
    }

    QVariant data(const QModelIndex& i, int role) const override {
        const Grid::Column& c = columns[size_t(i.column())];
        store::Value v = value(i.row(), i.column());
        // A yes/no cell is its check box alone: every other role gets nothing, so neither text nor
        // the column's background colour reaches it.
        if (auto* b = std::get_if<bool>(&v)) {
            if (role == Qt::CheckStateRole) return *b ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        if (role == Qt::DisplayRole) {
            if (auto* s = std::get_if<QString>(&v)) return *s;
            if (auto* d = std::get_if<QDate>(&v)) return formatDate(*d);
            if (auto* n = std::get_if<Decimal>(&v)) {
                // Money and quantities in groups of thousands, as the fields show them; whole
                // numbers (document numbers, codes) as they are.
                int decimals = shape(i.row(), i.column()) ? shape(i.row(), i.column())->decimals : 2;
                // A mask set on the column wins. Otherwise a bound column with 2 decimals gets
                // groups and 2 decimals, one with 0 decimals gets neither, and an unbound computed
                // number is shown with 2.
                return formatNumber(*n, c.maskSet ? c.mask : NumberMask{15, decimals, decimals > 0});
            }
        }
        if (role == Qt::TextAlignmentRole && std::holds_alternative<Decimal>(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && c.background) {
            QColor colour = c.background(rows[size_t(i.row())]);
            if (colour.isValid()) return colour;
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        // A cell's action may read the rows anew while the view still handles its click: the
        // index it asks about is gone then.
        if (!i.isValid() || i.row() >= int(rows.size()) || i.column() >= int(columns.size())) return {};
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const Grid::Column& c = columns[size_t(i.column())];
        // Both conditions must hold, and editableIf is asked for each row anew. A yes/no cell is
        // then ticked in place; other values open an editor.
        if (c.editable && (!c.editableIf || c.editableIf(rows[size_t(i.row())]))) {
            if (std::holds_alternative<bool>(value(i.row(), i.column())))
                f |= Qt::ItemIsUserCheckable;
            else
                f |= Qt::ItemIsEditable;
        }
        return f;
    }

    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        const Grid::Column& c = columns[size_t(i.column())];
        // The seek comes last, so the cursor moves only for a cell that may be written. An unbound
        // column is refused because it has no place in the row to write to.
        if (!(flags(i) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) || c.column.isEmpty() ||
            !seek(rows[size_t(i.row())].recno()))
            return false;
        int at = cursor_.layout()->indexOf(c.column);
        if (role == Qt::CheckStateRole) {
            bool on = v.toInt() == Qt::Checked;
            cursor_.edit([&](store::Row& r) { r.setValue(at, on); });
        } else if (role == Qt::EditRole) {
            store::Value typed;
            const store::Column& shape = cursor_.layout()->column(at);
            if (shape.kind == Kind::Numeric) {
                auto n = readNumber(v.toString());
                // Text that cannot be read as a number is refused before the edit, so the row
                // keeps its value.
                if (!n) return false;
                typed = *n;
            } else if (shape.kind == Kind::Date) {
                auto d = readDate(v.toString());
                if (!d) return false;
                typed = *d;
            } else {
                typed = v.toString();
            }
            cursor_.edit([&](store::Row& r) { r.setValue(at, typed); });
        } else {
            return false;
        }
        // The callback runs before the row is taken back from the cursor, so what it changes in
        // that row is shown as well. The whole row is announced as changed, since computed columns
        // may depend on the edited cell.
        if (c.edited) c.edited();
        rows[size_t(i.row())] = cursor_.row();
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return true;
    }

    // The cursor onto the row of this record number (an added row has its own number until Save).
    bool seek(std::int64_t recno) {
        // The row the cursor already stands on is tried first; otherwise the rows are walked from
        // the first. A failed search has moved the cursor off its old row.
        if (!cursor_.atEnd() && cursor_.row().recno() == recno) return true;
        for (bool on = cursor_.first(); on; on = cursor_.next())
            if (cursor_.row().recno() == recno) return true;
        return false;
    }

    // The reference returned holds only until the next column is added, because the vector may
    // then move its elements.
    Grid::Column& addColumn(Grid::Column c) {
        beginResetModel();
        columns.push_back(std::move(c));
        endResetModel();
        return columns.back();
    }

    void reload() {
        beginResetModel();
        rows.clear();
        cursor_.forEach([this](const store::Row& r) { rows.push_back(r); });
        endResetModel();
    }

private:
    store::Cursor& cursor_;
};

Grid::Grid(store::Cursor& cursor, QWidget* parent)
    : QTableView(parent)
    , cursor_(cursor) {
    // The model has the grid as its parent and is deleted with it.
    model_ = new GridModel(*this, cursor);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false); // Tab leaves for the next control; the arrows move within
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const Column& c = model_->columns[size_t(section)];
        if (c.headerClicked && isEnabled()) c.headerClicked();
    });
    // The callback is left out when the cursor cannot be brought to the clicked row, so it can
    // rely on the cursor's position.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const Column& c = model_->columns[size_t(i.column())];
        if (c.clicked && syncCursor()) c.clicked();
    });
    // Unlike a cell's click, this does not move the cursor first.
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (onActivated) onActivated();
    });
}

Grid::Column& Grid::computed(const QString& header, std::function<store::Value(const store::Row&)> value,
                             const QString& mask) {
    Column c{header, {}, std::move(value)};
    c.mask = NumberMask::parse(mask);
    // With an empty mask the parsed one is ignored and data() falls back to its own decimals.
    c.maskSet = !mask.isEmpty();
    return add(std::move(c));
}

// The first match wins, by header or by row column; like the reference from add(), the pointer
// does not outlast the next added column.
Grid::Column* Grid::columnOf(const QString& headerOrColumn) {
    for (Column& c : model_->columns)
        if (c.header == headerOrColumn || c.column == headerOrColumn) return &c;
    return nullptr;
}

// A width given by the caller is used without the caps below. Otherwise a text column stored 40
// wide gets 30 characters and a number stored 15 wide gets 13.
Grid::Column& Grid::add(Column c) {
    Column& added = model_->addColumn(std::move(c));
    int characters = added.characters;
    if (!characters && !added.column.isEmpty()) {
        int i = cursor_.layout()->indexOf(added.column);
        // A number as wide as its stored width would leave most of the cell empty.
        if (i >= 0) {
            const store::Column& shape = cursor_.layout()->column(i);
            characters = std::min(shape.width, shape.kind == Kind::Numeric ? 13 : 30);
            if (shape.kind == Kind::Date) // shown whole, four-digit year and all
                characters = int(formatDate(QDate(2000, 12, 28)).size());
        }
    }
    if (!characters) characters = 12;
    // The header is never cut: a 4-character column under a 9-letter header becomes 9 characters
    // wide.
    characters = std::max<int>(characters, int(added.header.size()));
    setColumnWidth(int(model_->columns.size()) - 1,
                   fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 12);
    // Every column shown whole, with room for the scroll bar, as far as a 1366-pixel screen
    // allows; past that the grid scrolls sideways.
    constexpr int widest = 1200;
    // Measured again after each added column, as the header's length has grown by then.
    const int whole = horizontalHeader()->length() + 2 * frameWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setMinimumWidth(std::min(whole, widest));
    return added;
}

void Grid::reload() {
    const QModelIndex was = currentIndex();
    model_->reload();
    // Leaving here also keeps the clamp below valid, which needs an upper bound not under 0.
    if (model_->rowCount() == 0) return;
    // The old row number is kept, not the old record: with row 4 current and four rows left, row 3
    // is highlighted. With no current row, -1 becomes 0.
    const int row = std::clamp(was.row(), 0, model_->rowCount() - 1);
    selectRow(row);
    // The cell the clerk was in stays current, so that typing goes on where it was.
    if (was.column() > 0 && was.column() < model_->columnCount())
        setCurrentIndex(model_->index(row, was.column()));
}

// Goes by the record number of the highlighted row, so the cursor's own order or position does not
// matter.
bool Grid::syncCursor() {
    int at = currentIndex().row();
    if (at < 0 || at >= model_->rowCount()) return false;
    return model_->seek(model_->rows[size_t(at)].recno());
}

void Grid::keyPressEvent(QKeyEvent* e) {
    // While a cell is being edited, Enter is left to the view. Otherwise it is used up here, even
    // when no onActivated is set.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != EditingState) {
        if (onActivated) onActivated();
        return;
    }
    QTableView::keyPressEvent(e);
}

} // namespace zop::ui
