// The delivery note and its line window, driven by keys over a fresh installation: a customer with
// a discount, an article with quantity tiers and stock, a service that is not stocked.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/transfers/year_transfer.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "support/windows.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop::windows::sales {
namespace {

using testing::enter;
using testing::pick;
using ui::Op;
namespace col = zop::col;

class DeliveryNotes : public testing::WindowFixture<Doba> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, rabat) "
                "VALUES ('K1', 'Kupec d.o.o.', 'Cesta 1', 1000, 'Ljubljana', 1000)");
        // T1: 119.00 with VAT, B 107.10 from 10, C 95.20 from 50; 100 in stock at 61.25.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, sta_ar, pcena_ar, mpcena_ar, "
                "meja1, pcena1_ar, meja2, pcena2_ar, povcena_ar) VALUES "
                "('T1', 'Vijak M8', '1', 1, 100000, 10000, 11900, 10000, 10710, 50000, 9520, 6125), "
                "('3830000000017', 'Matica M8', '1', 1, 20000, 1000, 1190, 0, 0, 0, 0, 500), "
                "('3830000000024', 'Podložka', '2', 1, 30000, 100, 108, 0, 0, 0, 0, 50), "
                "('S1', 'Montaža', '1', 0, 0, 2000, 2380, 0, 0, 0, 0, 0)");
    }
    void open() { WindowFixture::open(1000, 640); }
    // A new note for K1 at cost centre 1 by seller 2, in the edit state.
    void newNote() {
        w->run(Op::New);
        enter(field("sif_pp"), QStringLiteral("K1"));
        pick(field<ui::ListBox>("sif_sm"), "1");
        pick(field<ui::ListBox>("sif_up"), "2");
    }
    // "Dodaj", and `steps` in the line window it opens; a window the steps leave open is closed.
    bool line(const std::function<void(Dobavnos&)>& steps) {
        const bool ran = stepsIn<Dobavnos>(w->button(QStringLiteral("Dodaj")), steps);
        EXPECT_TRUE(ran);
        return ran;
    }
    // Code and quantity, the other fields left with Enter, "Zapiši" by Enter.
    void sell(const QString& code, const QString& quantity) {
        line([&](Dobavnos& d) {
            enter(&d.code().box(), code);
            enter(&d.quantity(), quantity);
            for (const char* f : {"cena", "rabat", "davek"})
                QTest::keyClick(testing::field(&d, f), Qt::Key_Return);
            ASSERT_EQ(d.focusWidget(), &d.zapisiButton());
            QTest::keyClick(&d.zapisiButton(), Qt::Key_Return);
            EXPECT_FALSE(d.isVisible());
        });
    }
    // What the store holds, read as another window would.
    Decimal stock(const char* code) {
        store::Workspace ws(*c);
        store::Cursor& a = ws.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
        return a.find(QString::fromLatin1(code)) ? a[col::sta_ar] : Decimal(-1);
    }
    QString storedLines(int note) {
        store::Workspace ws(*c);
        store::Cursor& l = ws.open(tables::dobaarti).orderBy(QStringLiteral("sif_dok"));
        l.where(col::sif_dok, store::Condition::Eq, Decimal(note));
        QStringList out;
        l.forEach([&](const store::Row& r) {
            QStringList v;
            for (NumberCol k : {col::kolicina, col::cena, col::rabat, col::davek, col::znesek, col::mpcena,
                                col::ncena, col::nab_cena, col::stopnja_da})
                v << QString::fromStdString(r[k].toString());
            out << r[col::sif_ar] + ' ' + v.join(' ');
        });
        return out.join(QStringLiteral("; "));
    }
    QString storedHeader(int note) {
        store::Workspace ws(*c);
        store::Cursor& h = ws.open(tables::dobapart).orderBy(QStringLiteral("sif_dok"));
        if (!h.find(Decimal(note))) return {};
        return QString::fromStdString(h[col::davek].toString() + ' ' + h[col::znesek].toString());
    }
    Decimal held(const char* code) {
        store::Cursor& a = w->article();
        for (bool on = w->lines().first(); on; on = w->lines().next())
            if (w->lines()[col::sif_ar] == QLatin1String(code)) return a[col::sta_ar];
        return {};
    }
    void shoot(QWidget* what, const char* name) {
        QString dir = qEnvironmentVariable("ZOP_SHOTS");
        if (dir.isEmpty()) return;
        QApplication::processEvents();
        what->grab().save(QDir(dir).filePath(QString::fromUtf8(name) + ".png"));
    }
};

TEST_F(DeliveryNotes, ANoteIsNumberedPricedCheckedAndSavedWithItsStock) {
    open();
    EXPECT_EQ(w->windowTitle(), "Dobavnica št. 0"); // none yet
    w->run(Op::New);
    EXPECT_EQ(w->windowTitle(), "Dobavnica št. 1");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'DOBA'"), "1"); // taken at once
    EXPECT_FALSE(w->enabled(Op::Undo));
    EXPECT_EQ(QApplication::focusWidget(), field("sif_pp"));
    EXPECT_EQ(w->header()[col::datum_dok], station->today());

    // The required fields, in their order; each keeps the note in the edit state.
    prompts.expect("Šifra partnerja je obvezna", Answer::Ok, "Napaka");
    w->run(Op::Save);
    enter(field("sif_pp"), QStringLiteral("K1"));
    EXPECT_EQ(field<QLineEdit>("naz_pp")->text(), "Kupec d.o.o.");
    prompts.expect("Šifra stroškovnega mesta je obvezna ", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_EQ(QApplication::focusWidget(), field("sif_sm"));
    pick(field<ui::ListBox>("sif_sm"), "1");
    prompts.expect("Šifra prodajalca je obvezna ", Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    pick(field<ui::ListBox>("sif_up"), "2");

    // Price 100 less the customer's 10 %, rate 19, three pieces.
    line([&](Dobavnos& d) {
        enter(&d.code().box(), QStringLiteral("T1"));
        EXPECT_EQ(d.line()[col::naz_ar], "Vijak M8");
        EXPECT_EQ(d.line()[col::cena], Decimal(100));
        EXPECT_EQ(d.line()[col::rabat], Decimal(10));
        EXPECT_EQ(testing::field<QLineEdit>(&d, "sta_ar")->text(), "100,000");
        shoot(&d, "dobavnos");
        prompts.expect("Količina je obvezna", Answer::Ok, "Napaka");
        d.zapisiButton().click();
        EXPECT_EQ(d.focusWidget(), &d.quantity());
        enter(&d.quantity(), QStringLiteral("3"));
        d.zapisiButton().click();
    });
    sell(QStringLiteral("S1"), QStringLiteral("2")); // a service: no stock
    EXPECT_EQ(w->lines().count(), 2);
    EXPECT_EQ(held("T1"), Decimal(97));
    EXPECT_EQ(stock("T1"), Decimal(100)); // until Save
    shoot(w.get(), "doba");

    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    // 100 × 0.9 × 0.19 = 17.1 a piece; 20 × 0.9 × 0.19 = 3.42.
    EXPECT_EQ(storedLines(1), "T1 3.000 100.00 10.00 17.1000000000 321.30 107.10 119.00 61.25 19.00; "
                              "S1 2.000 20.00 10.00 3.4200000000 42.84 21.42 23.80 0.00 19.00");
    EXPECT_EQ(storedHeader(1), "58.14 364.14"); // 270 + 36 net, 51.30 + 6.84 VAT
    EXPECT_EQ(stock("T1"), Decimal(97));
    EXPECT_EQ(stock("S1"), Decimal(0));
}

// Stock as the note holds it, the tiers, the write-back of wholesale mode, the transfer note, and a
// line given up.
TEST_F(DeliveryNotes, TheLineWindowPricesByTierAndStockAndOffersThePriceBack) {
    setting("nacin_pro", 2); // wholesale
    open();
    newNote();
    prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::No, "Sprememba"); // tier C's 80
    sell(QStringLiteral("T1"), QStringLiteral("60"));
    line([&](Dobavnos& d) {
        enter(&d.code().box(), QStringLiteral("T1"));
        prompts.expect("Ni zaloge, izvedi sumiranje", Answer::Ok, "Napaka");
        enter(&d.quantity(), QStringLiteral("40.001")); // 40 left after the first line
        EXPECT_EQ(d.focusWidget(), &d.quantity());
        struct Case {
            const char *quantity, *price;
        } cases[] = {{"9", "100"}, {"10", "90"}, {"40", "90"}, {"-2", "100"}};
        for (const Case& k : cases) {
            enter(&d.quantity(), QString::fromLatin1(k.quantity));
            EXPECT_EQ(d.line()[col::cena], Decimal::mustParse(k.price)) << k.quantity;
        }
        // A price other than the list's, in wholesale mode: asked, and taken into the list.
        prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::Yes, "Sprememba");
        enter(testing::field(&d, "cena"), QStringLiteral("95"));
        EXPECT_EQ(prompts.last().defaultAnswer, Answer::No);
        EXPECT_EQ(d.article()[col::mpcena_ar], Decimal::mustParse("113.05"));
        EXPECT_EQ(d.line()[col::davek], Decimal::mustParse("16.245"));
        d.zapisiButton().click();
    });
    EXPECT_EQ(held("T1"), Decimal(42)); // 100 − 60 + 2
    w->lines().last();
    EXPECT_EQ(w->lines()[col::ncena], Decimal::mustParse("113.05"));

    // Given up: the line, its stock and the price it wrote back all go.
    line([&](Dobavnos& d) {
        enter(&d.code().box(), QStringLiteral("T1"));
        enter(&d.quantity(), QStringLiteral("5"));
        prompts.expect("Želiš spremeniti ceno v šifrantu?", Answer::Yes, "Sprememba");
        enter(testing::field(&d, "cena"), QStringLiteral("50"));
    });
    EXPECT_EQ(w->lines().count(), 2);
    EXPECT_EQ(held("T1"), Decimal(42));
    EXPECT_EQ(w->article()[col::pcena_ar], Decimal(95));

    // A transfer note: the average purchase price at every quantity, and no question.
    field<QCheckBox>("prenos")->click();
    line([&](Dobavnos& d) {
        enter(&d.code().box(), QStringLiteral("T1"));
        EXPECT_EQ(d.line()[col::cena], Decimal::mustParse("61.25"));
        enter(&d.quantity(), QStringLiteral("20"));
        enter(testing::field(&d, "cena"), QStringLiteral("61.25"));
        EXPECT_EQ(d.line()[col::cena], Decimal::mustParse("61.25"));
        EXPECT_EQ(d.line()[col::rabat], Decimal(10));
    });

    // Undo: the lines and the article's prices and stock as stored.
    w->run(Op::Save);
    w->run(Op::Uredi);
    w->lineGrid().setFocus();
    w->lineGrid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    EXPECT_EQ(held("T1"), Decimal(102));
    w->run(Op::Undo);
    EXPECT_EQ(w->lines().count(), 2);
    EXPECT_EQ(stock("T1"), Decimal(42));
    EXPECT_EQ(w->article()[col::sta_ar], Decimal(42));
}

// A note attached to an invoice, written off or posted refuses Uredi, each with its own words;
// an invoice that takes the note while it is being edited stops its Save.
TEST_F(DeliveryNotes, LockedNotesRefuseEditing) {
    open();
    newNote();
    sell(QStringLiteral("T1"), QStringLiteral("1"));
    w->run(Op::Save);
    struct Case {
        const char *set, *message;
    } cases[] = {{"odpisan = 1", "Dobavnica je že odpisana. Ne moreš je spremeniti"},
                 {"knjizen = 1", "Dobavnica je že knjižena. Ne moreš je spremeniti"},
                 {"sif_ra = 7", "Dobavnica je že zaračunana. Ne moreš je spremeniti"}};
    for (const Case& k : cases) {
        c->exec(QStringLiteral("UPDATE dobapart SET odpisan = 0, knjizen = 0, sif_ra = 0, %1")
                    .arg(QLatin1String(k.set))
                    .toStdString());
        w->run(Op::First);
        prompts.expect(QString::fromUtf8(k.message), Answer::Ok, "Napaka");
        w->run(Op::Uredi);
        EXPECT_FALSE(w->editing()) << k.set;
    }
    c->exec("UPDATE dobapart SET odpisan = 0, knjizen = 0, sif_ra = 0");
    w->run(Op::First);
    w->run(Op::Uredi);
    ASSERT_TRUE(w->editing());
    sell(QStringLiteral("T1"), QStringLiteral("1"));
    c->exec("UPDATE dobapart SET sif_ra = 7");
    prompts.expect("Dobavnica št. 1: podatek sif_ra je medtem spremenila druga postaja. Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(stock("T1"), Decimal(99));
}

// Two stations selling one article: both sales count.
// A note that another window saved or deleted meanwhile: Uredi starts from it as it is stored
// now, so that Save refuses nothing this window did not change, or refuses a note that is gone.
TEST_F(DeliveryNotes, EditingStartsFromTheNoteAsStoredNow) {
    open();
    newNote();
    sell("T1", "2");
    w->run(Op::Save);
    auto other = testing::opened<Doba>(*station);
    w->run(Op::Uredi);
    sell("T1", "1");
    w->run(Op::Save);
    ASSERT_FALSE(w->editing());
    other->run(Op::Uredi);
    EXPECT_EQ(other->lines().count(), 2);
    other->run(Op::Save);
    EXPECT_FALSE(other->editing());

    c->exec("DELETE FROM dobapart WHERE sif_dok = 1");
    prompts.expect("Dokument je medtem zbrisala druga postaja", Answer::Ok);
    other->run(Op::Uredi);
    EXPECT_FALSE(other->editing());
    EXPECT_TRUE(prompts.done());
}

// A refused Save names the note by its number and the line by its article, not by record numbers.
TEST_F(DeliveryNotes, AConflictIsSaidByTheNotesNumberAndTheLinesArticle) {
    open();
    newNote();
    sell(QStringLiteral("T1"), QStringLiteral("2"));
    w->run(Op::Save);
    w->run(Op::Uredi);
    w->lineGrid().setFocus();
    w->lineGrid().selectRow(0);
    prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
    w->button(QStringLiteral("Briši")).click();
    c->exec("UPDATE dobaarti SET rabat = 5"); // another station, meanwhile
    prompts.expect("Dobavnica št. 1, vrstica artikla T1: podatek rabat je medtem spremenila druga postaja. "
                   "Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_TRUE(prompts.done());
}

TEST_F(DeliveryNotes, TwoStationsSellingOneArticleLoseNoStock) {
    open();
    auto other = std::make_unique<Doba>(*station);
    other->show();
    newNote();
    sell(QStringLiteral("T1"), QStringLiteral("3"));
    std::swap(w, other);
    newNote();
    sell(QStringLiteral("T1"), QStringLiteral("4"));
    w->run(Op::Save);
    std::swap(w, other);
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stock("T1"), Decimal(93));
}

// The same line deleted in the note at two stations: the second Save is refused, and the stock the
// line took is given back once.
TEST_F(DeliveryNotes, ALineDeletedAtTwoStationsGivesItsStockBackOnce) {
    open();
    newNote();
    sell("T1", "2");
    sell("3830000000017", "1");
    w->run(Op::Save);
    ASSERT_EQ(stock("T1"), Decimal(98));
    auto other = testing::opened<Doba>(*station);
    for (Doba* at : {w.get(), other.get()}) {
        QApplication::setActiveWindow(at);
        at->run(Op::Uredi);
        at->lineGrid().selectRow(0);
        prompts.expect("Res želiš zbrisati ?", Answer::Yes, "Brisanje");
        at->button(QStringLiteral("Briši")).click();
        EXPECT_EQ(at->lines().count(), 1);
    }
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(stock("T1"), Decimal(100));
    prompts.expect("Dobavnica št. 1, vrstica artikla T1: zapisa ni več, zbrisala ga je druga postaja. "
                   "Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    other->run(Op::Save);
    EXPECT_TRUE(other->editing());
    EXPECT_EQ(stock("T1"), Decimal(100));
    EXPECT_TRUE(prompts.done());
}

// A scanner types a code and Enter with no pause, and the clerk goes on at once: every key goes
// where it was meant, through the opening and closing of the line window.
TEST_F(DeliveryNotes, CodesScannedOneAfterAnotherLoseNoKey) {
    open();
    newNote();
    w->button(QStringLiteral("Dodaj")).setFocus();
    testing::TypeAhead keys;
    for (const char* code : {"3830000000017", "3830000000024", "3830000000017"}) {
        keys.key(Qt::Key_Space, QStringLiteral(" ")); // "Dodaj"
        keys.text(QString::fromLatin1(code));
        keys.enter();
        keys.enter(); // the name
        keys.text(QStringLiteral("7"));
        for (int i = 0; i < 5; ++i) // quantity, price, discount, VAT, "Zapiši"
            keys.enter();
    }
    // A line window that the keys leave open would hold the test: it is closed, and that fails.
    QTimer watchdog;
    QString stuck;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (!keys.done()) return;
        if (QWidget* m = QApplication::activeModalWidget()) {
            stuck = m->focusWidget() ? m->focusWidget()->objectName() : QStringLiteral("?");
            static_cast<QDialog*>(m)->reject();
        }
    });
    watchdog.start(200);
    keys.drain();
    EXPECT_EQ(stuck, QString());
    EXPECT_EQ(keys.lost(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QStringList got;
    w->lines().forEach([&](const store::Row& r) {
        got << r[col::sif_ar] + ' ' + QString::fromStdString(r[col::kolicina].toString());
    });
    EXPECT_EQ(got.join(QStringLiteral(", ")), "3830000000017 7, 3830000000024 7, 3830000000017 7");
}

// A note begun at one station while another turns the year over: its Save writes nothing into the
// new year and says why, and what was typed stays to be seen. New in the new year passes over a
// number that a note of the new year has already, and shows none of that note's lines.
TEST_F(DeliveryNotes, ANoteBegunBeforeTheYearTransferIsNotSavedIntoTheNewYear) {
    c->exec("UPDATE stev SET sif_dok = 4 WHERE sif_tip = 'DOBA'");
    open();
    newNote();
    EXPECT_EQ(w->windowTitle(), "Dobavnica št. 5");
    sell(QStringLiteral("T1"), QStringLiteral("3"));

    auto other = installation->connect(data());
    books::Station second(*installation, data(), *other, prompts);
    books::transfers::YearTransfer(second).run();
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'DOBA'"), "0");

    prompts.expect("Dokument je bil začet pred prenosom v novo leto, zato ga ni mogoče shraniti. "
                   "Nič ni shranjeno.",
                   Answer::Ok, "Napaka");
    w->run(Op::Save);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(one("SELECT count(*) FROM dobapart"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM dobaarti"), "0");
    EXPECT_EQ(stock("T1"), Decimal(100));
    EXPECT_EQ(field<QLineEdit>("sif_pp")->text().trimmed(), "K1");
    EXPECT_EQ(w->lines().count(), 1);
    EXPECT_EQ(w->windowTitle(), "Dobavnica št. 5");
    ASSERT_TRUE(w->enabled(Op::Undo)) << "the only way on";
    w->run(Op::Undo);
    EXPECT_FALSE(w->editing());

    // A note of the new year numbered 1 already, written as an older version saved it.
    c->exec("INSERT INTO dobapart (sif_dok, sif_pp) VALUES (1, 'K1')");
    c->exec("INSERT INTO dobaarti (sif_dok, sif_ar, kolicina) VALUES (1, 'T1', 7000)");
    newNote();
    EXPECT_EQ(w->windowTitle(), "Dobavnica št. 2");
    EXPECT_EQ(w->lines().count(), 0);
    sell(QStringLiteral("T1"), QStringLiteral("2"));
    w->run(Op::Save);
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(one("SELECT group_concat(sif_dok || ':' || kolicina, ' ') FROM "
                  "(SELECT * FROM dobaarti ORDER BY sif_dok)"),
              "1:7000 2:2000");
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows::sales
