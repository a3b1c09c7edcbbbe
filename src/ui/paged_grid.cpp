/*
 * Shows a RowWindow through a Qt table whose model holds nothing of its own. PagedView turns keys,
 * clicks, the wheel and height changes into calls on the window, and scrollAction() does so for
 * the scroll bar. After a user's move, moved() calls shown(), which resets the model, puts the
 * selection back and sets the bar, and then reports onMoved if the current recno has changed.
 * Edits run the other way: the model reads the typed text, hands the value to the write callback
 * and puts the row it gets back into the window.
 */
#include "ui/paged_grid.h"

#include "core/error.h"
#include "core/format.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zop::ui {

namespace {

int columnIndex(const store::Row& r, const GridColumn& c) {
    // An empty column name gives -1, so the result must be tested before the layout is asked for a
    // kind or decimals.
    return c.column.isEmpty() ? -1 : r.layout()->indexOf(c.column);
}

// A typed text as a value of the column's kind, fitted to it: an Error names what is wrong.
store::Value typedValue(const store::Layout& layout, int at, const QString& text) {
    const store::Column& c = layout.column(at);
    store::Value v;
    switch (c.kind) {
    case Kind::Numeric: {
        // Blank text counts as 0 and never reaches readNumber, so clearing a cell is a valid
        // entry.
        auto n = text.trimmed().isEmpty() ? std::optional<Decimal>(Decimal(0)) : readNumber(text);
        if (!n) throw Error(ErrorCode::Value, QStringLiteral("%1 ni število").arg(text), {}, layout.table());
        v = *n;
        break;
    }
    case Kind::Date: {
        // Blank text becomes a null QDate, the empty date, and is no error either.
        auto d = text.trimmed().isEmpty() ? std::optional<QDate>(QDate()) : readDate(text);
        if (!d) throw Error(ErrorCode::Value, QStringLiteral("%1 ni datum").arg(text), {}, layout.table());
        v = *d;
        break;
    }
    case Kind::Logical:
        // setData passes a ticked box as "1" and a cleared one as "0".
        v = text == QLatin1String("1");
        break;
    case Kind::Char:
    case Kind::Memo:
        v = text;
        break;
    }
    return store::fitted(layout, at, std::move(v));
}

} // namespace

// Row i of this model is row i of the window, not of the whole list. No copy of the rows is kept,
// so a change of the window must be told to the view: by changed(), or by dataChanged when one row
// was edited.
class PagedModel : public QAbstractTableModel {
public:
    explicit PagedModel(PagedGrid& grid)
        : QAbstractTableModel(&grid)
        , grid_(grid) {}

    int rowCount(const QModelIndex& = {}) const override { return int(grid_.rows().window().size()); }
    int columnCount(const QModelIndex& = {}) const override { return grid_.columnCount(); }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return grid_.columnAt(section).header;
        if (o == Qt::Horizontal && role == Qt::ToolTipRole && !grid_.columnAt(section).tip.isEmpty())
            return grid_.columnAt(section).tip;
        return {};
    }

    // A view may still ask for a row of the page before (Ctrl+C on a current index that the new
    // page no longer has).
    bool inPage(const QModelIndex& i) const {
        return i.isValid() && i.row() < rowCount() && i.column() < columnCount();
    }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!inPage(i)) return {};
        const GridColumn& c = grid_.columnAt(i.column());
        if (role == Qt::ToolTipRole) return c.tip.isEmpty() ? QVariant() : QVariant(c.tip);
        const store::Row& r = row(i);
        int at = columnIndex(r, c);
        store::Value v = c.computed ? c.computed(r) : r.value(at);
        // Logical values are drawn as a centred check box alone, so they return no text for
        // display or editing.
        if (auto* b = std::get_if<bool>(&v)) {
            if (role == Qt::CheckStateRole) return *b ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            return {};
        }
        if (role == Qt::TextAlignmentRole && std::holds_alternative<Decimal>(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        if (auto* s = std::get_if<QString>(&v)) return *s;
        if (auto* d = std::get_if<QDate>(&v)) return formatDate(*d);
        if (auto* n = std::get_if<Decimal>(&v)) {
            // A number that belongs to no column of the table, such as a computed sum, is shown
            // with two decimals.
            int decimals = at >= 0 ? r.layout()->column(at).decimals : 2;
            // The editor gets the column's decimals without the mask, which serves display alone.
            if (role == Qt::EditRole) return formatNumber(*n, decimals, false);
            if (!c.mask.isEmpty()) return formatNumber(*n, NumberMask::parse(c.mask));
            return formatNumber(*n, decimals, decimals > 0);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // inPage must be asked first: editable() may hand the row to editableIn, and row() indexes
        // the window without a range check.
        if (!inPage(i) || !editable(i)) return f;
        const store::Row& r = row(i);
        bool logical = r.layout()->column(columnIndex(r, grid_.columnAt(i.column()))).kind == Kind::Logical;
        // A logical cell is toggled by its box and never opens an editor. The double click in
        // PagedView relies on this flag to tell editing from choosing.
        return f | (logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    bool setData(const QModelIndex& i, const QVariant& typed, int role) override {
        if (!editable(i) || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
        const store::Row& r = row(i);
        int at = columnIndex(r, grid_.columnAt(i.column()));
        try {
            QString text =
                role == Qt::CheckStateRole ? QString::number(typed.toInt() == Qt::Checked) : typed.toString();
            store::Value v = typedValue(*r.layout(), at, text);
            // An editor closed without a change reports success and writes nothing.
            if (v == r.value(at)) return true;
            // A refusing write throws before showRow is reached, so the window still holds the old
            // row.
            grid_.rows_.showRow(grid_.write(r, at, v));
        } catch (const Error& e) {
            if (grid_.refused) grid_.refused(e);
            return false;
        }
        // The whole row is announced, since computed columns may depend on the edited cell.
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return true;
    }

    // An empty reset is enough, as the view then asks again for counts and values. It also drops
    // the view's current index, so callers that want a current row must set it again afterwards.
    void changed() {
        beginResetModel();
        endResetModel();
    }

private:
    const store::Row& row(const QModelIndex& i) const { return grid_.rows().window()[size_t(i.row())]; }
    bool editable(const QModelIndex& i) const {
        const GridColumn& c = grid_.columnAt(i.column());
        if (!c.editable || c.computed || c.column.isEmpty() || !grid_.write) return false;
        // Asked last, as the one test that needs the row itself.
        return !c.editableIn || c.editableIn(row(i));
    }

    PagedGrid& grid_;
};

// The table's navigation moves the window of rows instead of the view's own index. The base class
// keeps the keys that neither the window nor onKey takes, and everything while an editor is open.
class PagedView : public QTableView {
public:
    PagedView(PagedGrid& grid)
        : QTableView(&grid)
        , grid_(grid) {
        setTabKeyNavigation(false); // Tab leaves for the next control; the arrows move within
    }

    int rowsThatFit() const {
        // With a viewport of 200 pixels and rows of 22 this gives 9: a row cut off at the bottom
        // does not count. It is at least 1, however low the viewport.
        int h = verticalHeader()->defaultSectionSize();
        return std::max(1, viewport()->height() / std::max(h, 1));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Moving the window resets the model, which would close the open editor and lose what was
        // typed.
        if (state() == EditingState) return QTableView::keyPressEvent(e);
        RowWindow& rows = grid_.rows();
        // Kept so that moved() can compare: a key that leaves the same row current does not fire
        // onMoved.
        auto before = grid_.currentRecno();
        switch (e->key()) {
        case Qt::Key_Down:
            rows.down();
            break;
        case Qt::Key_Up:
            rows.up();
            break;
        case Qt::Key_PageDown:
            rows.pageDown();
            break;
        case Qt::Key_PageUp:
            rows.pageUp();
            break;
        case Qt::Key_Home:
            rows.top();
            break;
        case Qt::Key_End:
            rows.bottom();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (grid_.onChosen) grid_.onChosen();
            return;
        default:
            // onKey has first refusal. What it leaves goes to the base class, which moves between
            // columns and opens an editor on typing.
            if (grid_.onKey && grid_.onKey(e)) return;
            QTableView::keyPressEvent(e);
            return;
        }
        grid_.moved(before);
    }

    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        QModelIndex i = indexAt(e->position().toPoint());
        if (!i.isValid()) return;
        auto before = grid_.currentRecno();
        // This must come before moved(), because shown() reads the column from the view's current
        // index to carry it over the reset.
        setCurrentIndex(i); // the column clicked stays current
        grid_.rows().setCurrent(i.row());
        grid_.moved(before);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QModelIndex i = indexAt(e->position().toPoint());
        if (!i.isValid()) return;
        if (i.flags() & Qt::ItemIsEditable) return QTableView::mouseDoubleClickEvent(e);
        if (grid_.onChosen) grid_.onChosen();
    }

    void wheelEvent(QWheelEvent* e) override {
        // A notch is 120 units, positive when turned away from the user, hence the minus: 240
        // gives scroll(-6) and -120 gives scroll(3).
        int notches = e->angleDelta().y() / 120;
        if (!notches) return;
        auto before = grid_.currentRecno();
        grid_.rows().scroll(-3 * notches);
        grid_.moved(before);
    }

    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        // A change of width alone fits the same number of rows and leaves the window as it is.
        if (rowsThatFit() != grid_.rows().capacity()) {
            grid_.rows().setCapacity(rowsThatFit());
            grid_.resized();
        }
    }

private:
    PagedGrid& grid_;
};

// source_ is declared before rows_, so the source exists when the window is built on it and is
// destroyed after it.
PagedGrid::PagedGrid(std::unique_ptr<RowSource> source, QWidget* parent)
    : QWidget(parent)
    , source_(std::move(source))
    , rows_(*source_) {
    model_ = new PagedModel(*this);
    view_ = new PagedView(*this);
    view_->setObjectName(QStringLiteral("grid"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    // The view's own bar would stand for one page only; scroll_ stands for the whole list.
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); // a grid wider than the screen
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setHighlightSections(false);
    // The current row stays plain to see when another control has the focus.
    QPalette p = view_->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(p);

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::actionTriggered, this, &PagedGrid::scrollAction);
    // shown() leaves a held thumb alone, so on release it runs once more to put the thumb where
    // the rows really are.
    connect(scroll_, &QScrollBar::sliderReleased, this, &PagedGrid::shown);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(view_, 1);
    row->addWidget(scroll_);
    // Focus given to the grid lands on the view, which handles the keys.
    setFocusProxy(view_);
}

// The view and its model go first: closing a widget still asks its model, whose rows and columns
// are members here.
PagedGrid::~PagedGrid() {
    // Left to QWidget's cleanup of children, they would go only after the members had been
    // destroyed.
    delete view_;
    delete model_;
}

QTableView& PagedGrid::view() const {
    return *view_;
}

// The returned reference stays valid as more columns are added, because push_back on a deque moves
// no elements.
GridColumn& PagedGrid::add(GridColumn c) {
    model_->changed();
    columns_.push_back(std::move(c));
    // The view must know of the new column before its width can be set below.
    model_->changed();
    const GridColumn& added = columns_.back();
    store::LayoutPtr layout = source_->layout();
    int at = added.column.isEmpty() ? -1 : layout->indexOf(added.column);
    // A given width wins, then the mask's length, then the kind of column. A numeric column of
    // width 20 with 10 decimals gets min(20, max(12, 18)) = 18 characters, one of width 8 with 2
    // decimals gets 8, and a text column of width 60 is held to 30.
    int characters = added.characters;
    if (!characters && !added.mask.isEmpty())
        characters = int(added.mask.size());
    else if (!characters && at >= 0 && layout->column(at).kind == Kind::Date)
        characters = int(formatDate(QDate(2000, 12, 28)).size()); // shown whole, four-digit year and all
    else if (!characters && at >= 0 && layout->column(at).kind == Kind::Numeric)
        // Room for the decimals too: a rate of ten decimals is not cut to its first few digits.
        characters = std::min(layout->column(at).width, std::max(12, layout->column(at).decimals + 8));
    else if (!characters && at >= 0)
        characters = std::min(layout->column(at).width, 30);
    else if (!characters)
        characters = 2; // a tick
    int zero = view_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QHeaderView* header = view_->horizontalHeader();
    // A header wider than its cells decides: 12 characters of 7 pixels make 84, a header of 100
    // pixels wins, and the column becomes 116 wide.
    view_->setColumnWidth(columnCount() - 1,
                          std::max(zero * characters, header->fontMetrics().horizontalAdvance(added.header)) +
                              16);
    // Every column shown whole, as far as a 1366-pixel screen allows; past that the grid scrolls.
    constexpr int widest = 1200;
    // length() sums the columns added so far, so the minimum width grows with each add() until it
    // meets the cap.
    view_->setMinimumWidth(std::min(header->length() + 2 * view_->frameWidth(), widest));
    setMinimumWidth(view_->minimumWidth() + scroll_->sizeHint().width());
    return columns_.back();
}

// No current row gives nullopt, so going from an empty window to a row, or back, counts as a move
// too.
std::optional<std::int64_t> PagedGrid::currentRecno() const {
    const store::Row* r = rows_.currentRow();
    return r ? std::optional(r->recno()) : std::nullopt;
}

// Redraws even if the row is the same, since scrolling can change the rows around it. onMoved
// comes last, so its handler finds the view and the bar up to date.
void PagedGrid::moved(std::optional<std::int64_t> before) {
    shown();
    if (currentRecno() != before && onMoved) onMoved();
}

void PagedGrid::shown() {
    // Read before the reset below clears the index; without a current column the first one is
    // taken.
    int column = std::max(view_->currentIndex().column(), 0);
    model_->changed();
    int at = rows_.current();
    if (at >= 0) {
        QModelIndex i = model_->index(at, std::min(column, std::max(columnCount() - 1, 0)));
        view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    } else {
        view_->selectionModel()->clear();
    }
    // Every row in view: nothing to scroll. Else the bar stands for the estimated rows.
    bool all = rows_.fraction() == 0 && int(rows_.window().size()) < rows_.capacity();
    // The range is the estimate less one window, from 1 up to 2^30 so that it fits the bar's int.
    // An estimate of 500 with a capacity of 20 gives 480, and a fraction of 0.5 then puts the
    // thumb at 240.
    int range = all ? 0
                    : int(std::min<std::int64_t>(
                          std::max<std::int64_t>(rows_.estimate() - rows_.capacity(), 1), 1 << 30));
    // Setting the bar from here must not be heard as scrolling by the user.
    QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, range);
    scroll_->setPageStep(rows_.capacity());
    scroll_->setEnabled(range > 0);
    if (!scroll_->isSliderDown()) scroll_->setValue(int(std::lround(rows_.fraction() * range)));
}

void PagedGrid::scrollAction(int action) {
    auto before = currentRecno();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        rows_.scroll(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        rows_.scroll(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        // With a capacity of 20 this scrolls by 19, which keeps one row of the old page in view.
        rows_.scroll(rows_.capacity() - 1);
        break;
    case QAbstractSlider::SliderPageStepSub:
        rows_.scroll(-(rows_.capacity() - 1));
        break;
    case QAbstractSlider::SliderToMinimum:
        rows_.top();
        break;
    case QAbstractSlider::SliderToMaximum:
        rows_.bottom();
        break;
    case QAbstractSlider::SliderMove: {
        int range = scroll_->maximum();
        // The slider position already holds the new place while value() may still hold the old
        // one. Position 120 of 480 seeks 0.25; a range of 0 seeks the start instead of dividing by
        // zero.
        rows_.seekFraction(range ? double(scroll_->sliderPosition()) / range : 0);
        // shown() is not used during a drag, because a new estimate would change the bar's range
        // under the held thumb.
        model_->changed();
        if (rows_.current() >= 0)
            view_->selectionModel()->setCurrentIndex(model_->index(rows_.current(), 0),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        if (currentRecno() != before && onMoved) onMoved();
        return; // the thumb stays where the user holds it
    }
    default:
        return;
    }
    moved(before);
    // Qt has already moved the slider position by its own step and takes it as the value once this
    // slot returns. Setting it to the value shown() worked out keeps the bar in line with the
    // rows.
    scroll_->setSliderPosition(scroll_->value());
}

} // namespace zop::ui
