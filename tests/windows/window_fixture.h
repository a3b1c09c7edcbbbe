#pragma once
// A window of type W over a fresh installation, worked by keys as a clerk does: opened and
// active, its fields found by column, a list's next item chosen, and a line window worked while
// it is open.
#include "books/console/firm.h"
#include "books/settings.h"
#include "support/windows.h"
#include "ui/list_box.h"
#include "ui/lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace zop::testing {

template <class W> class WindowFixture : public books::test::FirmTest {
protected:
    void open(int width = 1100, int height = 640) {
        w = std::make_unique<W>(*station);
        w->resize(width, height);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    template <class T = QWidget> T* field(const char* name) { return testing::field<T>(w.get(), name); }
    void choose(const char* name) { testing::choose(field<ui::ListBox>(name)); }
    // A header by keys: the partner typed, the next cost centre and receiver chosen.
    void header(const char* partner) { testing::header(w.get(), partner); }
    // A line by keys: article, quantity and price, each left with Enter; the discount too unless
    // it is null.
    template <class L>
    static void typeLine(L& d, const char* code, const char* quantity, const char* price,
                         const char* discount) {
        enter(&d.code().box(), QString::fromLatin1(code));
        enter(testing::field(&d, "kolicina"), QString::fromLatin1(quantity));
        enter(testing::field(&d, "cena"), QString::fromLatin1(price));
        if (discount) enter(testing::field(&d, "rabat"), QString::fromLatin1(discount));
    }
    // A review's partner code typed over and left by Enter.
    void typeCode(const QString& code) {
        QLineEdit& box = w->partnerCode().box();
        box.setFocus();
        box.selectAll();
        testing::type(&box, code);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    // A number of the firm's settings.
    void setting(const char* column, int value) {
        books::SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QString::fromLatin1(column)), Decimal(value));
    }
    // `add` pressed with the line window L worked by `act` while it is open, then closed by its
    // close box if left open; true when the window held one line more after.
    template <class L> bool lineAdded(QAbstractButton& add, const std::function<void(L&)>& act) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<L*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ran = QTest::qWaitForWindowActive(d);
            act(*d);
            if (d->isVisible()) d->reject();
        });
        const auto before = w->lines().count();
        add.click();
        EXPECT_TRUE(ran);
        return w->lines().count() > before;
    }
    // `press` pressed with `steps` run in the window L it opens, closed as above; false when none
    // opened.
    template <class L> bool stepsIn(QAbstractButton& press, const std::function<void(L&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<L*>(QApplication::activeModalWidget());
            if (!d) return;
            ran = true;
            steps(*d);
            if (d->isVisible()) d->reject();
        });
        press.click();
        QApplication::processEvents(); // none opened: the timer finds none while `ran` lives
        return ran;
    }
    std::unique_ptr<W> w;
};

} // namespace zop::testing
