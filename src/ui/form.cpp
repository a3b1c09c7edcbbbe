#include "ui/form.h"

#include "core/errhand.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/field.h"
#include "ui/goto_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace zop::ui {
namespace {

constexpr const char* stateless = "zopStateless";

// The kinds of control the two states switch: text, check and combo boxes, grids, edit boxes,
// command buttons; not option groups, spinners, list boxes, page frames or labels.
bool followsStates(QWidget* w) {
    if (w->property(stateless).toBool()) return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->property(stateless).toBool()) return false;
    if (qobject_cast<QListWidget*>(w)) return false;
    // A grid's headings go with their grid: switched off by themselves they stayed grey, and deaf to
    // clicks, in a grid switched on again.
    if (qobject_cast<QHeaderView*>(w)) return false;
    // The text inside a combo box goes with its box; the one inside a spinner stays with the spinner.
    if (qobject_cast<QLineEdit*>(w) &&
        (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        return false;
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractItemView*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && w->inherits("QPushButton"));
}

} // namespace

void keepOutOfStates(QWidget* w) {
    w->setProperty(stateless, true);
}

ZopForm::ZopForm(books::Station& station, const QString& name, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , own_(std::make_unique<store::Workspace>(station.connection(), station.today()))
    , workspace_(own_.get())
    , name_(name) {
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus); // holds the focus when nothing in it can (every field browsing)
    setOpeningFlags();
}

ZopForm::ZopForm(books::Station& station, store::Workspace& callers, const QString& name, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , workspace_(&callers)
    , name_(name) {
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus); // holds the focus when nothing in it can (every field browsing)
    setOpeningFlags();
}

ZopForm::~ZopForm() = default;

bool ZopForm::supplies(Op op) const {
    switch (op) {
    case Op::First:
    case Op::Previous:
    case Op::Next:
    case Op::Last:
    case Op::GoTo:
    case Op::Delete:
        return active_ != nullptr;
    default:
        return true;
    }
}

bool ZopForm::enabled(Op op) const {
    return flags_[int(op)];
}

void ZopForm::setEnabled(Op op, bool on) {
    flags_[int(op)] = on;
    if (op == Op::Tisk || op == Op::Pregled) flags_[int(Op::Tisk)] = flags_[int(Op::Pregled)] = on;
    emit toolbarChanged();
}

void ZopForm::setBrowseFlags() {
    for (bool& f : flags_)
        f = true;
    flags_[int(Op::Save)] = false;
    flags_[int(Op::Delete)] = station_.user().level == 3; // deleting needs exactly level 3
}

// A window opens with Save, Undo and Delete off, for every level.
void ZopForm::setOpeningFlags() {
    setBrowseFlags();
    flags_[int(Op::Undo)] = false;
    flags_[int(Op::Delete)] = false;
}

void ZopForm::opening() {
    editing_ = false;
    setOpeningFlags();
    setControlsEnabled(false);
    emit toolbarChanged();
}

void ZopForm::enatoolbar() {
    editing_ = false;
    setBrowseFlags();
    setControlsEnabled(false);
    emit toolbarChanged();
}

void ZopForm::distoolbar() {
    editing_ = true;
    for (bool& f : flags_)
        f = false;
    flags_[int(Op::Undo)] = flags_[int(Op::Save)] = true;
    setControlsEnabled(true);
    emit toolbarChanged();
}

void ZopForm::setControlsEnabled(bool on) {
    for (QWidget* w : findChildren<QWidget*>())
        if (followsStates(w)) w->setEnabled(on);
}

void ZopForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    if (!editing_) setControlsEnabled(false); // the opening state: browse
}

void ZopForm::adopt(Field& f) {
    fields_.push_back({f.widget(), &f});
    f.tellThrough(prompter());
}

void ZopForm::refresh() {
    for (auto& [widget, field] : fields_)
        if (widget) field->load();
}

bool ZopForm::commitFocused() {
    QWidget* focus = QApplication::focusWidget();
    for (auto& [widget, field] : fields_)
        if (widget && focus && (widget == focus || widget->isAncestorOf(focus))) return field->leave();
    return true;
}

void ZopForm::run(Op op) {
    if (!enabled(op) || !supplies(op)) return;
    // What Undo throws away need not be readable first.
    if (op != Op::Undo && !commitFocused()) return;
    try {
        switch (op) {
        case Op::First:
            first();
            break;
        case Op::Previous:
            previous();
            break;
        case Op::Next:
            next();
            break;
        case Op::Last:
            last();
            break;
        case Op::GoTo:
            goTo();
            break;
        case Op::New:
            new_();
            break;
        case Op::Uredi:
            uredi();
            break;
        case Op::Save:
            save();
            break;
        case Op::Delete:
            deleteRow();
            break;
        case Op::Undo:
            undo();
            break;
        case Op::Pregled:
            pregled();
            break;
        case Op::Tisk:
            tisk();
            break;
        }
    } catch (const Error& e) {
        ERRHAND(prompter(), e);
        refresh();
    }
}

void ZopForm::first() {
    active_->first();
    refresh();
}
void ZopForm::previous() {
    active_->previous();
    refresh();
}
void ZopForm::next() {
    active_->next();
    refresh();
}
void ZopForm::last() {
    active_->last();
    refresh();
}

void ZopForm::goTo() {
    GotoDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        // At or beyond the count of rows, the deleted ones included: the last row of the current
        // order; else the row of that number, whatever the order and the filter.
        std::int64_t wanted = dialog.recordNumber();
        if (wanted >= active_->recordCount() || !active_->goTo(wanted)) active_->last();
    }
    refresh();
}

void ZopForm::deleteRow() {
    if (prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Ali res želiš brisati zapis?"))) {
        deleting();
        active_->remove();
        if (deleteWaitsForSave()) {
            setEnabled(Op::Save, true); // the deletion is held: Save writes it, Undo brings the row back
        } else {
            // The row is deleted at once: nothing else is held in the browse state.
            store::SaveResult r = workspace().save();
            if (!r) {
                workspace().undo();
                prompter().error(refusal(r));
            }
        }
    }
    refresh();
}

QString refusedValue(const store::SaveResult& r, const char* column) {
    const store::LayoutPtr& l = r.row.layout();
    const int i = l ? l->indexOf(QLatin1String(column)) : -1;
    if (i < 0) return {};
    const store::Value& v = r.row.value(i);
    if (auto* s = std::get_if<QString>(&v)) return s->trimmed();
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString(0));
    if (auto* d = std::get_if<QDate>(&v); d && d->isValid()) return d->toString(QStringLiteral("d.M.yyyy"));
    return {};
}

QString refusalOf(const QString& what, const store::SaveResult& r) {
    if (r.column.isEmpty())
        return QStringLiteral("%1: zapisa ni več, zbrisala ga je druga postaja. Nič ni shranjeno.").arg(what);
    return QStringLiteral("%1: podatek %2 je medtem spremenila druga postaja. Nič ni shranjeno.")
        .arg(what, r.column);
}

QString ZopForm::refusal(const store::SaveResult& r) const {
    const QString article = refusedValue(r, "sif_ar");
    if (r.status != store::SaveResult::Conflict || article.isEmpty()) return r.message();
    if (r.table.compare(QLatin1String("arti"), Qt::CaseInsensitive) == 0)
        return refusalOf(QStringLiteral("Artikel ") + article, r);
    return refusalOf(QStringLiteral("Vrstica artikla ") + article, r);
}

bool ZopForm::exit() {
    bool keep = prompter().message(QStringLiteral("Izhod iz vnosa"), QStringLiteral("Shranim podatke ?"),
                                   Buttons::YesNo, Answer::Yes, Icon::Question) == Answer::Yes;
    return keep ? save() : undo();
}

void ZopForm::closeEvent(QCloseEvent* e) {
    // A window in the edit state stays open; a deletion still held asks "Shranim podatke ?" first.
    if (editing_ || (deleteWaitsForSave() && workspace().holdsChanges() && !exit()))
        e->ignore();
    else
        QWidget::closeEvent(e);
}

} // namespace zop::ui
