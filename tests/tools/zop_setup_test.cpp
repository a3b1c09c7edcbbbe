// zop-setup as a person runs it: on an empty folder, twice, on a folder it may not write, and over an
// older installation's DBF files written by another program.
#include "core/password.h"
#include "dbf/table.h"
#include "fixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace zop::books::test {
namespace {

// One finished run of the tool: its exit code and what it printed, with both streams read as UTF-8
// so that the Slovenian messages can be compared.
struct Result {
    // -1 stands for a run that ended in a crash or by a signal, so it can't be mistaken for the
    // tool's own refusal, which is 1.
    int code = -1;
    QString out, err;
};

// How the tool is held back: a folder's permissions stop nothing as root, so it then runs as nobody;
// a limit on the size of a file stands for a full disk.
enum class Limit { None, Unprivileged, SmallFiles };

Result zopSetup(const QStringList& args, const QByteArray& input = {}, Limit limit = Limit::None) {
    QProcess p;
    QStringList all = args;
    QString program = QStringLiteral(ZOP_SETUP);
    // When the tests already run as an ordinary user the folder's permissions hold by themselves,
    // and the tool is started directly.
    if (limit == Limit::Unprivileged && geteuid() == 0) {
        // setpriv runs what follows its own options, so the tool's path goes between them and its
        // arguments. Root's supplementary groups are dropped too, since a group could still grant
        // access.
        all = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program} + args;
        program = QStringLiteral("setpriv");
    } else if (limit == Limit::SmallFiles) {
        // bash takes the word after the script as $0 and the rest as $@, so paths reach the tool
        // without further quoting. The ignored XFSZ signal stays ignored across exec: a write past
        // 60 KiB then fails with an error the tool can report, where the signal would have killed
        // it.
        all = QStringList{"-c", "trap '' XFSZ; ulimit -f 60; exec \"$0\" \"$@\"", program} + args;
        program = QStringLiteral("/bin/bash");
    }
    p.start(program, all);
    p.write(input);
    // End of input after the given bytes: a tool that reads on gets an answer at once and doesn't
    // wait for the timeout.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // The exit code means something only after a normal exit.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Hashes the path and content of the files below a folder, hidden ones included. The paths carry
// the folder itself, so two results compare only for the same folder; empty folders, permissions
// and times don't count.
QByteArray fingerprint(const QString& folder) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order, and the hash depends on it.
    files.sort();
    for (const QString& f : files) {
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        h.addData(f.toUtf8());
        h.addData(file.readAll());
    }
    return h.result();
}

using ZopSetup = InstallationTest;

TEST_F(ZopSetup, MakesAnInstallationInAnEmptyFolderAndRefusesASecondTime) {
    Result first = zopSetup({root()}, "geslo\n");
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // The run was given no year, so the data folder is looked for under the current calendar year,
    // put in place of the 2026 in the fixture's path.
    auto c = installation().connect(
        data().replace(QLatin1String("2026"), QString::number(QDate::currentDate().year())));
    EXPECT_TRUE(verifyPassword(one(*c, "SELECT ges_up FROM sifranti.upor WHERE sif_up = '1'"),
                               QStringLiteral("geslo")));

    // The second run offers another password, so one that overwrote the first would show in the
    // hash as well as in the exit code.
    QByteArray before = fingerprint(root());
    Result second = zopSetup({root()}, "drugo\n");
    EXPECT_EQ(second.code, 1);
    EXPECT_TRUE(second.err.contains(QStringLiteral("že je namestitev"))) << second.err.toStdString();
    EXPECT_EQ(fingerprint(root()), before);
}

TEST_F(ZopSetup, AFolderItCannotWriteIsNamedAndLeftEmpty) {
    const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                          QFile::ReadGroup | QFile::ExeGroup;
    // A temporary folder is open to its owner alone. User 65534 must be able to pass through it to
    // reach the folders inside, and the owner keeps the right to write for the two mkdir calls.
    QFile::setPermissions(root(), readable | QFile::WriteOwner);
    QString locked = root() + "/zaklenjena", full = root() + "/polna";
    ASSERT_TRUE(QDir().mkdir(locked) && QDir().mkdir(full));
    // Nobody may write here now, not even the owner, so the case also holds when the tests don't
    // run as root.
    QFile::setPermissions(locked, readable);
    // target is what the tool is told and must name in its error; folder is what must stay empty.
    // They differ in the second case, where the target doesn't exist yet and its parent refuses
    // it. In the third the folder is writable and the size limit stops the work midway.
    struct Case {
        QString target, folder;
        Limit limit;
    } cases[] = {{locked, locked, Limit::Unprivileged},
                 {locked + "/nova", locked, Limit::Unprivileged},
                 {full, full, Limit::SmallFiles}};
    for (const Case& k : cases) {
        Result r = zopSetup({k.target}, "\n", k.limit);
        EXPECT_EQ(r.code, 1) << k.target.toStdString();
        EXPECT_TRUE(r.err.contains(k.target)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String(".zop-")))
            << "names the file, not the folder it was built in";
        // Hidden entries are asked for explicitly, because isEmpty leaves them out by default and
        // a forgotten working folder starting with a dot would pass unseen.
        EXPECT_TRUE(QDir(k.folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << k.target.toStdString();
    }
}

// Tables in common/ and a year folder, or all at the top; the data folder is named after the year's.
// "whole": the older tables carry every column of their version, so the double code is all the
// upgrades find, and it alone keeps verzija_zo blank.
class FromOlder : public ZopSetup, public ::testing::WithParamInterface<const char*> {};

// The mode goes to a Python script that writes the old installation, so the DBF reader is tried on
// files this program's own writer didn't make.
TEST_P(FromOlder, TakesOverItsTablesAndOnlyReadsThem) {
    const QString mode = QString::fromLatin1(GetParam());
    const bool flat = mode == QLatin1String("flat");
    // The flat layout has no year folder to take a name from and is expected under the current
    // year; the other two under 2005.
    const QString year = flat ? QString::number(QDate::currentDate().year()) : QStringLiteral("2005");
    QTemporaryDir oldDir;
    QString old = oldDir.path();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral(ZOP_SOURCE_DIR "/tests/tools/old_installation.py"), old, mode});
    ASSERT_TRUE(py.waitForFinished(60000) && py.exitCode() == 0) << py.readAllStandardError().toStdString();
    QByteArray before = fingerprint(old);

    // No password is piped in: "geslo", checked further down, can only have come over with the old
    // users.
    Result r = zopSetup({root(), QStringLiteral("--from"), old});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(fingerprint(old), before);
    // These lines tie in with the queries below: three partners, two of them under P1, a column
    // the new schema doesn't know but keeps, and one receipt left after a deleted record is
    // skipped.
    for (const char* line : {"part: 3 vrstic", "part: neznan stolpec opomba_x ohranjen",
                             "prevpart: 1 vrstic (1 brisanih izpuščenih)",
                             "Ponovno izvedi nadgrajevanje. Dvojni vnos PP pri P1"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
    if (mode == QLatin1String("whole")) {
        EXPECT_FALSE(r.out.contains(QLatin1String("Nadgradnja:")))
            << "only the double code" << r.out.toStdString();
    }

    store::Installation made(root());
    dbf::Record settings = dbf::Table::open(made.poda()).read(1);
    EXPECT_EQ(settings.text(u"naz_po"), "Stara Trgovina");
    // The path in the settings must lead into the new installation and not back to the old folder.
    EXPECT_EQ(made.resolve(settings.text(u"pot_zop")), root() + '/' + year);
    EXPECT_EQ(settings.text(u"verzija_zo"), QString()) << "the next start upgrades again";

    auto c = made.connect(root() + '/' + year);
    // P1 is there twice, so the index on partners had to be made without uniqueness; the articles
    // have no doubles and keep theirs.
    EXPECT_EQ(
        one(*c, "SELECT \"unique\" FROM pragma_index_list('part', 'sifranti') WHERE name = 'part_sif_pp'"),
        "0");
    EXPECT_EQ(
        one(*c, "SELECT \"unique\" FROM pragma_index_list('arti', 'sifranti') WHERE name = 'arti_sif_ar'"),
        "1");
    // In SQL one NULL makes the whole joined text NULL, so this also shows that missing values
    // arrive as blank or 0. "Dvojnik 0  " is the name, post code 0 and two blank texts, hence two
    // spaces at the end.
    EXPECT_EQ(
        column(*c,
               "SELECT naz_pp || ' ' || posta_pl_pp || ' ' || opomba_x || ' ' || naz1_pp FROM sifranti.part"),
        (QStringList{"Prvi 4000 stalna ", "Dvojnik 0  ", "Žabnik 0  "}));
    EXPECT_EQ(one(*c,
                  "SELECT st_atesta_ar || ' ' || datum_atesta || ' ' || opombe_ar || ' ' || pcena_ar FROM "
                  "sifranti.arti WHERE sif_ar = 'A1'"),
              "AT-7 2005-03-04  1250");
    EXPECT_TRUE(verifyPassword(one(*c, "SELECT ges_up FROM sifranti.upor"), QStringLiteral("geslo")));
    EXPECT_EQ(one(*c, "SELECT type FROM pragma_table_info('part', 'sifranti') WHERE name = 'davcna_st'"),
              "CHAR(20)");
    EXPECT_EQ(column(*c, "SELECT sif_dok || ' ' || znesek FROM main.prevpart"), QStringList{"1 10025"});
    // The counter for receipts stands at the number of the one taken over.
    EXPECT_EQ(one(*c, "SELECT sif_dok FROM main.stev WHERE sif_tip = 'PREV'"), "1");
    EXPECT_EQ(one(*c, "SELECT count(*) FROM main.stev"), "14");
    EXPECT_EQ(one(*c, "SELECT count(*) FROM sifranti.davk"), "1")
        << "the old tax codes, not the starter ones";
}

// The empty string is the ordinary layout, with common/ and a year folder.
INSTANTIATE_TEST_SUITE_P(Layouts, FromOlder, ::testing::Values("", "flat", "whole"));

} // namespace
} // namespace zop::books::test
