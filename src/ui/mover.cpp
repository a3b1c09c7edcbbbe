/*
 * Moves text items between two lists by buttons, by double click or by a mouse drag of its own.
 * The buttons and the drag end in move(), which carries over only an item's text; a double click
 * passes on the item itself. eventFilter() watches both lists and runs a drag from press through
 * move to release, with dragFrom_, dragging_ and cursorShown_ as its state until endDrag() clears
 * them.
 */
#include "ui/mover.h"

#include "ui/icons.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside zop::ui.
static void initMoverIcons() {
    Q_INIT_RESOURCE(mover_icons);
}

namespace zop::ui {

namespace {

QListWidget* newList(const QString& name, QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setUniformItemSizes(true); // a list of every article lays out at once
    // A press on a chosen item keeps the others chosen until release: a drag takes them all.
    l->setDragEnabled(true);
    l->setDragDropMode(QAbstractItemView::NoDragDrop);
    return l;
}

// A picture named by the caller goes before the built-in icon, and a null icon falls back to Qt's
// drag cursor. The hot spot (4, 4) lies near the upper left corner of the 32 by 32 picture.
QCursor dragCursor(const QString& picture, const QString& ours) {
    QIcon i = picture.isEmpty() ? icon(ours) : QIcon(picture);
    return i.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(i.pixmap(32, 32), 4, 4);
}

} // namespace

Mpmover::Mpmover(QWidget* parent)
    : QWidget(parent) {
    initMoverIcons();
    setObjectName(QStringLiteral("mpmover"));
    source_ = newList(QStringLiteral("lstSource"), this);
    selected_ = newList(QStringLiteral("lstSelected"), this);
    struct Button {
        const char* caption;
        const char* tip;
        void (Mpmover::*act)();
    } buttons[] = {{">", "Add Selected Items", &Mpmover::addSelected},
                   {">>", "Add All Items", &Mpmover::addAll},
                   {"<", "Remove Selected Items", &Mpmover::removeSelected},
                   {"<<", "Remove All Items", &Mpmover::removeAll}};
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (const Button& b : buttons) {
        auto* w = new QPushButton(QString::fromLatin1(b.caption), this);
        // button() finds the widget by this name, so it must stay equal to the caption.
        w->setObjectName(QString::fromLatin1(b.caption));
        w->setToolTip(QString::fromLatin1(b.tip));
        w->setAutoDefault(false);
        // Measured on "<<" for all the buttons, so that they come out equally wide.
        w->setFixedWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 28);
        connect(w, &QPushButton::clicked, this, b.act);
        column->addWidget(w);
    }
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(source_, 1);
    layout->addLayout(column);
    layout->addWidget(selected_, 1);
    setTabOrder(source_, selected_);

    for (QListWidget* l : {source_, selected_}) {
        l->installEventFilter(this);
        // Keys arrive at the list but mouse events at its viewport, so both need the filter;
        // listOf() leads either one back to its list.
        l->viewport()->installEventFilter(this);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l](QListWidgetItem* item) {
            QListWidget* to = l == source_ ? selected_ : source_;
            // takeItem() gives up ownership and addItem() takes it, so the item keeps its
            // alignment and nothing is left to delete.
            to->addItem(l->takeItem(l->row(item)));
        });
    }
}

// The caption must be one of those set in the constructor, since a reference is returned.
QPushButton& Mpmover::button(const QString& caption) const {
    return *findChild<QPushButton*>(caption);
}

void Mpmover::selectall(QListWidget& list) {
    list.selectAll();
}

void Mpmover::alignItems(Qt::Alignment alignment) {
    // Remembered because move() creates its items anew: append() gives them this alignment again.
    alignment_ = alignment;
    for (QListWidget* l : {source_, selected_})
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setTextAlignment(alignment);
}

void Mpmover::append(QListWidget& list, const QStringList& items) {
    // Only the new items need aligning: with 5 in the list and 2 added, the loop covers rows 5 and
    // 6.
    const int from = list.count();
    list.addItems(items);
    if (alignment_)
        for (int i = from; i < list.count(); ++i)
            list.item(i)->setTextAlignment(*alignment_);
}

void Mpmover::fill(const QStringList& items) {
    source_->clear();
    selected_->clear();
    append(*source_, items);
}

QStringList Mpmover::chosen() const {
    QStringList out;
    for (int i = 0; i < selected_->count(); ++i)
        out << selected_->item(i)->text();
    return out;
}

// The lists are rebuilt whole rather than item by item: taking one item out of a long list costs
// as much as the list, and a price list may choose among every article.
void Mpmover::move(QListWidget& from, QListWidget& to, bool all) {
    // Both parts keep their order: from A, B, C with B selected, A and C stay and B goes to the
    // end of the other list. The texts are copied here because clear() deletes the items.
    QStringList moving, staying;
    const int n = from.count();
    if (all) moving.reserve(n);
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* item = from.item(i);
        (all || item->isSelected() ? moving : staying) << item->text();
    }
    // Leaving before clear() keeps the current row and the scroll position when nothing is
    // selected.
    if (moving.isEmpty()) return;
    from.clear();
    append(from, staying);
    append(to, moving);
}

void Mpmover::addSelected() {
    move(*source_, *selected_, false);
}
void Mpmover::addAll() {
    move(*source_, *selected_, true);
}
void Mpmover::removeSelected() {
    move(*selected_, *source_, false);
}
void Mpmover::removeAll() {
    move(*selected_, *source_, true);
}

QListWidget* Mpmover::listOf(QObject* watched) const {
    for (QListWidget* l : {source_, selected_})
        if (watched == l || watched == l->viewport()) return l;
    return nullptr;
}

// While the button is held, mouse events keep going to the list that was pressed, so the list
// under the pointer has to be found from the global position.
QListWidget* Mpmover::listAt(const QPointF& global) const {
    for (QListWidget* l : {source_, selected_})
        if (l->rect().contains(l->mapFromGlobal(global.toPoint()))) return l;
    return nullptr;
}

void Mpmover::showDragCursor(const QPointF& global) {
    QListWidget* over = listAt(global);
    // The list the drag began in counts as no place to drop, just like the space outside both
    // lists.
    QCursor c = over && over != dragFrom_ ? dragCursor(candropicon, QStringLiteral("mover_candrop"))
                                          : dragCursor(nodropicon, QStringLiteral("mover_nodrop"));
    // Override cursors form a stack. One is pushed per drag and then only changed, so the single
    // restore in endDrag() brings the old cursor back.
    if (cursorShown_)
        QApplication::changeOverrideCursor(c);
    else
        QApplication::setOverrideCursor(c);
    cursorShown_ = true;
}

void Mpmover::endDrag() {
    if (cursorShown_) QApplication::restoreOverrideCursor();
    cursorShown_ = false;
    dragging_ = false;
    dragFrom_ = nullptr;
}

bool Mpmover::eventFilter(QObject* watched, QEvent* e) {
    QListWidget* list = listOf(watched);
    if (!list) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // True from the filter keeps a key from the list, so its own search by typed letter does
        // not see these two. The second shortcut is matched by its text, so the keyboard layout
        // decides which key gives "?".
        bool shift = k->modifiers() & Qt::ShiftModifier;
        if (list == source_ && shift && k->key() == Qt::Key_A) {
            selectall(*source_);
            return true;
        }
        if (list == selected_ && shift && k->text() == QLatin1String("?")) {
            selectall(*selected_);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) return false;
        // Mapped to the list even when the viewport got the event, so that press and move points
        // are measured from the same corner.
        QPoint at = list->mapFromGlobal(m->globalPosition().toPoint());
        mousex = at.x();
        mousey = at.y();
        dragFrom_ = list;
        dragging_ = false;
        // The list still handles the press and updates its selection, which is what a later drop
        // moves.
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (!(m->buttons() & Qt::LeftButton) || dragFrom_ != list) return false;
        QPoint at = list->mapFromGlobal(m->globalPosition().toPoint());
        // The larger of the two distances counts: if dragthreshold were 5, a move by (3, 6) would
        // start a drag and one by (5, 5) would not. Once started, it goes on even if the pointer
        // returns to where it began.
        if (!dragging_ && std::max(std::abs(at.x() - mousex), std::abs(at.y() - mousey)) > dragthreshold)
            dragging_ = true;
        if (dragging_) showDragCursor(m->globalPosition());
        return true; // the list's own drag selection and drag never start
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || !dragFrom_) return false;
        // Copied first, because endDrag() clears both fields. It runs before the move, so the
        // normal cursor is back by then.
        bool was = dragging_;
        QListWidget* from = dragFrom_;
        QListWidget* to = listAt(m->globalPosition());
        endDrag();
        if (!was) return false; // a click
        // A drop outside both lists or on the starting one moves nothing, yet the release is still
        // kept from the list.
        if (to && to != from) move(*from, *to, false);
        return true;
    }
    default:
        return false;
    }
}

} // namespace zop::ui
