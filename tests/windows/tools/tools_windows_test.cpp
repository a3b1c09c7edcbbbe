// The tools' windows, driven by keys over a fresh installation.
#include "../../books/console/firm.h"
#include "books/numbers.h"
#include "dbf/record.h"
#include "dbf/table.h"
#include "store/sqlite_table.h"
#include "store/table_lock.h"
#include "ui/mover.h"
#include "windows/tools/orinde.h"
#include "windows/tools/ornastav.h"
#include "windows/tools/orodpis.h"
#include "windows/tools/orrest.h"
#include "windows/tools/orshra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace zop::books::test {
namespace {

using namespace windows::tools;

// Space clicks a focused push button as a clerk would. A failed ASSERT_TRUE leaves this helper but
// not the calling test, so a misspelt name is reported here without a null button being used, and
// the test runs on.
void press(QWidget& w, const char* name) {
    QPushButton* b = w.findChild<QPushButton*>(name);
    ASSERT_TRUE(b) << name;
    QTest::keyClick(b, Qt::Key_Space);
}

// Pictures are taken when ZOP_SHOTS is set, and its value must name an existing folder, because
// the result of save is not looked at.
void shot(QWidget& w, const char* name) {
    if (qEnvironmentVariableIsSet("ZOP_SHOTS"))
        w.grab().save(qEnvironmentVariable("ZOP_SHOTS") + '/' + name + ".png");
}

using ToolWindowsTest = FirmTest;

TEST_F(ToolWindowsTest, TheNumberOfDeliveryNotesSetByKeysGivesTheNextOne) {
    {
        Ornastav w(*station);
        w.show();
        w.types().setFocus();
        const int doba = w.types().findText("DOBA");
        ASSERT_GE(doba, 0);
        // Steps down with the arrow key until the row of DOBA is current, so the list is walked as
        // by a clerk and the test does not depend on how many types stand before it.
        while (w.types().currentIndex() < doba)
            QTest::keyClick(&w.types(), Qt::Key_Down);
        EXPECT_EQ(w.number().text(), "0");
        w.number().setFocus();
        // The field already holds "0"; with the text selected, the typed 100 replaces it instead
        // of being joined to it.
        w.number().selectAll();
        QTest::keyClicks(&w.number(), "100");
        QTest::keyClick(&w.types(), Qt::Key_Down); // to the next type and back: the edit stays
        // This "0" belongs to the type below DOBA. The field follows the current type, while the
        // 100 typed for DOBA is kept aside and comes back on the way up.
        EXPECT_EQ(w.number().text(), "0");
        QTest::keyClick(&w.types(), Qt::Key_Up);
        EXPECT_EQ(w.number().text(), "100");
        shot(w, "ornastav");
        press(w, "zapisi");
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // The counter holds the last number given, not the next one: 100 was written, so the next note
    // gets 101.
    EXPECT_EQ(takeNumber(*c, "DOBA"), 101);
    {
        Ornastav w(*station);
        w.show();
        w.types().setCurrentIndex(w.types().findText("PRED"));
        w.number().setFocus();
        QTest::keyClicks(&w.number(), "5");
        press(w, "prekini");
    }
    // The 5 typed before "prekini" was never written, so the counter of PRED still stands at its
    // first value. The later steps count on this 0.
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PRED'"), "0");
    {
        // A note with number 150 now exists while the counter is at 101. Setting 120 would lead
        // the numbering up to a number in use, so it is refused; 150 itself is accepted further
        // down, as the next one is then 151.
        c->exec("INSERT INTO dobapart (sif_dok) VALUES (150)");
        Ornastav w(*station);
        w.show();
        w.types().setCurrentIndex(w.types().findText("DOBA"));
        w.number().setFocus();
        w.number().selectAll();
        QTest::keyClicks(&w.number(), "120");
        prompts.expect("DOBA: številka 150 je že v rabi", Answer::Ok, "Napaka");
        press(w, "zapisi");
        EXPECT_TRUE(w.isVisible()) << "the edit stays for the clerk to mend";
        EXPECT_EQ(w.number().text(), "120");

        // Another station takes a proforma number meanwhile: said, and shown for the clerk to see.
        takeNumber(*c, "PRED");
        // The window has stayed open with its refused edit, so the clerk corrects 120 to 150 here
        // and goes on to a second type before saving both together.
        w.number().selectAll();
        QTest::keyClicks(&w.number(), "150");
        w.types().setCurrentIndex(w.types().findText("PRED"));
        w.number().selectAll();
        QTest::keyClicks(&w.number(), "7");
        // The window read 0 for PRED when it opened, and takeNumber has since raised it to 1.
        // Saving compares the two and refuses, so that a number given meanwhile is not overwritten
        // unseen.
        prompts.expect("PRED: druga postaja je medtem dala številko 1", Answer::Ok, "Napaka");
        press(w, "zapisi");
        EXPECT_EQ(w.number().text(), "7") << "the clerk's number stays";
        w.types().setCurrentIndex(w.types().findText("DOBA"));
        // The refusal over PRED leaves the edit of the other type in place too, so the next press
        // writes 7 and 150 together.
        EXPECT_EQ(w.number().text(), "150");
        press(w, "zapisi");
        EXPECT_EQ(w.result(), QDialog::Accepted) << "the second try finds nothing raised";
    }
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'PRED'"), "7");
    EXPECT_EQ(one("SELECT sif_dok FROM stev WHERE sif_tip = 'DOBA'"), "150");
}

TEST_F(ToolWindowsTest, ReindexingAsksAboutATableInUseAndCloses) {
    // Stands for another station with the table open. The lock is held to the end of the test, so
    // the reindexing cannot have dobapart to itself.
    store::TableLock other(c->file("main"), "dobapart");
    ASSERT_TRUE(other.tryUse(store::Use::Shared));
    // The two rows get rowids 1 and 2 in an empty table, and the delete leaves the one at 2.
    // Finding rowid 1 at the end shows that teme was packed, although dobapart was passed over
    // with Ignore.
    c->exec("INSERT INTO teme (sif_dok) VALUES (1), (2)");
    c->exec("DELETE FROM teme WHERE sif_dok = 1");
    Orinde w(*station);
    w.show();
    shot(w, "orinde");
    prompts.expect("Zapri vsa okna, nato lahko nadaljuješ", Answer::Ok, "Napaka!");
    prompts.expect("Zapri vsa okna in poskusi znova.", Answer::Ignore, "Napaka pri odpiranju dobapart");
    press(w, "indeksiranje");
    EXPECT_FALSE(w.isVisible());
    // The last prompt is the one about dobapart. Its default is Abort, so a hasty Enter does not
    // skip a table.
    EXPECT_EQ(prompts.last().buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(prompts.last().defaultAnswer, Answer::Abort);
    EXPECT_EQ(one("SELECT min(rowid) FROM teme"), "1");
}

TEST_F(ToolWindowsTest, WriteOffOfTheChosenNote) {
    c->exec("INSERT INTO dobapart (sif_dok) VALUES (4), (9)");
    c->exec("INSERT INTO dobaarti (sif_dok, sif_ar) VALUES (4, 'A1'), (9, 'A1')");
    Orodpis w(*station);
    w.show();
    QListWidget& source = w.mover().lstSource();
    ASSERT_EQ(source.count(), 2);
    // Numbers are padded on the left to a fixed width, so they line up in the list; the expected
    // text must carry the same blanks.
    EXPECT_EQ(source.item(1)->text(), "         9");
    source.setFocus();
    // Home puts the current row at 0 whatever it was, and one Down reaches row 1, which is note 9.
    QTest::keyClick(&source, Qt::Key_Home);
    QTest::keyClick(&source, Qt::Key_Down);
    QTest::keyClick(&w.mover().button(">"), Qt::Key_Space);
    shot(w, "orodpis");
    press(w, "odpisi");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The query joins the numbers of all notes written off, so "9" also proves that note 4 was
    // left alone.
    EXPECT_EQ(one("SELECT group_concat(sif_dok) FROM dobapart WHERE odpisan = 1"), "9");
}

TEST_F(ToolWindowsTest, ABackupGoesIntoTheTypedFolderUnderTheDay) {
    // The archive takes its name from the station's day. With the clock held at 29 December 2026
    // the name is bound to be 20261229.zip.
    station->setClock([] { return QDate(2026, 12, 29); });
    QDir(dir.path()).mkpath("shr");
    Orshra w(*station);
    w.show();
    EXPECT_FALSE(w.archiver().text().isEmpty()) << "set-up put its archiver there";
    w.target().setFocus();
    QTest::keyClicks(&w.target(), dir.path() + "/shr/");
    shot(w, "orshra");
    prompts.expect("Podatki so shranjeni", Answer::Ok, "Shranjevanje");
    press(w, "shrani");
    EXPECT_TRUE(QFile::exists(dir.path() + "/shr/20261229.zip"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ToolWindowsTest, RestoreWithOnlyThePartnersTicked) {
    Orrest w(*station);
    w.show();
    EXPECT_FALSE(w.box(0).isEnabled()) << "no ledger table Obdo in this installation";
    EXPECT_TRUE(w.box(1).isChecked());
    shot(w, "orrest");
    // An empty answer stands for a folder dialog given up. The window then asks for a folder and
    // stays open, so the same window serves for the real restore below.
    prompts.expectDialog(Prompt::Folder, {});
    prompts.expect("Izberi mapo", Answer::Ok, "Stop");
    press(w, "restavriraj");
    EXPECT_TRUE(w.isVisible());

    // Part.MP: the partners' columns, one partner.
    const QString folder = dir.path() + "/mp";
    QDir().mkpath(folder);
    // The columns of the file are taken from the layout of the table it is restored into, so the
    // test keeps in step when that layout changes.
    store::SqliteTable partners(*c, "sifranti", "part");
    QList<dbf::FieldSpec> fields;
    for (const store::Column& col : partners.layout()->columns()) {
        // In a dBASE file a date takes 8 characters, a logical 1 and a memo reference 10; the
        // other kinds keep the width of their column.
        const int width = col.kind == Kind::Date      ? 8
                          : col.kind == Kind::Logical ? 1
                          : col.kind == Kind::Memo    ? 10
                                                      : col.width;
        // Field names in a dBASE file hold at most 10 characters, hence left(10). The type letter
        // is picked by the value of Kind, so its enumerators must stay in the order character,
        // number, date, logical, memo.
        fields << dbf::FieldSpec{col.name.left(10), "CNDLM"[int(col.kind)], width, col.decimals};
    }
    {
        // The inner block ends the life of the table object, and so closes the file, before the
        // window opens it for the restore.
        dbf::Table mp = dbf::Table::create(folder + "/Part.MP", fields);
        dbf::Record r = mp.blank();
        r.set(u"sif_pp", QString("K9"));
        r.set(u"naz_pp", QString("Kmetija Žabnik"));
        mp.append(r);
    }
    // A row outside the partners' table: that it is still counted at the end shows that unticked
    // boxes leave their tables alone.
    c->exec("INSERT INTO jt.promsa (zap_st) VALUES (3)");
    // Space toggles a box, so those already unticked must be passed over or they would be switched
    // on. Box 1, the partners, keeps its tick.
    for (int i = 0; i < 8; ++i)
        if (i != 1 && w.box(i).isChecked()) {
            w.box(i).setFocus();
            QTest::keyClick(&w.box(i), Qt::Key_Space);
        }
    prompts.expectDialog(Prompt::Folder, folder);
    press(w, "restavriraj");
    EXPECT_FALSE(w.isVisible());
    // Every row of the table goes into the joined text, so this also shows that no partner other
    // than the one in the file is there.
    EXPECT_EQ(one("SELECT group_concat(sif_pp || ' ' || naz_pp) FROM sifranti.part"), "K9 Kmetija Žabnik");
    EXPECT_EQ(one("SELECT count(*) FROM jt.promsa"), "1");
}

} // namespace
} // namespace zop::books::test
