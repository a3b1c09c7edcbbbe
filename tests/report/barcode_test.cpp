// A label sheet drawn to PNG and read back by an independent reader: EAN-13 where the code is a
// valid one, Code 128 for anything else.
#include "fixture.h"
#include "report/barcode.h"
#include "report/output.h"

#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

TEST(Barcode, Ean13OnlyWithItsRightCheckDigit) {
    EXPECT_TRUE(isEan13("3830001234565"));
    EXPECT_TRUE(isEan13("4006381333931"));
    EXPECT_FALSE(isEan13("3830001234562")); // wrong check digit
    EXPECT_FALSE(isEan13("383000123456"));  // twelve digits
    EXPECT_FALSE(isEan13("38300012345 5"));
}

TEST(Barcode, LabelsReadBackWithZbar) {
    const QStringList codes{"3830001234565", "3830001234562", "ABC-17", "1001"};
    RowVector rows(labelQueue(codes));
    Input in;
    in.rows = &rows;
    const Report r(shipped("nalepke"), in);
    ASSERT_EQ(r.pageCount(), 1);
    QTemporaryDir dir;
    const QString png = dir.filePath("nalepke.png");
    ASSERT_TRUE(pageImage(r, 0, 300).save(png));
    QStringList read = run("zbarimg", {"-q", png}).split('\n', Qt::SkipEmptyParts);
    read.sort();
    EXPECT_EQ(read, QStringList({"CODE-128:1001", "CODE-128:3830001234562", "CODE-128:ABC-17",
                                 "EAN-13:3830001234565"}));
}

TEST(Barcode, ASheetTakesAsManyLabelsAsItHasPlaces) {
    QStringList codes;
    for (int i = 0; i < 50; ++i)
        codes << QString::number(1000 + i);
    RowVector rows(labelQueue(codes));
    Input in;
    in.rows = &rows;
    EXPECT_EQ(Report(shipped("nalepke"), in).pageCount(), 3); // 24 a sheet
}

} // namespace
} // namespace zop::report::test
