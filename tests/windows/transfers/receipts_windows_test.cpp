// The receipt picker, the export window and the import window, driven by keys over two real
// installations.
#include "../../books/transfers/receipts.h"
#include "books/transfers/receipt_file.h"
#include "dbf/table.h"
#include "devices/mail.h"
#include "ui/mover.h"
#include "windows/transfers/receipts.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace zop::books::test {
namespace {

using namespace windows::transfers;

// The fatal check ends this helper before a null button is used, but the calling test goes on.
void press(QWidget& w, const char* name) {
    QPushButton* b = w.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::keyClick(b, Qt::Key_Space);
}

void shoot(QWidget& w, const char* name) {
    if (qEnvironmentVariableIsSet("ZOP_SHOTS"))
        w.grab().save(qEnvironmentVariable("ZOP_SHOTS") + QLatin1Char('/') + name + ".png");
}

// Three fates at the import: A1 agrees with the receiver's list, NOV is unknown there and gets
// added, and A2 has another price and gets changed. The last field is the amount, as in 5 times 20
// is 100.
const std::vector<ReceiptLine> lines = {
    {"A1", "Čaj zeleni", "5", "20", "15.25", "100"},
    {"NOV", "Novi artikel", "2", "3", "4.50", "6"},
    {"A2", "Šivanka fina", "1", "1", "2.50", "1"},
};

class ReceiptWindowsTest : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        // The sending firm gets a station of its own, with its own folder and connection, while
        // station from the base set-up is the receiver. Both share prompts, so one queue of
        // answers serves the windows of either firm.
        senderStation = std::make_unique<Station>(*sender, senderDir.path() + "/2026", *sc, prompts);
        senderStation->logIn({QStringLiteral("1"), QStringLiteral("Test"), 1});
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // The sender's export window for `n`, saved into its diskette.
    void exportToDiskette(std::int64_t n) {
        Prenos_prevd w(*senderStation, n);
        w.show();
        prompts.expectDialog(Prompt::Folder, diskette());
        press(w, "shrani");
        EXPECT_FALSE(w.isVisible());
    }
    // Tells which receipt a file holds by its first record, counted from 1, and gives 0 for a file
    // without records.
    std::int64_t heldBy(const QString& file) {
        dbf::Table t = dbf::Table::open(file);
        return t.recordCount() ? t.read(1).number(u"sif_dok").toInt64() : 0;
    }

    // Declared in the derived class, so it is destroyed before the base's sender, sc and prompts
    // that it was built on.
    std::unique_ptr<Station> senderStation;
    QTemporaryDir home;
};

TEST_F(ReceiptWindowsTest, AReceiptTravelsFromOneFirmToAnotherByKeys) {
    receipt(12345, lines);
    {
        Prenos_prevd w(*senderStation, 12345);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Izvoz prevzemnice");
        shoot(w, "prenos_prevd");
        prompts.expectDialog(Prompt::Folder, diskette());
        press(w, "shrani");
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(prompts.last().title, "Ciljni pogon");
        EXPECT_EQ(prompts.last().start, diskette());
    }
    // The file name takes the first four digits of the number, so 12345 becomes PREV1234 while a
    // short one such as 57 stays whole.
    const QString file = diskette() + "/PREV1234.DBF";
    ASSERT_TRUE(QFile::exists(file));

    Orprevuvoz w(*station);
    w.show();
    shoot(w, "orprevuvoz");
    // The prompts are queued in the order of the import: the file, the question, then one message
    // for the article added and one for the article changed.
    prompts.expectDialog(Prompt::OpenFile, file)
        .expect("Prenesem prevzemnico št.      12345", Answer::Yes, "Prenos")
        .expect("Dodajam artikel Novi artikel", Answer::Ok, "PRITISNI TIPKO")
        .expect("Artikel Šivanka ima drugačno ceno v šifrantu. Spreminjam !", Answer::Ok, "Napaka");
    QTest::keyClick(w.findChild<QPushButton*>("prenos"), Qt::Key_Return); // Enter on the focused button
    EXPECT_FALSE(w.isVisible());
    // The receipt gets the receiver's own number, 41, and does not keep the sender's 12345.
    EXPECT_EQ(stored(tables::prevpart, {"sif_dok", "sif_pp", "znesek", "davek"}),
              std::vector<QString>{"41|DOB1|-119.00|19.00"});
    // Quantities and amounts are stored here with the opposite sign of the lines above: 5 pieces
    // for 100 become -5.000 and -100.00.
    EXPECT_EQ(stored(tables::prevarti, {"sif_ar", "kolicina", "znesek"}),
              (std::vector<QString>{"A1|-5.000|-100.00", "NOV|-2.000|-6.00", "A2|-1.000|-1.00"}));
    // The import empties the file, so the same receipt cannot be taken in a second time.
    EXPECT_EQ(heldBy(file), 0);
}

// "Ne" to the question, a stocked article at another price and a file of something else each
// leave the firm and the file as they were, and the window open.
TEST_F(ReceiptWindowsTest, TheImportRefusesBeforeItWrites) {
    // The new article stands before the one that causes the refusal. An import that wrote while it
    // checked would already have added NOV, which the test looks for at the end. A1 comes at
    // 16.00, where the list above has 15.25.
    receipt(57, {lines[1], {"A1", "Čaj zeleni", "5", "20", "16.00", "100"}});
    exportToDiskette(57);
    const QString file = diskette() + "/PREV57.DBF";
    Orprevuvoz w(*station);
    w.show();
    // The file dialog is given up, and no message follows.
    prompts.expectDialog(Prompt::OpenFile, {});
    press(w, "prenos");
    prompts.expectDialog(Prompt::OpenFile, file).expect("Prenesem prevzemnico št.         57", Answer::No);
    press(w, "prenos");
    prompts.expectDialog(Prompt::OpenFile, file)
        .expect("Prenesem prevzemnico št.         57", Answer::Yes)
        .expect("Artikel A1            Čaj zeleni ima drugačno ceno v šifrantu. Naredi nivelacijo in "
                "poskušaj ponovno!!",
                Answer::Ok, "Napaka");
    press(w, "prenos");
    // The pair belongs together: the DBF is still there, but without its memo file it cannot be
    // read in full and is refused by name.
    QFile::remove(diskette() + "/PREV57.FPT");
    prompts.expectDialog(Prompt::OpenFile, file)
        .expect("Datoteke PREV57.DBF ni mogoče uvoziti: ni datoteke PREV57.FPT", Answer::Ok, "Napaka");
    press(w, "prenos");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(stored(tables::prevpart, {"sif_dok"}).empty());
    EXPECT_TRUE(article("NOV").empty());
    // The file still holds its receipt after the refusals, so the clerk can try again once the
    // cause is gone.
    EXPECT_EQ(heldBy(file), 57);
}

TEST_F(ReceiptWindowsTest, TheExportAsksBeforeItReplacesAnotherReceiptsFile) {
    // Both numbers shorten to the same file name, PREV1234.DBF, which is how one receipt can meet
    // the file of another.
    receipt(12345, {lines[0]});
    receipt(12346, {lines[1]});
    const QString file = diskette() + "/PREV1234.DBF";
    // This window stays open through all the steps below, until the last Yes closes it.
    Prenos_prevd w(*senderStation, 12346);
    w.show();
    prompts.expectDialog(Prompt::Folder, {}).expect("Pot je obvezna", Answer::Ok, "Napaka");
    press(w, "shrani");
    EXPECT_TRUE(w.isVisible());
    // No diskette in the drive: asked for, and given up on, the folder dialog starts at home.
    QDir(diskette()).removeRecursively();
    {
        Prenos_prevd other(*senderStation, 12345);
        other.show();
        // Cancel does not end the export, it only gives up the drive: the folder dialog still
        // comes, starting in the home folder.
        prompts.expect("Vstavi disketo", Answer::Cancel, "Ni diskete")
            .expectDialog(Prompt::Folder, home.path());
        press(other, "shrani");
        EXPECT_EQ(prompts.last().start, QDir::homePath());
        EXPECT_EQ(heldBy(home.path() + "/PREV1234.DBF"), 12345);
    }
    // The drive is back, and empty, for the steps that follow.
    QDir().mkpath(diskette());

    exportToDiskette(12345);
    exportToDiskette(12345); // the same receipt again: replaced unasked
    // The file holds 12345 and this window exports 12346. The number inside the file decides
    // whether to ask, since the names are equal.
    prompts.expectDialog(Prompt::Folder, diskette())
        .expect("Datoteka PREV1234.DBF v tej mapi vsebuje prevzemnico št. 12345. Jo zamenjam s prevzemnico "
                "št. 12346?",
                Answer::No, "Izvoz prevzemnice");
    press(w, "shrani");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(heldBy(file), 12345);
    prompts.expectDialog(Prompt::Folder, diskette())
        .expect("Jo zamenjam s prevzemnico št. 12346?", Answer::Yes);
    press(w, "shrani");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(heldBy(file), 12346);
}

// "Pošlji": the pair waits in the outbox, in a folder of its own, and goes as two attachments;
// pairs a week old go at the next mail, and with no mail program the pair is taken back.
TEST_F(ReceiptWindowsTest, TheMailedPairWaitsInTheOutbox) {
    receipt(57, {lines[0]});
    const QString outbox = devices::outbox();
    // The folder is new on the disk, so its age can come only from the stamp in its name.
    const QString old = outbox + "/prevzemnica-20250101120000-0";
    QDir().mkpath(old);
    // The temporary file object closes at the end of the statement and leaves an empty file
    // behind, so the clean-up has to remove a folder with something in it.
    QFile(old + "/PREV12.DBF").open(QIODevice::WriteOnly);

    Prenos_prevd w(*senderStation, 57);
    w.show();
    prompts.expectDialog(Prompt::Mail, {}).expect("Pošte ni bilo mogoče poslati", Answer::Ok, "Napaka");
    press(w, "poslji");
    EXPECT_TRUE(w.isVisible());
    // An empty list covers both cases at once: the old pair has been cleared away, and the new one
    // was taken back when no mail program was found.
    EXPECT_EQ(QDir(outbox).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});

    prompts.expectDialog(Prompt::Mail, "sent");
    press(w, "poslji");
    EXPECT_FALSE(w.isVisible());
    const Prompt mail = prompts.last();
    EXPECT_EQ(mail.title, "Prenos");
    EXPECT_EQ(mail.text, "Datoteko v prilogi shrani na disk ter jo uvozi v program. ");
    ASSERT_EQ(mail.attachments.size(), 2);
    EXPECT_TRUE(mail.attachments[0].startsWith(outbox + "/prevzemnica-"));
    EXPECT_TRUE(mail.attachments[0].endsWith("/PREV57.DBF"));
    EXPECT_TRUE(mail.attachments[1].endsWith("/PREV57.FPT"));
    // The files must still be there after the window has closed, as the mail program may read them
    // later.
    for (const QString& f : mail.attachments)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_EQ(heldBy(mail.attachments[0]), 57);
}

TEST_F(ReceiptWindowsTest, ThePickerExportsTheChosenInNumberOrder) {
    // Receipts without lines are enough here, as the picker shows numbers alone. They are made out
    // of order, and the list has them as 5, 7, 12.
    receipt(12, {});
    receipt(5, {});
    receipt(7, {});
    Orprev picker(*senderStation);
    picker.show();
    QListWidget& source = picker.mover().lstSource();
    ASSERT_EQ(source.count(), 3);
    // The number is padded with blanks to ten places.
    EXPECT_EQ(source.item(0)->text(), "         5");
    press(picker, "prenesi"); // nothing chosen: stays open
    EXPECT_TRUE(picker.isVisible());
    // The lower row goes first, because taking row 0 would move the others up by one.
    for (int row : {2, 0}) { // 12, then 5
        source.setFocus();
        QTest::keyClick(&source, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(&source, Qt::Key_Down);
        QTest::keyClick(&picker.mover().button(">"), Qt::Key_Space);
    }
    shoot(picker, "orprev");
    press(picker, "prenesi");
    EXPECT_FALSE(picker.isVisible());
    // The choice can be read after the window has closed. It comes in number order, 5 before 12,
    // though 12 was chosen first.
    EXPECT_EQ(picker.toExport(), (std::vector<std::int64_t>{5, 12}));
}

} // namespace
} // namespace zop::books::test
