#pragma once
// Code lists on real files for the lookup controls and the pickers, a station over them, and keys
// sent the way a bar-code scanner sends them.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "support/expected_prompts.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

// Failures print texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::ui::test {

namespace col = zop::col;

class LookupTest : public store::test::StoreTest {
protected:
    void SetUp() override {
        c = station();
        for (const TableDef* t : {&tables::arti, &tables::part, &tables::kopl, &tables::upor})
            store::createTable(*c, "sifranti", *t);
        installation = std::make_unique<store::Installation>(dir.path());
        st = std::make_unique<books::Station>(*installation, dir.path(), *c, prompts);
    }

    void add(const TableDef& table, const std::function<void(store::Row&)>& fill) {
        store::SqliteTable t(*c, table);
        store::Row r = t.blank(QDate(2026, 3, 2));
        fill(r);
        t.insert(r);
    }
    void article(const char* code, const char* name, const std::function<void(store::Row&)>& more = {}) {
        add(tables::arti, [&](store::Row& r) {
            r.set(col::sif_ar, code);
            r.set(col::naz_ar, name);
            if (more) more(r);
        });
    }
    // `n` articles "Artikel 000000" ... with codes "0000000" ...; every tenth inactive.
    void manyArticles(int n) {
        store::Transaction tx(*c);
        store::Statement s = c->prepare(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, veljaven_ar, mpcena_ar) VALUES (?1, ?2, ?3, ?4)");
        for (int i = 0; i < n; ++i)
            s.bind(1, QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')))
                .bind(2, QStringLiteral("Artikel %1").arg(i, 6, 10, QLatin1Char('0')))
                .bind(3, std::int64_t(i % 10 != 0))
                .bind(4, std::int64_t(100 + i % 5000))
                .run();
        tx.commit();
    }

    std::unique_ptr<store::Connection> c;
    std::unique_ptr<store::Installation> installation;
    testing::ExpectedPrompts prompts;
    std::unique_ptr<books::Station> st;
};

inline void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// A scanner: every key of `text` ("\r" is Enter) handed to the window system at once, one after
// the other, with no event processed between them, each going to whatever has the focus then.
inline void scan(QWidget& window, const QString& text) {
    QWindow* w = window.windowHandle();
    for (QChar ch : text) {
        bool enter = ch == QLatin1Char('\r');
        int key = enter ? Qt::Key_Return : QTest::asciiToKey(char(ch.unicode()));
        QString typed = enter ? QStringLiteral("\r") : QString(ch);
        qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier, typed);
        qt_handleKeyEvent(w, QEvent::KeyRelease, key, Qt::NoModifier, typed);
    }
    QCoreApplication::processEvents();
}

// Runs `drive` on the modal window that opens next, once it is shown.
inline void whenModal(std::function<void(QWidget&)> drive) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, drive] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        drive(*m);
    });
    poll->start();
}

} // namespace zop::ui::test
