/*
 * Builds two pads onto a menu bar. The first works on whichever text field holds the focus: its
 * entries look the field up anew each time, both to set their enabled state and to carry out a
 * command, so nothing about the field is kept between uses. The second borrows the navigation
 * toolbar's actions and adds one of its own, whose state follows the area's list of child windows.
 */
#include "app/edit_pads.h"

#include "app/navigation.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace zop::app {

namespace {

// The values index the slot names in Focused::run, so both keep one order: Copy is 3, and slot[3]
// is "copy".
enum class Edit { Undo, Redo, Cut, Copy, Paste };

// Whether a command applies to the focused field, and doing it there.
struct Focused {
    // At most one of the three pointers is set, as none of these Qt classes derives from another;
    // with the focus elsewhere all are null.
    QLineEdit* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QPlainTextEdit* plain = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    QTextEdit* rich = qobject_cast<QTextEdit*>(QApplication::focusWidget());

    bool writable() const {
        return (line && !line->isReadOnly()) || (plain && !plain->isReadOnly()) ||
               (rich && !rich->isReadOnly());
    }
    bool selected() const {
        // Text typed under another echo mode, such as a password, can be neither copied nor cut.
        if (line) return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        if (plain) return plain->textCursor().hasSelection();
        if (rich) return rich->textCursor().hasSelection();
        return false;
    }
    bool applies(Edit e) const {
        switch (e) {
        case Edit::Undo:
            // writable() comes first because it is true only when one pointer is set; without it,
            // no focused field would mean a call through a null rich.
            return writable() && (line ? line->isUndoAvailable()
                                       : (plain ? plain->document() : rich->document())->isUndoAvailable());
        case Edit::Redo:
            return writable() && (line ? line->isRedoAvailable()
                                       : (plain ? plain->document() : rich->document())->isRedoAvailable());
        case Edit::Cut:
            return writable() && selected();
        case Edit::Copy:
            return selected();
        case Edit::Paste:
            return writable();
        }
        return false;
    }
    void run(Edit e) const {
        QObject* target = line ? static_cast<QObject*>(line) : plain ? static_cast<QObject*>(plain) : rich;
        // Checked again, since the field may have changed since the entry was last enabled.
        if (!target || !applies(e)) return;
        const char* slot[] = {"undo", "redo", "cut", "copy", "paste"};
        // Called by name: the three classes share these slot names but no base class that declares
        // them.
        QMetaObject::invokeMethod(target, slot[int(e)]);
    }
};

void addUredi(QMenuBar& bar) {
    QMenu* pad = bar.addMenu(QStringLiteral("&Uredi"));
    pad->setObjectName(QStringLiteral("Uredi"));
    struct Item {
        Edit edit;
        const char* text;
        const char* key;
    };
    const Item items[] = {{Edit::Undo, "&Razveljavi", nullptr},
                          {Edit::Redo, "&Uveljavi", nullptr},
                          {Edit::Cut, "&Izreži", "Ctrl+X"},
                          {Edit::Copy, "&Kopiraj", "Ctrl+C"},
                          {Edit::Paste, "&Prilepi", "Ctrl+V"}};
    std::vector<std::pair<QAction*, Edit>> all;
    for (const Item& i : items) {
        if (i.edit == Edit::Cut) pad->addSeparator();
        QAction* a = pad->addAction(QString::fromUtf8(i.text));
        a->setObjectName(QString::fromUtf8(i.text).remove(QLatin1Char('&')));
        if (i.key) a->setShortcut(QKeySequence(QString::fromLatin1(i.key)));
        Edit e = i.edit;
        QObject::connect(a, &QAction::triggered, pad, [e] { Focused().run(e); });
        all.emplace_back(a, e);
    }
    // Takes its own copy of the list, because the connections below run it long after addUredi has
    // returned.
    auto update = [all] {
        Focused f;
        for (auto [a, e] : all)
            a->setEnabled(f.applies(e));
    };
    QObject::connect(pad, &QMenu::aboutToShow, pad, update);
    QObject::connect(qApp, &QApplication::focusChanged, pad, update);
    update();
}

void addPremiki(QMenuBar& bar, Navigation& tool, QMdiArea& area) {
    QMenu* pad = bar.addMenu(QStringLiteral("Pr&emiki"));
    pad->setObjectName(QStringLiteral("Premiki"));
    using ui::Op;
    // These are the toolbar's own QAction objects, not copies, so enabled state, key and effect
    // are the same in both places.
    for (Op op : {Op::First, Op::Previous, Op::Next, Op::Last})
        pad->addAction(tool.action(op));
    pad->addSeparator();
    pad->addAction(tool.action(Op::GoTo));
    pad->addSeparator();
    for (Op op : {Op::New, Op::Uredi, Op::Save, Op::Tisk})
        pad->addAction(tool.action(op));
    pad->addSeparator();
    pad->addAction(tool.action(Op::Undo));

    QAction* close = pad->addAction(QStringLiteral("Zapri okno"));
    close->setObjectName(QStringLiteral("zapri_okno"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    // The pad can outlive its main window's area (a bar lent and built again), and the other way round.
    auto update = [area = QPointer<QMdiArea>(&area), close = QPointer<QAction>(close)] {
        // Disabling the action also switches off its Esc key while the area holds no window.
        if (area && close) close->setEnabled(!area->subWindowList().isEmpty());
    };
    // A window in the edit state refuses to close (the base window says so itself).
    QObject::connect(close, &QAction::triggered, &area, [&area] {
        // The area is this connection's context too, so the captured reference is not used once
        // the area is gone.
        if (QMdiSubWindow* active = area.activeSubWindow()) active->close();
    });
    // Queued: a window that closes is still in the list while it announces that.
    QObject::connect(&area, &QMdiArea::subWindowActivated, close, update, Qt::QueuedConnection);
    QObject::connect(pad, &QMenu::aboutToShow, close, update);
    update();
}

} // namespace

void addEditPads(QMenuBar& bar, Navigation& tool, QMdiArea& area) {
    // buildMainMenu clears the bar, so a rebuilt bar needs this call again after it.
    addUredi(bar);
    addPremiki(bar, tool, area);
}

} // namespace zop::app
