#pragma once
// A code-list window over a fresh installation, driven by keys: typing into the focused field,
// reading what the tables hold, and a screenshot when ZOP_SHOTS names a folder.
#include "books/console/firm.h"
#include "support/keys.h"
#include "support/shots.h"

#include "ui/code_list.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace zop::windows::masterdata::test {

inline void showActive(QWidget& w) {
    w.resize(640, 420);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

using testing::shoot;

// Every page of the window, one shot each.
inline void shootPages(ui::CodeListWindow& w, const char* name) {
    const int was = w.pages().currentIndex();
    for (int i = 0; i < w.pages().count(); ++i) {
        w.pages().setCurrentIndex(i);
        shoot(w, (QString::fromUtf8(name) + u'_' + w.pages().tabText(i)).toUtf8().constData());
    }
    w.pages().setCurrentIndex(was);
}

class CodeListTest : public books::test::FirmTest {
protected:
    // Types into the focused field and leaves it with Enter.
    void enter(const QString& text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        testing::type(w, text);
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Selects what the focused field holds and types over it.
    void retype(const QString& text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        enter(text);
    }
    QStringList rows(const char* sql) {
        QStringList out;
        store::Statement st = c->prepare(sql);
        while (st.step())
            out << st.text(0).trimmed();
        return out;
    }
};

} // namespace zop::windows::masterdata::test
