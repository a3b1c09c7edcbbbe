/*
 * Joins a code box and a picker button to one code list. Leaving the box and pick() both run
 * check(), which hands the bound code to books::checkCode and acts on the answer: the button's
 * place in the Tab order, a shortened code, a warning, a refresh. enter() reaches the same check
 * by sending the box an Enter key. check() reads the code from the binding, not from the text of
 * the box, so the two must agree when it runs.
 */
#include "ui/lookup.h"

#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/form.h"
#include "ui/picker.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStatusTipEvent>

namespace zop::ui {

namespace {

// Selects its whole text on entry, so that a new code, typed or scanned, replaces the old one.
class CodeBox : public TextBox {
public:
    using TextBox::TextBox;

protected:
    void focusInEvent(QFocusEvent* e) override {
        TextBox::focusInEvent(e);
        // The press that brings the focus goes on to place the cursor and would undo a selection
        // made now, so this one waits in the event queue. Coming back from a popup or another
        // window selects nothing, and the next key does not wipe out a half-typed code.
        if (e->reason() == Qt::MouseFocusReason)
            QMetaObject::invokeMethod(this, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
            selectAll(); // at once: a scanner's next digit must not arrive first
    }
};

// "...": Enter or Space opens the picker. A character typed here starts a new code in the box, so
// that a scan after a code the list lacks loses nothing.
class PickButton : public QPushButton {
public:
    PickButton(QLineEdit& box, QWidget* parent)
        : QPushButton(QStringLiteral("..."), parent)
        , box_(box) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // With auto-default off the button would not answer Enter by itself. Space is left out of
        // `typed` below, so the base class presses the button for it.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return click();
        bool typed = !e->text().isEmpty() && e->text().at(0).isPrint() && e->text() != QLatin1String(" ") &&
                     !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!typed) return QPushButton::keyPressEvent(e);
        // The Tab reason makes CodeBox select its old text at once, so the character sent next
        // replaces it: with "123" in the box, a typed 4 leaves "4".
        box_.setFocus(Qt::TabFocusReason);
        QKeyEvent again(e->type(), e->key(), e->modifiers(), e->text());
        QCoreApplication::sendEvent(&box_, &again);
    }

private:
    QLineEdit& box_;
};

} // namespace

Lookup::Lookup(books::Station& station, books::CodeList list, store::Workspace& workspace, Binding polje,
               QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , list_(list)
    , polje_(polje) {
    const books::CodeListInfo& info = books::codeList(list);
    setObjectName(info.picker);
    table_ = &workspace.cursorOver(*info.table).orderBy(info.code);
    // polje_ was copied from the parameter in the initializers, so it can be moved from here and
    // both still point to the same value.
    box_ = new CodeBox(std::move(polje), this);
    box_->upperCase();
    if (list != books::CodeList::Partners) box_->setMaxLength(info.compared);
    // Room for the whole code up to 20 characters: a limit of 13 asks for 13, one of 40 for 20.
    box_->setMinimumWidth(widthFor(box_, std::min(box_->maxLength(), 20)));
    box_->onLeave([this] { return check(); });
    button_ = new PickButton(*box_, this);
    button_->setObjectName(QStringLiteral("pick"));
    // Tab passes the button by until a check asks for the picker through setPickerNext().
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAutoDefault(false);
    button_->setFixedWidth(button_->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(button_, &QPushButton::clicked, this, &Lookup::pick);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box_, 1);
    layout->addWidget(button_);
    setFocusProxy(box_);
}

Lookup& Lookup::dodaj(bool on) {
    dodaj_ = on;
    return *this;
}

Lookup& Lookup::valid(books::Valid hook) {
    valid_ = std::move(hook);
    return *this;
}

Lookup& Lookup::onRefresh(std::function<void()> refresh) {
    refresh_ = std::move(refresh);
    return *this;
}

QString Lookup::code() const {
    store::Value v = polje_.get();
    if (auto* s = std::get_if<QString>(&v)) return *s;
    return {};
}

void Lookup::setPickerNext(bool next) {
    button_->setFocusPolicy(next ? Qt::StrongFocus : Qt::NoFocus);
}

void Lookup::refresh() {
    // A hook set by onRefresh() replaces the search; without one the nearest enclosing ZopForm is
    // refreshed, and outside a form nothing happens.
    if (refresh_) return refresh_();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<ZopForm*>(w)) return form->refresh();
}

bool Lookup::check() {
    // Must precede both the clearing of the flag and checkCode(), whose hook may ask entered(). A
    // picked code is loaded by the program, so picking_ stands in for the modified flag.
    entered_ = box_->isModified() || picking_;
    box_->setModified(false);
    books::CheckResult r = books::checkCode(list_, *table_, code(), dodaj_, station_.prompter(), valid_);
    // A refused code that does not ask for the picker leaves the button as the last check set it.
    if (r.accepted || r.pickerNext) setPickerNext(r.pickerNext);
    if (!r.cutTo.isEmpty()) {
        polje_.set(r.cutTo);
        box_->load();
    }
    if (!r.warning.isEmpty()) {
        QApplication::beep();
        box_->setStatusTip(r.warning);
        // Qt shows a status tip on hover only, so the event is sent by hand to show the warning at
        // once.
        QStatusTipEvent tip(r.warning);
        QCoreApplication::sendEvent(box_, &tip);
    }
    if (r.refresh) refresh();
    accepted_ = r.accepted;
    return r.accepted;
}

void Lookup::pick() {
    // The picked code comes back in station_.sifra; blanking it keeps an article picked earlier
    // from passing for the new one.
    if (list_ == books::CodeList::Articles) station_.sifra = QString(13, QLatin1Char(' '));
    Picker::choose(station_, list_, window());
    if (polje_.available()) polje_.set(station_.sifra);
    box_->load();
    setPickerNext(false);
    picking_ = true;
    check();
    picking_ = false;
    // The focus returns whether or not the code was accepted, and this reason selects the text for
    // overwriting.
    box_->setFocus(Qt::OtherFocusReason);
}

bool Lookup::enter(const QString& code) {
    box_->setFocus(Qt::OtherFocusReason);
    box_->setText(code);
    // setText() clears the modified flag; without this check() would take the code for one left as
    // it stood.
    box_->setModified(true);
    // Stays false if the key never leads to a check, so an old answer is not returned.
    accepted_ = false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(box_, &press);
    return accepted_;
}

namespace {
Lookup& made(ZopForm& form, books::CodeList list, Binding polje, QWidget* parent) {
    auto* l = new Lookup(form.station(), list, form.workspace(), std::move(polje), parent ? parent : &form);
    // The form adopts the inner box, which is the bound field; the Lookup around it belongs to its
    // parent widget.
    form.adopt(l->box());
    return *l;
}
} // namespace

Lookup& isci_pp(ZopForm& form, Binding polje, QWidget* parent) {
    return made(form, books::CodeList::Partners, std::move(polje), parent);
}

Lookup& isci_ar(ZopForm& form, Binding polje, QWidget* parent) {
    return made(form, books::CodeList::Articles, std::move(polje), parent);
}

Lookup& isci_kon(ZopForm& form, Binding polje, QWidget* parent) {
    Lookup& l = made(form, books::CodeList::Accounts, std::move(polje), parent);
    keepOutOfStates(&l);
    return l;
}

} // namespace zop::ui
