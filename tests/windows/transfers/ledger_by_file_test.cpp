// The ledger hand-over by file and the work-order hand-overs, driven by keys: the pickers, the
// dialog that takes the transfer files on, and the question whether that worked.
#include "../../books/transfers/invoices.h"
#include "books/transfers/ledger_by_file.h"
#include "store/dbf_table.h"
#include "ui/mover.h"
#include "windows/transfers/ledger_by_file.h"
#include "windows/transfers/work_orders.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zop::books::test {
namespace {

using namespace windows::transfers;

// The row counts from 0 in the source list as it stands now. A chosen entry leaves that list, so
// callers taking several go from the bottom up, which keeps the rows above in place.
void choose(TransferPicker& p, int row) {
    QListWidget& source = p.mover().lstSource();
    source.setFocus();
    QTest::keyClick(&source, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(&source, Qt::Key_Down);
    QTest::keyClick(&p.mover().button(">"), Qt::Key_Space);
}

// The button is not checked for null, so the name must be that of an existing button.
void press(QWidget& w, const char* name) {
    QTest::keyClick(w.findChild<QPushButton*>(name), Qt::Key_Space);
}

// Runs `steps` on the dialog of the take-on once it is the modal window, as the clerk meets it.
void whenTakeOnShows(const std::function<void(Prenos_jtda&)>& steps, bool& ran) {
    // Must be called before the key that opens the dialog, because that key press does not return
    // until the dialog closes. The timer lives on the heap, since it has to outlast this function
    // and fire inside the dialog's own event loop.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, steps, &ran] {
        // The cast gives null both when no modal window is up and when it is another dialog, and
        // the timer then tries again 5 ms later.
        auto* d = dynamic_cast<Prenos_jtda*>(QApplication::activeModalWidget());
        if (!d) return;
        // Stopped before the steps run: they handle events themselves, and a further tick would
        // start them a second time on the same dialog.
        poll->stop();
        // The timer is still delivering its signal, so it may not be deleted on the spot;
        // deleteLater leaves that to the event loop.
        poll->deleteLater();
        // Tells the test that the dialog was met at all. Without it, checks inside the steps that
        // never ran would pass unnoticed. The variable is held by reference and must outlive the
        // timer.
        ran = true;
        steps(*d);
    });
    poll->start();
}

class ByFileWindows : public InvoiceTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so that whatever looks up the data folder from then on finds
        // it under the test's own temporary directory, where outbox points as well.
        qputenv("XDG_DATA_HOME", (dir.path() + "/home").toLocal8Bit());
        InvoiceTest::SetUp();
        // The numbers are out of order on purpose, to show that lists and files are sorted. Each
        // invoice has its own number as its amount, so 12 appears as 12.00 and rows are easy to
        // trace.
        for (int n : {12, 5, 7, 9})
            invoice(n, "K1", "", {{{"S", "1", QByteArray::number(n).constData(), "0", "BREZ", "0"}}});
        // Invoice 7 counts as handed over already, so the picker offers 5, 9 and 12.
        c->exec("UPDATE racu SET prenos_jt = 1 WHERE sif_dok = 7");
        outbox = dir.path() + "/home/zop/odhodno";
    }
    // The environment belongs to the whole process, and later tests must not inherit this folder.
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }
    // Gives each record as one text with its fields joined by a bar, such as "5|R 5|5.00|0.00".
    std::vector<QString> sent(const QString& folder, const char* file) {
        store::DbfTable t(QDir(folder).filePath(file));
        return rows(t, {"veznidok", "sif_nal", "debet", "kredit"});
    }
    QString outbox;
};

TEST_F(ByFileWindows, NoKeepsTheFilesForTheNextBatchYesRemovesThem) {
    Orknjigajtd picker(*station);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), "Prenos v glavno knjigo");
    press(picker, "prenos"); // nothing chosen: still open
    EXPECT_TRUE(picker.isVisible());
    // Of the rows 5, 9, 12 the last is taken first; row 0 is still 5 afterwards, and 9 stays
    // behind for the next batch.
    choose(picker, 2); // 12, then 5
    choose(picker, 0);
    bool ran = false;
    // Prepared before "prenos" is pressed, since the dialog holds up that key press until the
    // steps close it.
    whenTakeOnShows(
        [&](Prenos_jtda& d) {
            EXPECT_EQ(d.windowTitle(), "Prenos v Glavno knjigo");
            if (qEnvironmentVariableIsSet("ZOP_SHOTS"))
                d.grab().save(qEnvironmentVariable("ZOP_SHOTS") + "/prenos_jtda.png");
            d.reject(); // the close box: neither copied nor sent
        },
        ran);
    // The question follows even a dialog that was closed without copying or sending. After No the
    // files stay and the clerk is told where they are.
    prompts.expect("Je prenos uspel?", Answer::No, "Opozorilo");
    prompts.expect("Datoteki PRENOSSA in PRENOSJT se nahajata v mapi " + outbox, Answer::Ok, "Opozorilo");
    press(picker, "prenos");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(picker.isVisible());
    // Invoice 5 comes before 12 although 12 was chosen first: the batch is written in number
    // order.
    EXPECT_EQ(sent(outbox, "PRENOSSA.DBF"), (std::vector<QString>{"5|R 5|5.00|0.00", "12|R 12|12.00|0.00"}));

    // The next batch appends to them; "Shrani" without a folder is refused, then copies over
    // files of those names; Yes removes them from the outbox.
    const QString target = dir.path() + "/naprave/a";
    ASSERT_TRUE(QDir().mkpath(target));
    // A file of the same name with other content lies in the target, so the rows read at the end
    // prove that it was replaced and not appended to.
    QFile old(target + "/PRENOSJT.DBF");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("staro");
    old.close();
    Orknjigajtd next(*station);
    next.show();
    // Just 9 is left. Invoices 5 and 12 were marked when their rows were written, and answering No
    // did not take the marks back.
    EXPECT_EQ(next.mover().lstSource().count(), 1);
    choose(next, 0);
    ran = false;
    // The answers are used up in this order: the first "shrani" gets no folder and is refused with
    // the dialog still open, the second gets the target.
    prompts.expectDialog(Prompt::Folder, "");
    prompts.expect("Pot je obvezna", Answer::Ok, "Napaka");
    prompts.expectDialog(Prompt::Folder, target);
    whenTakeOnShows(
        [&](Prenos_jtda& d) {
            press(d, "shrani");
            EXPECT_TRUE(d.isVisible());
            press(d, "shrani");
            // The dialog starts in naprave/a, which exists by now, so the clerk can simply confirm
            // it.
            EXPECT_EQ(prompts.last().start, target);
            EXPECT_EQ(prompts.last().title, "Ciljni pogon");
            EXPECT_FALSE(d.isVisible());
        },
        ran);
    prompts.expect("Je prenos uspel?", Answer::Yes, "Opozorilo");
    press(next, "prenos");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(QFile::exists(outbox + "/PRENOSSA.DBF"));
    EXPECT_FALSE(QFile::exists(outbox + "/PRENOSJT.DBF"));
    // Two records from the batch answered with No and one from this batch.
    EXPECT_EQ(sent(target, "PRENOSSA.DBF").size(), 3u);
    // Each invoice gives a debit and a credit row of equal amount. R 9 comes last because it was
    // appended to the kept files, not sorted into them.
    EXPECT_EQ(sent(target, "PRENOSJT.DBF"),
              (std::vector<QString>{"0|R 5|5.00|0.00", "0|R 5|0.00|5.00", "0|R 12|12.00|0.00",
                                    "0|R 12|0.00|12.00", "0|R 9|9.00|0.00", "0|R 9|0.00|9.00"}));
    for (int n : {5, 9, 12})
        EXPECT_TRUE(marked(n, "prenos_jt"));
    EXPECT_TRUE(prompts.done());
}

TEST_F(ByFileWindows, PosljiMailsBothFilesOrSaysThereIsNoMailProgram) {
    QStringList attached;
    Orknjigajtd picker(*station);
    picker.show();
    choose(picker, 0);
    bool ran = false;
    // An empty answer plays a machine without a mail program, any text a mail that went out. The
    // dialog must survive the first for the second to be possible.
    prompts.expectDialog(Prompt::Mail, "");
    prompts.expect("Pošte ni bilo mogoče poslati", Answer::Ok, "Napaka");
    prompts.expectDialog(Prompt::Mail, "poslano");
    whenTakeOnShows(
        [&](Prenos_jtda& d) {
            press(d, "poslji");
            EXPECT_TRUE(d.isVisible()) << "without a mail program the files can still be saved";
            press(d, "poslji");
            const Prompt& mail = prompts.last();
            EXPECT_EQ(mail.title, "Prenos");
            EXPECT_EQ(mail.text, "Datoteko v prilogi shrani na disk ter jo uvozi v program. ");
            // Copied out of the prompt, because the question asked after the dialog becomes the
            // last prompt.
            attached = mail.attachments;
            EXPECT_FALSE(d.isVisible());
        },
        ran);
    prompts.expect("Je prenos uspel?", Answer::Yes, "Opozorilo");
    press(picker, "prenos");
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompts.done());
    // The mail program reads copies of its own, which outlive the Yes that removes the files;
    // the copies of the mail that found no mail program are gone.
    EXPECT_FALSE(QFile::exists(outbox + "/PRENOSSA.DBF"));
    const QStringList folders = QDir(outbox).entryList({"prenos-*"}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    const QString copies = outbox + '/' + folders.front();
    EXPECT_EQ(attached, (QStringList{copies + "/PRENOSSA.DBF", copies + "/PRENOSJT.DBF"}));
    EXPECT_EQ(sent(copies, "PRENOSSA.DBF"), std::vector<QString>{"5|R 5|5.00|0.00"});
    EXPECT_EQ(sent(copies, "PRENOSJT.DBF").size(), 2u);
}

// The dialog opened alone (from the console) after a hand-over was killed between its rows and
// its mark: what it copies holds no row of the unmarked invoice.
TEST_F(ByFileWindows, ShraniLeavesOutTheRowsOfAKilledHandOver) {
    // Both hand-overs complete normally; taking the mark off 12 and writing a journal by hand then
    // gives the state that a killed run leaves behind.
    for (int n : {5, 12})
        ASSERT_EQ(transfers::handToTransferFiles(*station, n, outbox).status, transfers::HandOver::Done);
    c->exec("UPDATE racu SET prenos_jt = 0 WHERE sif_dok = 12");
    QFile journal(outbox + "/.prenossa.dbf.odprto");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // The journal names the document and how many records each file had before it. Invoice 5 had
    // left 1 and 2 records, so cutting back to these counts drops the one and the two records of
    // invoice 12.
    journal.write("racu 12\n1 PRENOSSA.DBF\n2 PRENOSJT.DBF\n");
    journal.close();
    const QString target = dir.path() + "/cilj";
    ASSERT_TRUE(QDir().mkpath(target));
    prompts.expectDialog(Prompt::Folder, target);
    // Shown without a modal loop, so the button can be pressed directly and whenTakeOnShows is not
    // needed.
    Prenos_jtda d(*station, outbox);
    d.show();
    press(d, "shrani");
    EXPECT_TRUE(prompts.done());
    EXPECT_EQ(sent(target, "PRENOSSA.DBF"), std::vector<QString>{"5|R 5|5.00|0.00"});
    EXPECT_EQ(sent(target, "PRENOSJT.DBF"), (std::vector<QString>{"0|R 5|5.00|0.00", "0|R 5|0.00|5.00"}));
    // The journal is used up by the clean-up; left in place, it would cut later batches back to
    // the old counts.
    EXPECT_FALSE(journal.exists());
}

// The older picker writes the files and stops there.
TEST_F(ByFileWindows, TheOlderPickerOnlyWritesTheFiles) {
    Orknjigajt picker(*station);
    picker.show();
    choose(picker, 0);
    // No prompt is queued and no dialog awaited: this picker closes as soon as the records are
    // written.
    press(picker, "prenos");
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(sent(outbox, "PRENOSSA.DBF"), std::vector<QString>{"5|R 5|5.00|0.00"});
}

class WorkOrderWindows : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // The two accounts of each posting. They reappear below as 6000 against 3100 and, in the
        // second row, the other way round.
        setting("nalo_kon1", QStringLiteral("6000"));
        setting("nalo_kon2", QStringLiteral("3100"));
        // Amounts are stored in hundredths: work order 12 gets 1200 here and shows as 12.00 in the
        // ledger rows.
        for (int n : {12, 5, 7})
            c->exec(QStringLiteral(
                        "INSERT INTO dobaproi (sif_dok, datum_dok, znesek) VALUES (%1, '2026-03-10', %2)")
                        .arg(n)
                        .arg(n * 100)
                        .toStdString());
    }
};

TEST_F(WorkOrderWindows, TheDisketteTakesTheChosenInNumberOrder) {
    Ornalojtd picker(*station);
    picker.show();
    EXPECT_EQ(picker.objectName(), "ornalojtd");
    choose(picker, 2); // 12, then 5
    choose(picker, 0);
    if (qEnvironmentVariableIsSet("ZOP_SHOTS"))
        picker.grab().save(qEnvironmentVariable("ZOP_SHOTS") + "/ornalojtd.png");
    prompts.expect("Prenos ni narejen. Datoteke za prenos ni mogoče ustvariti", Answer::Ok, "Napaka");
    // The folder naprave/a, which plays the drive, does not exist yet. The refusal comes before
    // any mark is set, as the count of 0 shows.
    press(picker, "prenos"); // no diskette
    EXPECT_EQ(one("SELECT count(*) FROM dobaproi WHERE prenos_jt = 1"), "0");

    ASSERT_TRUE(QDir(dir.path()).mkpath("naprave/a"));
    Ornalojtd again(*station);
    again.show();
    // All three are offered again, since the failed attempt marked none of them.
    EXPECT_EQ(again.mover().lstSource().count(), 3);
    choose(again, 2);
    choose(again, 0);
    press(again, "prenos");
    EXPECT_FALSE(again.isVisible());
    store::DbfTable file(dir.path() + "/naprave/a/promjt.dbf");
    // The numbering in zap_st runs on through the file, two rows to a work order: 1 and 2 for DN
    // 5, 3 and 4 for DN 12.
    EXPECT_EQ(rows(file, {"zap_st", "sif_nal", "debet", "kredit"}),
              (std::vector<QString>{"1|DN 5|5.00|0.00", "2|DN 5|0.00|5.00", "3|DN 12|12.00|0.00",
                                    "4|DN 12|0.00|12.00"}));
}

TEST_F(WorkOrderWindows, TheDirectPickerAndPrekini) {
    Ornalojta cancel(*station);
    cancel.show();
    choose(cancel, 0);
    // An order has been moved to the chosen side by now, and still "prekini" writes nothing.
    press(cancel, "prekini");
    EXPECT_FALSE(cancel.isVisible());
    EXPECT_TRUE(rows(tables::promjt, {"sif_nal"}).empty());

    Ornalojta picker(*station);
    picker.show();
    // Row 1 of 5, 7, 12 is work order 7.
    choose(picker, 1);
    press(picker, "prenos");
    EXPECT_EQ(rows(tables::promjt, {"sif_nal", "sif_kon", "sif_protikon", "debet"}),
              (std::vector<QString>{"DN 7|6000|3100|7.00", "DN 7|3100|6000|0.00"}));
    // The order handed over has left the list: a new picker reads the marks afresh and finds 5 and
    // 12.
    Ornalojta after(*station);
    EXPECT_EQ(after.mover().lstSource().count(), 2);
    // The first call passes without a prompt. The second finds the mark and refuses, so the order
    // is not posted twice.
    handOver(*station, workOrderToLedger(), 5, nullptr);
    prompts.expect("Nalog je že prenesen v glavno knjigo", Answer::Ok, "Napaka");
    handOver(*station, workOrderToLedger(), 5, nullptr);
    // Two rows of DN 7 and two of DN 5; the refused call added nothing.
    EXPECT_EQ(rows(tables::promjt, {"sif_nal"}).size(), 4u);
}

} // namespace
} // namespace zop::books::test
