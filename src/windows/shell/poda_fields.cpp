/*
 * Ties the fields of a settings window to the columns of one settings record. bind() and path()
 * turn a column name into a binding that reads and writes the record directly, and adopt() loads
 * each new field and notes it for refreshing, focus and tab order. Writes from buttons go through
 * writeThrough(), which reloads the record and the fields afterwards.
 */
#include "windows/shell/poda_fields.h"

#include "core/errhand.h"
#include "store/installation.h"
#include "ui/boxes.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

namespace zop::windows::shell {

PodaFields::PodaFields(const QString& file, const store::Installation& installation, Prompter& prompter)
    : installation_(installation)
    , prompter_(prompter)
    , record_(file) {}

// The binding keeps a raw pointer to record_, so it must not be used after this object is gone. An
// unknown column gets index -1 and a shape holding just its name.
ui::Binding PodaFields::bind(const QString& column) {
    int i = record_.indexOf(column);
    store::Column shape = i >= 0 ? record_.layout()->column(i) : store::Column{column};
    books::SettingsRecord* r = &record_;
    return ui::Binding::of(
        shape, [r, i] { return i >= 0 && r->available(); }, [r, i] { return r->value(i); },
        [r, i](store::Value v) { r->write(i, std::move(v)); });
}

ui::Binding PodaFields::path(const QString& column) {
    int i = record_.indexOf(column);
    store::Column shape = i >= 0 ? record_.layout()->column(i) : store::Column{column};
    books::SettingsRecord* r = &record_;
    const store::Installation* inst = &installation_;
    return ui::Binding::of(
        shape, [r, i] { return i >= 0 && r->available(); }, [r, i] { return r->value(i); },
        [r, i, inst, shape](store::Value v) {
            r->write(i, books::storedPath(*inst, std::get<QString>(v), shape.width, shape.name));
        });
}

void PodaFields::adopt(ui::Field& f) {
    fields_.push_back(&f);
    order_.push_back(f.widget());
    f.tellThrough(prompter_);
    f.load();
    f.setEditable(f.binding().available());
}

ui::MemoBox& PodaFields::pathBox(const QString& column) {
    auto& box = add<ui::MemoBox>(path(column));
    box.oneParagraph().selectOnEntry();
    // What was stored may differ from what was typed, so the box loads again; true lets the focus
    // move on.
    box.onLeave([&box] {
        box.load();
        return true;
    });
    return box;
}

void PodaFields::applyTabOrder() {
    // setTabOrder needs both widgets of a pair in the same window, so call this after the layouts
    // are built.
    for (size_t i = 1; i < order_.size(); ++i)
        QWidget::setTabOrder(order_[i - 1], order_[i]);
}

void PodaFields::refresh() {
    record_.reload();
    for (ui::Field* f : fields_)
        f->load();
}

bool PodaFields::leaveFocused() {
    // The focus may sit on a widget inside the field, so ancestors count too; with the focus
    // elsewhere or nowhere there is nothing to refuse.
    QWidget* focus = QApplication::focusWidget();
    for (ui::Field* f : fields_)
        if (focus && (f->widget() == focus || f->widget()->isAncestorOf(focus))) return f->leave();
    return true;
}

QString PodaFields::text(const QString& column) const {
    store::Value v = record_.value(record_.indexOf(column));
    return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
}

void PodaFields::write(const QString& column, store::Value v) {
    writeThrough(bind(column), std::move(v));
}

void PodaFields::writePath(const QString& column, const QString& path) {
    writeThrough(this->path(column), path);
}

void PodaFields::writeThrough(ui::Binding b, store::Value v) {
    try {
        if (b.available()) b.set(std::move(v));
    } catch (const Error& e) {
        ERRHAND(prompter_, e);
    }
    // Runs after a refusal too, so the fields go back to what the record holds.
    refresh();
}

QLabel* caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    // Beside a box of several lines the caption stands at the top, level with the first line.
    if (auto* box = qobject_cast<QPlainTextEdit*>(buddy))
        label->setContentsMargins(0, box->frameWidth() + int(box->document()->documentMargin()), 0, 0);
    return label;
}

} // namespace zop::windows::shell
