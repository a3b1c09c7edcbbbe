#pragma once
// Working real windows as a clerk does: a field typed over and left by Enter, a list item chosen by
// keys, the modal window on top worked as it comes up, a window of a station opened and active, and
// a clerk who keeps going through every question. The random runs take their seed and length here.
#include "core/prompt.h"
#include "support/keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zop::testing {

// A main window of 1366 x 768 with its window area, shown: a window opened there stands as the
// program opens it. The caller waits for it to be exposed.
struct MainArea {
    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);
    MainArea() {
        main.setCentralWidget(area);
        main.resize(1366, 768);
        main.show();
    }
};

// What the field holds typed over, and the field left by Enter.
inline void enter(QWidget* at, const QString& text) {
    ASSERT_NE(at, nullptr);
    at->setFocus();
    QTest::keyClick(at, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(at, Qt::Key_Backspace);
    type(at, text);
    QTest::keyClick(at, Qt::Key_Return);
}

// A field's widget, named after its column.
template <class T = QWidget> T* field(QWidget* in, const char* name) {
    return in->findChild<T*>(QString::fromLatin1(name));
}

// The field a caption stands for.
inline QWidget* byCaption(QWidget& in, const QString& caption) {
    for (QLabel* l : in.findChildren<QLabel*>())
        if (l->text() == caption && l->buddy()) return l->buddy();
    return nullptr;
}

// The list's next item, by Down and Enter.
inline void choose(QWidget* list) {
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

// A document's header by keys: the partner typed, the next cost centre and receiver chosen.
inline void header(QWidget* document, const char* partner) {
    enter(field(document, "sif_pp"), QString::fromLatin1(partner));
    choose(field(document, "sif_sm"));
    choose(field(document, "sif_up"));
}

// The list's item that shows `value` in any column, left by Tab.
inline void pick(QWidget* widget, const char* value) {
    auto* list = qobject_cast<QComboBox*>(widget);
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->count(); ++i)
        for (int k = 0; k < list->model()->columnCount(); ++k)
            if (list->model()->index(i, k).data().toString() == QLatin1String(value)) {
                list->setFocus();
                list->setCurrentIndex(i);
                QTest::keyClick(list, Qt::Key_Tab);
                return;
            }
    ADD_FAILURE() << "no " << value;
}

// A window of a station, at a size that fits the screen, shown and active.
template <class W, class Station> std::unique_ptr<W> opened(Station& s, int width = 1100, int height = 660) {
    auto w = std::make_unique<W>(s);
    w->resize(width, height);
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

// Acts on the modal window of type T as soon as it is the one on top: a window may open another
// only after it has handled events of its own. Nothing happens when none comes up.
template <class T> void whenOnTop(std::function<void(T&)> act, int tries = 200) {
    QTimer::singleShot(tries == 200 ? 0 : 10, [act, tries] {
        if (auto* w = dynamic_cast<T*>(QApplication::activeModalWidget())) return act(*w);
        if (tries > 0) whenOnTop<T>(act, tries - 1);
    });
}

// `steps` in the modal window of type T that `open` brings up; a window the steps leave open is
// closed. True when one came up and the steps ran.
template <class T> bool inModal(const std::function<void()>& open, const std::function<void(T&)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!d) return;
        ran = QTest::qWaitForWindowActive(d);
        steps(*d);
        if (d->isVisible()) d->reject();
    });
    open();
    return ran;
}

// A clerk who keeps going: a delete is confirmed, every other question answered No, every message
// taken. A stop is counted as refused, unless its text holds one of `taken`, which is counted
// apart (a quantity cut to the stock, say); `yesTo` are further questions answered Yes.
class KeepGoing final : public Prompter {
public:
    explicit KeepGoing(QStringList taken = {}, QStringList yesTo = {})
        : taken_(std::move(taken))
        , yesTo_(std::move(yesTo)) {
        yesTo_ << QStringLiteral("brisa");
    }
    Reply ask(const Prompt& p) override {
        if (p.kind != Prompt::Message) return {};
        last = p.text;
        for (const QString& t : taken_)
            if (p.text.contains(t)) {
                ++takenCount;
                return {Answer::Ok, {}};
            }
        if (p.icon == Icon::Stop) refusals << p.text;
        if (p.buttons == Buttons::YesNo || p.buttons == Buttons::YesNoCancel) {
            for (const QString& y : yesTo_)
                if (p.text.contains(y)) return {Answer::Yes, {}};
            return {Answer::No, {}};
        }
        return {Answer::Ok, {}};
    }
    QString told() const { return refusals.join(QStringLiteral("; ")); }
    QStringList refusals;
    QString last; // the last message, taken or not
    int takenCount = 0;

private:
    QStringList taken_, yesTo_;
};

// A modal window that no step answers would hold a run: one still on top after three seconds is
// closed, and told. A window is followed as an object: a later one at the same address is another.
class Watchdog {
public:
    Watchdog() {
        timer_.setInterval(3000);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m && m == last_.data()) {
                stuck << QString::fromLatin1(m->metaObject()->className()) + ' ' + m->windowTitle();
                m->close();
            }
            last_ = m;
        });
        timer_.start();
    }
    QStringList stuck;

private:
    QTimer timer_;
    QPointer<QWidget> last_;
};

// A random run's seed and length: fixed, so that a failure repeats; ZOP_RANDOM_SEED and
// ZOP_RANDOM_ROUNDS (a multiple of the steps) ask for another run, or a longer one.
inline unsigned randomSeed() {
    bool ok = false;
    const unsigned s = qEnvironmentVariable("ZOP_RANDOM_SEED").toUInt(&ok);
    return ok ? s : 20261229u;
}
inline int randomSteps(int steps) {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("ZOP_RANDOM_ROUNDS", &ok);
    return ok && rounds > 0 ? steps * rounds : steps;
}

} // namespace zop::testing
