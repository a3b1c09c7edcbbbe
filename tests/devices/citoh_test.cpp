// The C.Itoh label printer through a library of ours that records every call: the calls and their
// order as the maker's library gets them, the printer not ready, and no library at all.
#include "devices/citoh.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::devices {
namespace {

class Citoh : public ::testing::Test {
protected:
    // Puts the recorder under the file name the printing code looks for in the folder it is given.
    // The variables are set before any call, as the recorder reads them each time it is called.
    // EZ495_READY is cleared here because the test of the printer that is not ready leaves it set.
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(EZ495_RECORDER), dir.filePath(QStringLiteral("libEZ495.so"))));
        qputenv("EZ495_RECORD", dir.filePath(QStringLiteral("calls.txt")).toLocal8Bit());
        qunsetenv("EZ495_READY");
    }
    void TearDown() override { qunsetenv("EZ495_RECORD"); }
    // Latin-1 turns each byte into the character of the same number, so the text can be compared
    // byte for byte. No file means that no call was made, and gives an empty list.
    QStringList calls() {
        QFile f(dir.filePath(QStringLiteral("calls.txt")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    const std::vector<CitohLabel> labels{{"3830001234567", "Čaj zeleni", Decimal::mustParse("15.25")},
                                         {"A2", "Šivanka", Decimal::mustParse("1234.5")}};
};

TEST_F(Citoh, EachLabelIsOneRunOfCallsInTheMakersOrder) {
    EXPECT_EQ(printOnCitoh(dir.path(), labels), CitohResult::Printed);
    QStringList expected{"isready()"};
    // Code, name and price arrive padded to fixed widths, the price on the left: 1234.5 becomes "
    // 1234.50 SIT". The names are in code page 1250, where 0xC8 is Č and 0x8A is Š. The literals
    // are split after the escape because the a in "aj" would otherwise be read as another hex
    // digit.
    const char* runs[][3] = {{"[3830001234567]",
                              "[\xC8"
                              "aj zeleni                    ]",
                              "[     15.25 SIT]"},
                             {"[A2           ]",
                              "[\x8A"
                              "ivanka                       ]",
                              "[   1234.50 SIT]"}};
    for (const auto& r : runs)
        expected << "openport(0)"
                 << "setup(12,5,2,0,3,0)"
                 << "forward(5)" << QStringLiteral("printbar(39,E,1,2,1,%1,1)").arg(QString::fromLatin1(r[0]))
                 << QStringLiteral("ecTextOut(300,20,Arial CE,%1)").arg(QString::fromLatin1(r[1]))
                 << QStringLiteral("ecTextOut(320,20,Arial CE,%1)").arg(QString::fromLatin1(r[2]))
                 << "forward(40)";
    EXPECT_EQ(calls(), expected);
}

TEST_F(Citoh, APrinterNotReadyOrNoLibraryPrintsNothing) {
    qputenv("EZ495_READY", "0");
    EXPECT_EQ(printOnCitoh(dir.path(), labels), CitohResult::NotReady);
    // The question is the only call: the port is not opened for a printer that is not ready.
    EXPECT_EQ(calls(), QStringList{"isready()"});
    EXPECT_EQ(citohMessage(CitohResult::NotReady), "PRINTER ERROR");

    QTemporaryDir empty;
    EXPECT_EQ(printOnCitoh(empty.path(), labels), CitohResult::NoLibrary);
    EXPECT_EQ(citohMessage(CitohResult::NoLibrary), "FAILURE!!");
}

} // namespace
} // namespace zop::devices
