// The base window and its bound fields, driven by keys as a clerk drives them.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/installation.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"
#include "support/expected_prompts.h"
#include "support/keys.h"
#include "ui/boxes.h"
#include "ui/form.h"
#include "ui/style.h"

#include <QAction>
#include <QFocusFrame>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace zop::ui {
namespace {

using store::test::StoreTest;
namespace col = zop::col;

// A receipt header with three fields and a button, as small as a window gets.
class HeaderWindow : public ZopForm {
public:
    HeaderWindow(books::Station& s)
        : ZopForm(s, QStringLiteral("test")) {
        header = &workspace().open(tables::prevpart).orderBy(QStringLiteral("sif_dok"));
        setActiveTable(*header);
        auto* layout = new QVBoxLayout(this);
        invoice = &field<TextBox>(Binding::column(*header, col::stev_racu));
        invoice->upperCase();
        total = &field<NumberBox>(Binding::column(*header, col::znesek));
        date = &field<DateBox>(Binding::column(*header, col::datum_dok));
        button = new QPushButton(QStringLiteral("Dodaj"));
        copies = new QSpinBox;
        for (QWidget* w :
             {static_cast<QWidget*>(invoice), static_cast<QWidget*>(total), static_cast<QWidget*>(date),
              static_cast<QWidget*>(button), static_cast<QWidget*>(copies)})
            layout->addWidget(w);
        header->first();
        refresh();
        enatoolbar();
    }
    void uredi() override { distoolbar(); }
    bool save() override {
        bool ok = bool(workspace().save());
        if (ok) enatoolbar();
        return ok;
    }

    store::Cursor* header;
    TextBox* invoice;
    NumberBox* total;
    DateBox* date;
    QPushButton* button;
    QSpinBox* copies; // a spinner: neither state switches it
};

void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

class FormTest : public StoreTest {
protected:
    void SetUp() override {
        c = station();
        store::createTable(*c, "main", tables::prevpart);
        store::SqliteTable t(*c, tables::prevpart);
        for (int n : {1, 2}) {
            store::Row r = t.blank(QDate(2026, 3, 2));
            r.set(col::sif_dok, Decimal(n));
            t.insert(r);
        }
        installation = std::make_unique<store::Installation>(dir.path());
        st = std::make_unique<books::Station>(*installation, dir.path(), *c, prompts);
    }
    void logIn(int level) { st->logIn({QStringLiteral("1"), QStringLiteral("Test"), level}); }

    std::unique_ptr<store::Connection> c;
    std::unique_ptr<store::Installation> installation;
    testing::ExpectedPrompts prompts;
    std::unique_ptr<books::Station> st;
};

TEST_F(FormTest, BrowseAndEditStatesSwitchControlsAndButtons) {
    struct Case {
        int level;
        bool deleteInBrowse;
    } cases[] = {{1, false}, {3, true}, {5, false}};
    for (auto [level, deletes] : cases) {
        logIn(level);
        HeaderWindow w(*st);
        showActive(w);
        EXPECT_FALSE(w.invoice->isEnabled());
        EXPECT_FALSE(w.button->isEnabled());
        EXPECT_TRUE(w.copies->findChild<QLineEdit*>()->isEnabled());
        EXPECT_TRUE(w.enabled(Op::Next));
        EXPECT_FALSE(w.enabled(Op::Save));
        EXPECT_EQ(w.enabled(Op::Delete), deletes) << level;
        w.run(Op::Uredi);
        EXPECT_TRUE(w.editing());
        EXPECT_TRUE(w.invoice->isEnabled());
        EXPECT_TRUE(w.button->isEnabled());
        EXPECT_TRUE(w.enabled(Op::Save));
        EXPECT_FALSE(w.enabled(Op::Next));
        EXPECT_FALSE(w.enabled(Op::Delete));
        EXPECT_FALSE(w.close()); // the edit state keeps the window open
        w.run(Op::Save);
        EXPECT_FALSE(w.editing());
        EXPECT_TRUE(w.close());
    }
}

TEST_F(FormTest, EnterLeavesAFieldAndStoresWhatWasTyped) {
    logIn(2);
    HeaderWindow w(*st);
    showActive(w);
    w.run(Op::Uredi);
    w.invoice->setFocus();
    testing::type(w.invoice, QStringLiteral("r-2026/č"));
    EXPECT_EQ(w.invoice->text(), QStringLiteral("R-2026/Č")); // capitals as typed
    QTest::keyClick(w.invoice, Qt::Key_Return);
    EXPECT_TRUE(w.total->hasFocus());
    testing::type(w.total, QStringLiteral("1.234,5"));
    QTest::keyClick(w.total, Qt::Key_Return);
    EXPECT_EQ(w.total->text(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(w.date->hasFocus());
    testing::type(w.date, QStringLiteral("2.3.2026"));
    QTest::keyClick(w.date, Qt::Key_Tab);
    EXPECT_EQ((*w.header)[col::stev_racu], QStringLiteral("R-2026/Č"));
    EXPECT_EQ((*w.header)[col::znesek], Decimal::mustParse("1234.50"));
    EXPECT_EQ((*w.header)[col::datum_dok], QDate(2026, 3, 2));
    w.run(Op::Save);
    EXPECT_EQ(store::SqliteTable(*c, tables::prevpart).read(1)->operator[](col::znesek),
              Decimal::mustParse("1234.5"));
}

TEST_F(FormTest, WhatCannotBeReadOrARefusingRuleKeepsTheFocus) {
    logIn(2);
    HeaderWindow w(*st);
    showActive(w);
    w.run(Op::Uredi);
    int asked = 0;
    w.total->onLeave([&] { return ++asked > 1; }); // refuses once
    w.date->setFocus();
    testing::type(w.date, QStringLiteral("31.2.2026"));
    prompts.expect("Datum 31.2.2026 ne obstaja", Answer::Ok, "Napaka"); // the clerk is told why
    QTest::keyClick(w.date, Qt::Key_Return);
    EXPECT_TRUE(w.date->hasFocus());
    w.date->clear();
    QTest::keyClick(w.date, Qt::Key_Return); // empty is the empty date
    EXPECT_FALSE(w.date->hasFocus());
    w.total->setFocus();
    testing::type(w.total, QStringLiteral("12x"));
    EXPECT_EQ(w.total->text(), QStringLiteral("12")); // letters are not taken at all
    QTest::keyClick(w.total, Qt::Key_Return);
    EXPECT_TRUE(w.total->hasFocus());
    QTest::keyClick(w.total, Qt::Key_Return);
    EXPECT_FALSE(w.total->hasFocus());
    // A number wider than its mask is refused as well.
    w.total->mask(QStringLiteral("99.99"));
    w.total->setFocus();
    w.total->selectAll();
    testing::type(w.total, QStringLiteral("123"));
    prompts.expect("Število 123 je preveliko; največ je 99,99", Answer::Ok, "Napaka");
    QTest::keyClick(w.total, Qt::Key_Return);
    EXPECT_TRUE(w.total->hasFocus());
    EXPECT_TRUE(prompts.done());
}

// Qt's line edit under X11 takes Ctrl+U as "empty the line": in a window whose Ctrl+U undoes, the
// window's key wins, and a key the window offers nowhere just now leaves the field as it was.
TEST_F(FormTest, TheWindowsKeysWinOverAFieldsOwnEditingKeys) {
    logIn(2);
    QMainWindow main;
    auto* w = new HeaderWindow(*st);
    main.setCentralWidget(w);
    auto* undo = main.addAction(QStringLiteral("Razveljavi vnos"));
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    int undone = 0;
    QObject::connect(undo, &QAction::triggered, [&] { ++undone; });
    showActive(main);
    w->run(Op::Uredi);
    const QString stored = (*w->header)[col::datum_dok].toString();
    for (bool offered : {true, false}) {
        undo->setEnabled(offered);
        for (QLineEdit* field : {static_cast<QLineEdit*>(w->invoice), static_cast<QLineEdit*>(w->date)}) {
            field->setFocus();
            field->setText(QStringLiteral("2.3.2026"));
            field->setCursorPosition(3);
            const int before = undone;
            QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
            EXPECT_EQ(undone, before + (offered ? 1 : 0)) << field->objectName().toStdString();
            EXPECT_EQ(field->text(), QStringLiteral("2.3.2026"))
                << field->objectName().toStdString() << offered;
            EXPECT_TRUE(field->hasFocus());
        }
    }
    EXPECT_EQ((*w->header)[col::datum_dok].toString(), stored);
    // Undo throws away a date that cannot be read without asking about it first.
    undo->setEnabled(true);
    QObject::connect(undo, &QAction::triggered, w, [w] { w->run(Op::Undo); });
    w->date->setFocus();
    w->date->setText(QStringLiteral("9"));
    QTest::keyClick(w->date, Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(prompts.done());
    // The field's own editing keys stay its own.
    w->invoice->setFocus();
    w->invoice->selectAll();
    QTest::keyClick(w->invoice, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(w->invoice->text().isEmpty());
    QTest::keyClick(w->invoice, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->invoice->text(), QStringLiteral("2.3.2026"));
}

TEST_F(FormTest, GoToCountsTheDeletedRowsAndReachesARowByItsNumber) {
    // Record numbers 1 to 4 hold documents 4, 3, 2, 1 (the two of the fixture were 1 and 2); 1 is
    // deleted, so three rows are left and the highest number is 4.
    store::SqliteTable t(*c, tables::prevpart);
    for (int n : {1, 2}) {
        store::Row r = *t.read(n);
        r.set(col::sif_dok, Decimal(5 - n));
        t.update(r);
    }
    for (int n : {2, 1}) {
        store::Row r = t.blank(QDate(2026, 3, 2));
        r.set(col::sif_dok, Decimal(n));
        t.insert(r);
    }
    ASSERT_TRUE(t.remove(1));
    logIn(2);
    HeaderWindow w(*st);
    showActive(w);
    struct Case {
        int typed;
        int document; // where the window stands after "Skoči"
    } cases[] = {
        {3, 2}, // below the count with the deleted row: that record, whatever the order
        {4, 3}, // the count itself: the last row in the order (by document number)
        {9, 3},
    };
    for (const Case& k : cases) {
        QTimer::singleShot(0, [&] {
            auto* number = QApplication::activeModalWidget()->findChild<QSpinBox*>(QStringLiteral("recno"));
            number->setValue(k.typed);
            QTest::keyClick(number, Qt::Key_Return);
        });
        w.run(Op::GoTo);
        EXPECT_EQ((*w.header)[col::sif_dok], Decimal(k.document)) << k.typed;
    }
}

TEST_F(FormTest, DeleteAsksAndWritesAtOnce) {
    logIn(3);
    HeaderWindow w(*st);
    showActive(w);
    w.run(Op::Uredi);
    w.run(Op::Save); // a level-3 user gets Delete after the first Save or Undo
    ASSERT_TRUE(w.enabled(Op::Delete));
    prompts.expect(QStringLiteral("Ali res želiš brisati zapis?"), Answer::No, QStringLiteral("Brisanje"));
    w.run(Op::Delete);
    EXPECT_EQ(store::SqliteTable(*c, tables::prevpart).count(), 2);
    prompts.expect(QStringLiteral("Ali res želiš brisati zapis?"), Answer::Yes, QStringLiteral("Brisanje"));
    w.run(Op::Delete);
    EXPECT_EQ(store::SqliteTable(*c, tables::prevpart).count(), 1);
    EXPECT_EQ((*w.header)[col::sif_dok], Decimal(2));
    EXPECT_EQ(prompts.last().defaultAnswer, Answer::No);
}

TEST_F(FormTest, TheFieldWithTheKeyboardFocusIsFramedWhereverTabTakesIt) {
    applyHouseStyle(*qApp);
    logIn(2);
    HeaderWindow w(*st);
    showActive(w);
    w.run(Op::Uredi);
    auto frameAround = [&](QWidget* field) {
        QApplication::processEvents();
        for (QFocusFrame* f : w.findChildren<QFocusFrame*>())
            if (f->isVisible() && f->widget() == field &&
                f->geometry().contains(
                    QRect(field->mapTo(f->parentWidget(), QPoint()), field->size()).adjusted(-1, -1, 1, 1)))
                return true;
        return false;
    };
    w.invoice->setFocus();
    EXPECT_TRUE(frameAround(w.invoice));
    QTest::keyClick(w.invoice, Qt::Key_Tab);
    ASSERT_TRUE(w.total->hasFocus());
    EXPECT_TRUE(frameAround(w.total));
    EXPECT_FALSE(frameAround(w.invoice));
    w.button->setFocus();
    EXPECT_TRUE(frameAround(w.button));
    w.run(Op::Save); // every field off: the window itself holds the focus, and nothing is framed
    w.setFocus();
    QApplication::processEvents();
    for (QFocusFrame* f : w.findChildren<QFocusFrame*>())
        EXPECT_FALSE(f->isVisible());
}

} // namespace
} // namespace zop::ui
