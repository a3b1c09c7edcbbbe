#include "app/catalogue.h"

#include "app/windows.h"

#include "books/station.h"
#include "core/error.h"
#include "ui/child_window.h"
#include "ui/form.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace zop::app {

Catalogue::Catalogue(books::Station& station)
    : station_(station) {
    for (const Row& r : windowRows()) {
        Entry e{QString::fromLatin1(r.name),
                QString::fromUtf8(r.caption),
                r.level,
                r.modal,
                !r.menu.empty(),
                r.needs};
        e.menu = r.menu;
        e.key = r.key;
        e.button = r.button;
        entries_.push_back(std::move(e));
    }
}

const Entry* Catalogue::find(const QString& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

Entry& Catalogue::entry(const QString& name) {
    for (Entry& e : entries_)
        if (e.name == name) return e;
    throw Error(ErrorCode::General, QStringLiteral("Okna %1 ni").arg(name), QStringLiteral("open ") + name);
}

void Catalogue::provide(const QString& name, Factory make) {
    entry(name).make = std::move(make);
}

int Catalogue::levelOf(const QString& name) const {
    const Entry* e = find(name);
    return e ? e->level : 5;
}

bool Catalogue::built(const QString& name) const {
    const Entry* e = find(name);
    if (!e || !e->make) return false;
    for (const QString& n : e->needs)
        if (!built(n)) return false;
    return true;
}

bool Catalogue::reaches(int level) const {
    return level <= 1 || station_.user().level >= level;
}

QWidget* Catalogue::open(const QString& name, const QString& argument, Gate gate) {
    Entry& e = entry(name);
    if (!built(name))
        throw Error(ErrorCode::General, QStringLiteral("Okno %1 še ni izdelano").arg(name),
                    QStringLiteral("open ") + name);
    if (gate == Gate::Level && !permitted(name))
        throw Error(ErrorCode::General,
                    QStringLiteral("Za okno %1 je potrebna raven %2").arg(name).arg(e.level),
                    QStringLiteral("open ") + name);
    QWidget* w = e.make(station_, argument);
    return w ? place(e, w) : nullptr;
}

// A window built on the base window, over a modal one: the main window's toolbar is out of reach,
// so the window answers the toolbar's keys itself; and should the modal one close while the window
// holds an edit, the window moves into the area with it instead of going with the modal one.
void Catalogue::aboveModal(ui::ZopForm& form, QWidget* modal) {
    for (auto [op, key] : {std::pair{ui::Op::New, "F3"},
                           {ui::Op::Uredi, "F4"},
                           {ui::Op::Save, "F9"},
                           {ui::Op::Undo, "Ctrl+U"}}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), &form);
        shortcut->setObjectName(QStringLiteral("ownKey"));
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &form, [&form, op = op] {
            if (form.enabled(op)) form.run(op);
        });
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog || !area_) return;
    QPointer<ui::ZopForm> held(&form);
    QObject::connect(dialog, &QDialog::finished, &form, [this, held] {
        if (!held || !held->editing()) return;
        // In the area the toolbar's own keys reach it; its own would make them ambiguous.
        for (QShortcut* own :
             held->findChildren<QShortcut*>(QStringLiteral("ownKey"), Qt::FindDirectChildrenOnly))
            delete own;
        held->setParent(nullptr);
        ui::showChild(*area_, held);
    });
}

QWidget* Catalogue::place(const Entry& e, QWidget* w) {
    if (w->windowTitle().isEmpty()) w->setWindowTitle(e.caption);
    QWidget* owner = area_ ? area_->window() : nullptr;
    if (e.modal) {
        // A modal window that is no dialog of its own is given one; either runs to its end here.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            dialog = new QDialog(owner);
            dialog->setWindowTitle(w->windowTitle());
            dialog->setObjectName(e.name);
            (new QVBoxLayout(dialog))->addWidget(w);
        } else if (owner && !w->parentWidget()) {
            w->setParent(owner, w->windowFlags() | Qt::Dialog);
        }
        dialog->setModal(true);
        ui::focusFirstField(w); // taken as the dialog becomes active
        // Maximised; where no window manager does that, it covers the screen all the same.
        if (dialog->windowState() & Qt::WindowMaximized)
            if (QScreen* screen = dialog->screen()) dialog->setGeometry(screen->availableGeometry());
        dialog->exec();
        delete dialog;
        return nullptr;
    }
    // Over a modal window (a picker's "+", the console's key) a child window would stand blocked
    // behind it: the window opens as one of its own above it instead.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        w->setParent(modal, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
        w->move(modal->geometry().center() - w->rect().center());
        if (auto* form = dynamic_cast<ui::ZopForm*>(w)) aboveModal(*form, modal);
        w->show();
        w->activateWindow();
        ui::focusFirstField(w);
        return w;
    }
    if (!area_)
        throw Error(ErrorCode::General, QStringLiteral("Glavnega okna še ni"),
                    QStringLiteral("open ") + e.name);
    ui::showChild(*area_, w);
    return w;
}

} // namespace zop::app
