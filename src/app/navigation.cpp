/*
 * A table yields one action per operation, and the activated subwindow decides which form those
 * actions serve. Changes of form, of its flags, of modal blocking and of window focus all end in
 * showFlags, which works out every button afresh instead of patching single ones. A press goes to
 * whichever form is current at that moment.
 */
#include "app/navigation.h"

#include "ui/icons.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

namespace zop::app {

namespace {

using ui::Op;

struct Button {
    Op op;
    const char* objectName;
    const char* tooltip;
    const char* icon;
    const char* entry; // its entry in "Premiki"; null when it has none
    const char* key;
    bool groupEnds;
};

// Row order is the order on the toolbar. Every Op below opCount needs a row, since actions_ has no
// initial values and showFlags dereferences each slot.
const Button buttons[] = {
    {Op::First, "FIRST", "Prvi podatek [CTRL+LEVO]", "first", "Prvi zapis", "F5", false},
    {Op::Previous, "PREVIOUS", "Prejšnji podatek [CTRL+GOR]", "previous", "Prejšnji zapis", "F6", false},
    {Op::Next, "NEXT", "Naslednji podatek [CTRL+DOL]", "next", "Naslednji zapis", "F7", false},
    {Op::Last, "LAST", "Zadnji podatek [CTRL+DESNO]", "last", "Zadnji zapis", "F8", true},
    {Op::GoTo, "goto", "Skoči na zapis [CTRL+G]", "find", "Skoči na zapis", "Ctrl+G", true},
    {Op::New, "NEW", "Nov dokument [CTRL+N]", "new", "Novi zapis", "F3", false},
    {Op::Uredi, "UREDI", "Uredi [CTRL+E]", "edit", "Uredi", "F4", false},
    {Op::Save, "SAVE", "Shrani [CTRL+S]", "save", "Shrani zapis", "F9", false},
    {Op::Delete, "DELETE", "Briši", "delete", nullptr, nullptr, false},
    {Op::Undo, "UNDO", "Razveljavi vnos [CTRL+U]", "undo", "Razveljavi vnos", "Ctrl+U", true},
    {Op::Pregled, "PREGLED", "Pregled", "preview", nullptr, nullptr, false},
    {Op::Tisk, "TISK", "Tiskaj [CTRL+P]", "print", "Tiskaj", "Ctrl+P", true},
};

} // namespace

Navigation::Navigation(QMdiArea& area, QWidget* parent)
    : QToolBar(QString(), parent)
    , area_(area) {
    setObjectName(QStringLiteral("tool"));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    for (const Button& b : buttons) {
        // The menu shows the entry's text; the toolbar only the picture and the tooltip.
        auto* a = new QAction(ui::icon(QString::fromUtf8(b.icon)),
                              QString::fromUtf8(b.entry ? b.entry : b.tooltip), this);
        a->setObjectName(QString::fromUtf8(b.objectName));
        a->setToolTip(QString::fromUtf8(b.tooltip));
        if (b.key) a->setShortcut(QKeySequence(QString::fromLatin1(b.key)));
        // Off until a form is followed; a disabled action does not answer its shortcut either.
        a->setEnabled(false);
        Op op = b.op;
        connect(a, &QAction::triggered, this, [this, op] {
            // form_ turns null by itself when the form is destroyed, so a late press does nothing.
            if (form_) form_->run(op);
        });
        actions_[int(op)] = a;
        addAction(a);
        if (b.groupEnds) addSeparator();
    }
    // No active subwindow, or one whose widget is no ZopForm, gives null and so turns every button
    // off.
    connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        follow(sub ? qobject_cast<ui::ZopForm*>(sub->widget()) : nullptr);
    });
    // A modal window (a line window, a question) leaves every button off until it closes.
    if (parent) parent->installEventFilter(this);
    connect(qApp, &QApplication::focusWindowChanged, this, &Navigation::showFlags);
}

bool Navigation::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked) {
        blocked_ = e->type() == QEvent::WindowBlocked;
        showFlags();
    }
    // Another window of the program (help, the about box) taking the focus is a deactivation too.
    if (e->type() == QEvent::ActivationChange) showFlags();
    // Events are only observed here, never consumed, so the parent still handles them.
    return QToolBar::eventFilter(o, e);
}

void Navigation::follow(ui::ZopForm* form) {
    // The same form activated again keeps its one connection; only the flags are read anew.
    if (form == form_) return showFlags();
    // Without this, switching back and forth between two forms would add another connection on
    // each return.
    disconnect(watching_);
    form_ = form;
    if (form) watching_ = connect(form, &ui::ZopForm::toolbarChanged, this, &Navigation::showFlags);
    showFlags();
}

void Navigation::showFlags() {
    // A null form_ makes this false, which also keeps the loop below from dereferencing it.
    bool reachable = form_ && !blocked_ && (!parentWidget() || parentWidget()->isActiveWindow());
    for (int i = 0; i < ui::opCount; ++i) {
        Op op = Op(i);
        // Both answers are needed: an operation the form enables but does not supply stays off.
        actions_[i]->setEnabled(reachable && form_->enabled(op) && form_->supplies(op));
    }
}

} // namespace zop::app
