// The mail program through a stand-in xdg-email on the path that records its arguments and exits
// as told: the argument list, a missing mail program, and the outbox's own folder.
#include "devices/mail.h"

#include "support/expected_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::devices {
namespace {

// Each test gets a folder with its own xdg-email at the front of PATH, and reads back the
// arguments of the last run.
class Mail : public ::testing::Test {
protected:
    void SetUp() override {
        QFile script(dir.filePath(QStringLiteral("xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The quoted "$@" keeps an argument with spaces on one line. The record is overwritten on
        // each run, and the exit code is 0 unless MAIL_EXIT says otherwise.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$MAIL_RECORD\"\n"
                     "exit \"${MAIL_EXIT:-0}\"\n");
        // Closing writes out the buffered text; the script has to be complete and executable
        // before it is run.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        path = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);
        qputenv("MAIL_RECORD", dir.filePath(QStringLiteral("args.txt")).toLocal8Bit());
    }
    void TearDown() override {
        qputenv("PATH", path);
        qunsetenv("MAIL_EXIT");
    }
    // Empty lines are skipped, so an empty argument would not show in this list.
    QStringList recorded() {
        QFile f(dir.filePath(QStringLiteral("args.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QByteArray path;
};

// The spaces, quotes and $HOME must arrive unchanged, which they would not if a shell read the
// command. Each file gets an --attach of its own.
TEST_F(Mail, GoesToTheMailProgramAsAnArgumentList) {
    Prompt m = mail(QStringLiteral("Prenos"), QStringLiteral("Datoteko v prilogi; \"$HOME\" ostane"),
                    {QStringLiteral("/tmp/a b/PREV57.DBF"), QStringLiteral("/tmp/a b/PREV57.FPT")});
    Reply r = handToMailProgram(m);
    EXPECT_EQ(r.answer, Answer::Ok);
    EXPECT_EQ(recorded(),
              (QStringList{"--utf8", "--subject", "Prenos", "--body", "Datoteko v prilogi; \"$HOME\" ostane",
                           "--attach", "/tmp/a b/PREV57.DBF", "--attach", "/tmp/a b/PREV57.FPT"}));
}

TEST_F(Mail, WithoutAMailProgramTheUserIsToldWhy) {
    // 3 is the code with which xdg-email reports that a tool it needs was not found.
    qputenv("MAIL_EXIT", "3");
    Reply r = handToMailProgram(mail(QStringLiteral("Prenos"), {}, {}));
    EXPECT_EQ(r.answer, Answer::Cancel);
    EXPECT_EQ(r.value, QStringLiteral("na tem računalniku ni programa za pošto"));

    testing::ExpectedPrompts prompts;
    prompts.expectDialog(Prompt::Mail, {}).expect("Pošte ni bilo mogoče poslati", Answer::Ok, "Napaka");
    EXPECT_FALSE(send(prompts, mail(QStringLiteral("Prenos"), {}, {})));
    prompts.expectDialog(Prompt::Mail, QStringLiteral("ok"));
    EXPECT_TRUE(send(prompts, mail(QStringLiteral("Prenos"), QStringLiteral("x"), {QStringLiteral("/f")})));
    EXPECT_EQ(prompts.last().attachments, QStringList{QStringLiteral("/f")});
}

TEST_F(Mail, TheOutboxIsTheUsersOwnAndOutlivesTheRun) {
    // Points the data folder into the test's own, so the user's real outbox is not touched.
    // TearDown does not clear this variable; the test does so at its end.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QString box = outbox();
    EXPECT_EQ(box, dir.filePath(QStringLiteral("data/zop/odhodno")));
    EXPECT_TRUE(QDir(box).exists());
    EXPECT_EQ(QFile::permissions(box) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions{});
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace zop::devices
