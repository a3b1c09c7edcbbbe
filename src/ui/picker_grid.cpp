#include "ui/picker_grid.h"

#include "core/format.h"
#include "ui/icons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

static void initPickerIcons() {
    Q_INIT_RESOURCE(picker_icons);
}

namespace zop::ui {

class PickerModel : public QAbstractTableModel {
public:
    PickerModel(PickerRows& rows, const std::vector<PickerColumn>& columns, QObject* parent)
        : QAbstractTableModel(parent)
        , rows_(rows)
        , columns_(columns) {}

    int rowCount(const QModelIndex& = {}) const override { return int(rows_.window().size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(columns_.size()); }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return columns_[size_t(section)].header;
        return {};
    }

    QVariant data(const QModelIndex& i, int role) const override {
        const PickerColumn& c = columns_[size_t(i.column())];
        const store::Row& r = rows_.window()[size_t(i.row())];
        int at = c.column.isEmpty() ? -1 : r.layout()->indexOf(c.column);
        store::Value v = c.computed ? c.computed(r) : r.value(at);
        if (auto* b = std::get_if<bool>(&v)) {
            if (role == Qt::CheckStateRole) return *b ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
            return {};
        }
        if (role == Qt::TextAlignmentRole && std::holds_alternative<Decimal>(v))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        if (auto* s = std::get_if<QString>(&v)) return *s;
        if (auto* d = std::get_if<QDate>(&v)) return formatDate(*d);
        if (auto* n = std::get_if<Decimal>(&v)) {
            if (!c.mask.isEmpty()) return formatNumber(*n, NumberMask::parse(c.mask));
            int decimals = at >= 0 ? r.layout()->column(at).decimals : 2;
            return formatNumber(*n, decimals, decimals > 0);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex&) const override {
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    }

    void changed() {
        beginResetModel();
        endResetModel();
    }

private:
    PickerRows& rows_;
    const std::vector<PickerColumn>& columns_;
};

// The grid reads no rows itself: every key, click and turn of the wheel asks the window of rows.
class PickerView : public QTableView {
public:
    PickerView(SearchGrid& grid, QWidget* parent)
        : QTableView(parent)
        , grid_(grid) {}

    int rowsThatFit() const {
        int h = verticalHeader()->defaultSectionSize();
        return std::max(1, viewport()->height() / std::max(h, 1));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        PickerRows& rows = grid_.rows();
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
            emit grid_.chosen();
            return;
        default:
            // Typing in the grid goes on with the search.
            if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
                !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                SearchBox& s = grid_.search();
                s.setFocus(Qt::OtherFocusReason);
                s.deselect();
                s.end(false);
                QKeyEvent again(e->type(), e->key(), e->modifiers(), e->text());
                QCoreApplication::sendEvent(&s, &again);
                return;
            }
            QTableView::keyPressEvent(e);
            return;
        }
        grid_.shown();
    }

    void mousePressEvent(QMouseEvent* e) override {
        setFocus(Qt::MouseFocusReason);
        QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid()) {
            grid_.rows().setCurrent(i.row());
            grid_.shown();
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QModelIndex i = indexAt(e->position().toPoint());
        if (!i.isValid()) return;
        grid_.rows().setCurrent(i.row());
        grid_.shown();
        emit grid_.chosen();
    }

    void wheelEvent(QWheelEvent* e) override {
        int notches = e->angleDelta().y() / 120;
        if (!notches) return;
        grid_.rows().scroll(-3 * notches);
        grid_.shown();
    }

    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        if (rowsThatFit() != grid_.rows().capacity()) {
            grid_.rows().setCapacity(rowsThatFit());
            grid_.shown();
        }
    }

private:
    SearchGrid& grid_;
};

void SearchBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
    else if (e->reason() != Qt::OtherFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
             e->reason() != Qt::PopupFocusReason)
        selectAll();
}

void SearchBox::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onLeave) onLeave();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}

SearchGrid::SearchGrid(store::Table& table, std::vector<store::Condition> filter,
                       std::vector<PickerColumn> columns, const QString& code, QWidget* parent)
    : QWidget(parent)
    , rows_(table, std::move(filter))
    , columns_(std::move(columns))
    , code_(code) {
    initPickerIcons();
    model_ = new PickerModel(rows_, columns_, this);
    view_ = new PickerView(*this, this);
    view_->setObjectName(QStringLiteral("grid"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->setStatusTip(QStringLiteral("Iskanje po nazivu"));
    view_->setToolTip(QStringLiteral("Klikni naslov za urejenost"));
    // The current row stays plain to see when the search box has the focus.
    QPalette p = view_->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(p);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (columns_[size_t(section)].orders()) sortBy(section);
    });
    store::LayoutPtr layout = table.layout();
    int zero = view_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (size_t i = 0; i < columns_.size(); ++i) {
        const PickerColumn& c = columns_[i];
        int at = c.column.isEmpty() ? -1 : layout->indexOf(c.column);
        int characters = 2; // a tick
        if (!c.mask.isEmpty())
            characters = int(c.mask.size());
        else if (at >= 0)
            characters =
                std::min(layout->column(at).width, layout->column(at).kind == Kind::Numeric ? 12 : 30);
        int width = std::max(zero * characters, header->fontMetrics().horizontalAdvance(c.header)) + 16;
        view_->setColumnWidth(int(i), width);
    }

    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::actionTriggered, this, &SearchGrid::scrollAction);
    connect(scroll_, &QScrollBar::sliderReleased, this, &SearchGrid::shown);

    search_ = new SearchBox(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setStatusTip(QStringLiteral("Iskanje po nazivu"));
    search_->onLeave = [this] { view_->setFocus(Qt::TabFocusReason); };
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            int at = search_->cursorPosition();
            search_->setText(text.toUpper());
            search_->setCursorPosition(at);
        }
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        rows_.seek(text.trimmed());
        shown();
    });

    plus_ = new QToolButton(this);
    plus_->setObjectName(QStringLiteral("plus"));
    plus_->setIcon(icon(QStringLiteral("picker_plus")));
    plus_->setIconSize(QSize(16, 16));
    plus_->setToolTip(QStringLiteral("Dodaj v šifrant"));
    plus_->setFocusPolicy(Qt::TabFocus);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(plus_);
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(view_, 1);
    gridRow->addWidget(scroll_);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addLayout(searchRow);
    all->addLayout(gridRow, 1);
    setTabOrder(search_, view_);
    setTabOrder(view_, plus_);

    int fullWidth = header->length() + scroll_->sizeHint().width() + 2 * view_->frameWidth();
    view_->setMinimumWidth(header->length() + 2 * view_->frameWidth());
    setMinimumWidth(fullWidth);
}

QTableView& SearchGrid::grid() const {
    return *view_;
}

void SearchGrid::sortBy(int column) {
    const PickerColumn& c = columns_[size_t(column)];
    rows_.setOrder(c.column);
    search_->setStatusTip(c.searchText);
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll(); // the next text typed is a search in the new order
    shown();
}

QString SearchGrid::currentCode() const {
    const store::Row* r = rows_.currentRow();
    if (!r) return {};
    return std::get<QString>(r->value(r->layout()->indexOf(code_)));
}

void SearchGrid::refresh() {
    rows_.reload();
    shown();
}

void SearchGrid::shown() {
    model_->changed();
    int at = rows_.current();
    if (at >= 0) {
        QModelIndex i = model_->index(at, 0);
        view_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    } else {
        view_->selectionModel()->clear();
    }
    // Every row in view: nothing to scroll. Else the bar stands for the estimated rows.
    bool all = rows_.fraction() == 0 && int(rows_.window().size()) < rows_.capacity();
    int range = all ? 0
                    : int(std::min<std::int64_t>(
                          std::max<std::int64_t>(rows_.estimate() - rows_.capacity(), 1), 1 << 30));
    QSignalBlocker quiet(scroll_);
    scroll_->setRange(0, range);
    scroll_->setPageStep(rows_.capacity());
    scroll_->setEnabled(range > 0);
    if (!scroll_->isSliderDown()) scroll_->setValue(int(std::lround(rows_.fraction() * range)));
}

void SearchGrid::scrollAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        rows_.scroll(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        rows_.scroll(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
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
        rows_.seekFraction(range ? double(scroll_->sliderPosition()) / range : 0);
        model_->changed();
        if (rows_.current() >= 0)
            view_->selectionModel()->setCurrentIndex(model_->index(rows_.current(), 0),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        return; // the thumb stays where the user holds it
    }
    default:
        return;
    }
    shown();
    scroll_->setSliderPosition(scroll_->value());
}

} // namespace zop::ui
