#include "app/monkey.h"

#include "app/main_window.h"
#include "app/navigation.h"
#include "books/station.h"
#include "store/sqlite.h"
#include "ui/form.h"
#include "ui/line_window.h"
#include "ui/preview_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zop::app::test {

namespace {

long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The answers a box of these buttons can give.
std::vector<Answer> answersOf(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

bool within(QWidget* w, QWidget* target) {
    return w && (w == target || target->isAncestorOf(w));
}

} // namespace

Answer RandomPrompter::message(const Prompt& p) {
    std::vector<Answer> answers = answersOf(p.buttons);
    if (!permissive_) return answers[random_() % answers.size()];
    // As proposed, but never "Retry" again and again.
    if (p.defaultAnswer == Answer::Retry) return answers.back();
    for (Answer a : answers)
        if (a == p.defaultAnswer) return a;
    return answers.front();
}

Reply RandomPrompter::ask(const Prompt& p) {
    if (p.kind == Prompt::Message) {
        if (p.title == QLatin1String("Napaka")) errors << p.text;
        return {message(p), {}};
    }
    if (permissive_ || coin()) return {Answer::Cancel, {}};
    switch (p.kind) {
    case Prompt::SaveFile: {
        QString ext = QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(p.filter).captured(1);
        return {Answer::Ok, scratch_ + QStringLiteral("/izpis") + ext};
    }
    case Prompt::OpenFile:
        return {Answer::Ok, scratch_ + QStringLiteral("/ni.dbf")};
    case Prompt::Folder:
        return {Answer::Ok, scratch_};
    case Prompt::Colour:
        return {Answer::Ok, QStringLiteral("#336699")};
    default:
        return {Answer::Cancel, {}}; // no printer, no mail program
    }
}

Watchdog::Watchdog(int seconds)
    : last_(now())
    , thread_([this, seconds] {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (now() - last_ > seconds) {
                std::lock_guard lock(mutex_);
                std::fprintf(stderr, "Nothing moved for %d s in the window %s: it hangs.\n", seconds,
                             where_.c_str());
                std::abort();
            }
        }
    }) {}

Watchdog::~Watchdog() {
    stop_ = true;
    thread_.join();
}

void Watchdog::beat(const QString& where) {
    last_ = now();
    if (!where.isEmpty()) {
        std::lock_guard lock(mutex_);
        where_ = where.toStdString();
    }
}

Monkey::Monkey(MainWindow& main, books::Station& station, std::mt19937& random, Watchdog& watch)
    : main_(main)
    , random_(random)
    , watch_(watch) {
    // The printer dialog is the system's own and no question of the seam: random keys in its file
    // chooser would make and rename folders anywhere. The monkey's prints are cancelled.
    station.printDialog = [](QPrinter&, QWidget*) { return false; };
}

void Monkey::run(const QString& name, const std::function<QWidget*()>& open, int events) {
    name_ = name;
    watch_.beat(name);
    budget_ = events;
    spent_ = shutting_ = 0;
    looked_ = false;
    active_ = true;
    levels_ = {QThread::currentThread()->loopLevel()};
    ++generation_;
    next();
    // A window that closes at once (a procedure, a refusal) is not opened for ever.
    for (int opens = 0; opens == 0 || (spent_ < budget_ && opens < 12); ++opens) {
        window_ = open(); // a modal one runs to its end in here
        QApplication::processEvents();
        if (!window_) continue;
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    active_ = false;
    closeAll();
    watch_.beat();
}

// One event for whatever is in front: a popup, a modal window, else the window itself. The next
// step is queued first, so that a modal loop the event opens gets the ones after it.
void Monkey::next() {
    QTimer::singleShot(0, this, [this, g = generation_] { step(g); });
}

void Monkey::step(int generation) {
    if (!active_ || generation != generation_) return;
    watch_.beat();
    next();
    int level = QThread::currentThread()->loopLevel();
    if (level <= levels_.back()) return;
    levels_.push_back(level);
    act();
    levels_.pop_back();
}

void Monkey::act() {
    if (!looked_ && look) {
        looked_ = true;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal || (window_ && window_->isVisible())) look(modal ? *modal : static_cast<QWidget&>(main_));
    }
    bool spent = spent_ >= budget_;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (spent || pick(3) == 0)
            popup->close();
        else
            poke(popup);
        ++spent_;
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // The system's own dialogs are no part of the program: every one must come through the
        // seam. Keys in a real file chooser would make, rename and delete anything on the disk.
        if (qobject_cast<QFileDialog*>(modal) || qobject_cast<QPrintDialog*>(modal) ||
            qobject_cast<QColorDialog*>(modal)) {
            ADD_FAILURE() << qPrintable(name_)
                          << ": a system dialog outside the seam: " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (spent) return shut(modal);
        poke(modal);
        ++spent_;
        return;
    }
    if (!window_ || !window_->isVisible() || spent) {
        if (loop_) loop_->quit();
        return;
    }
    poke(window_);
    ++spent_;
}

void Monkey::poke(QWidget* target) {
    unsigned r = pick(100);
    if (r < 60) return key(target);
    if (r < 90) return click(target);
    // The navigation toolbar, as the mouse reaches it, while a window of the area is in front.
    if (target->window() != &main_) return;
    QAction* a = main_.navigation()->action(ui::Op(pick(ui::opCount)));
    if (a->isEnabled()) a->trigger();
}

void Monkey::key(QWidget* target) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    // What a clerk presses besides text: the fields' keys and the toolbar's, not the menu's
    // windows, help or the console.
    static const Key keys[] = {
        {Qt::Key_Return},
        {Qt::Key_Return},
        {Qt::Key_Tab},
        {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_Escape},
        {Qt::Key_Up},
        {Qt::Key_Down},
        {Qt::Key_Left},
        {Qt::Key_Right},
        {Qt::Key_Home},
        {Qt::Key_End},
        {Qt::Key_PageUp},
        {Qt::Key_PageDown},
        {Qt::Key_Delete},
        {Qt::Key_Backspace},
        {Qt::Key_Space},
        {Qt::Key_Insert},
        {Qt::Key_F2},
        {Qt::Key_F3},
        {Qt::Key_F4},
        {Qt::Key_F5},
        {Qt::Key_F6},
        {Qt::Key_F7},
        {Qt::Key_F8},
        {Qt::Key_F9},
        {Qt::Key_F10},
        {Qt::Key_F11},
        {Qt::Key_G, Qt::ControlModifier},
        {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_E, Qt::ControlModifier},
        {Qt::Key_N, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier},
        {Qt::Key_Up, Qt::ControlModifier},
        {Qt::Key_Down, Qt::ControlModifier},
    };
    static const QString digits = QStringLiteral("0123456789000,.-");
    static const QString letters = QStringLiteral("abcdefghijklmnoprstuvzčšžABCDEFGHIJKLMNOPRSTUVZČŠŽ *%/");
    QWidget* to = QApplication::focusWidget();
    if (!within(to, target)) to = target;
    Key k{Qt::Key_unknown};
    QString text;
    unsigned r = pick(100);
    if (r < 55) {
        const QString& from = r < 30 ? digits : letters;
        QChar c = from[int(pick(unsigned(from.size())))];
        text = QString(c);
        char ascii = c.unicode() < 128 ? char(c.toUpper().unicode()) : 0;
        k.key = ascii ? Qt::Key(QTest::asciiToKey(ascii)) : Qt::Key_unknown;
    } else {
        k = keys[pick(unsigned(std::size(keys)))];
        if (k.key == Qt::Key_Return)
            text = QStringLiteral("\r");
        else if (k.key == Qt::Key_Space)
            text = QStringLiteral(" ");
    }
    // Press and release one by one: the press may close the window.
    QPointer<QWidget> guard = to;
    QTest::sendKeyEvent(QTest::Press, to, k.key, text, k.modifiers);
    if (guard) QTest::sendKeyEvent(QTest::Release, to, k.key, text, k.modifiers);
}

void Monkey::click(QWidget* target) {
    QList<QWidget*> all = target->findChildren<QWidget*>();
    all << target;
    QList<QWidget*> open;
    for (QWidget* w : all)
        if (w->isVisible() && w->isEnabled() && !w->rect().isEmpty() && w->window() == target->window())
            open << w;
    if (open.isEmpty()) return;
    QWidget* w = open[int(pick(unsigned(open.size())))];
    QPoint at(int(pick(unsigned(w->width()))), int(pick(unsigned(w->height()))));
    // Buttons are hit more often than the blank between them, as a clerk aims.
    if (qobject_cast<QAbstractButton*>(w)) at = w->rect().center();
    QPointer<QWidget> guard = w;
    const QPoint global = w->mapToGlobal(at);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
    // A press the program answered by closing its widget still ends with a release, as a real
    // mouse gives one: Qt keeps a pressed point until it sees it.
    if (guard)
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseRelease(&main_, Qt::LeftButton, Qt::NoModifier, main_.mapFromGlobal(global));
}

// A modal window past its budget: Escape, then reject or close; one that will not go is
// recorded and taken away, so that its loop ends.
void Monkey::shut(QWidget* modal) {
    ++shutting_;
    if (shutting_ > 200) {
        stuck << name_ + QStringLiteral(": ") + QString::fromLatin1(modal->metaObject()->className()) +
                     QStringLiteral(" \"") + modal->windowTitle() + u'"';
        modal->deleteLater();
        shutting_ = 0;
        return;
    }
    // A line window that is left only through "Zapiši" (the credit note's) is left through it.
    if (auto* line = dynamic_cast<ui::LineWindow*>(modal); line && shutting_ > 100)
        line->zapisiButton().click();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

void Monkey::closeAll() {
    for (int round = 0; round < 20; ++round) {
        bool left = false;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            left = true;
        }
        for (QMdiSubWindow* sub : main_.area().subWindowList()) {
            if (auto* form = dynamic_cast<ui::ZopForm*>(sub->widget()); form && form->editing())
                form->run(ui::Op::Undo);
            sub->close();
            left = true;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main_ && w->isVisible() && !w->inherits("QMenu")) {
                w->close();
                left = true;
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (!left) return;
        if (round == 19)
            for (QMdiSubWindow* sub : main_.area().subWindowList())
                delete sub; // an edit that would not go
    }
}

QStringList unsoundDatabases(const QString& root) {
    QStringList unsound;
    QDirIterator it(root, {QStringLiteral("*.dbc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString file = it.next();
        store::Connection c(file);
        store::Statement check = c.prepare("PRAGMA integrity_check");
        QStringList answer;
        while (check.step())
            answer << check.text(0);
        if (answer != QStringList{QStringLiteral("ok")})
            unsound << file + QStringLiteral(": ") + answer.join(u' ');
    }
    return unsound;
}

} // namespace zop::app::test
