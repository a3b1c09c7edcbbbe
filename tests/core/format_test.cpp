/*
 * Checks the conversion of numbers and dates between their values and the text a user sees or
 * types, along with the digit counts taken from number masks. Reading is more lenient than
 * writing: several typed forms lead to the same value, and unreadable text gives no value instead
 * of a default.
 */
#include "core/format.h"

#include <gtest/gtest.h>

using namespace zop;

// Under the C locale the formats are Slovenian: "1.234,56" and day.month.year.
class Format : public ::testing::Test {
protected:
    // The default QLocale is shared by the whole process, so it is set before each test instead of
    // relying on the machine or an earlier test.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(Format, NumbersAsTyped) {
    EXPECT_EQ(formatNumber(Decimal::mustParse("-1234567.891"), 2), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(formatNumber(Decimal::mustParse("12"), 3, false), QStringLiteral("12,000"));
    EXPECT_EQ(formatNumber(Decimal(0), 0), QStringLiteral("0"));
    struct Case {
        const char* typed;
        const char* value;
    } cases[] = {{"1.234,56", "1234.56"},
                 {"1234,56", "1234.56"},
                 {"1234.56", "1234.56"},
                 {"1.234.567", "1234567"},
                 {"-5", "-5"},
                 {"\u22125,5", "-5.5"},
                 {" 7 ", "7"}};
    // With a comma present the dots are grouping. Without one, a single dot as in 1234.56 is the
    // decimal point, while the repeated dots in 1.234.567 are grouping again.
    for (auto& c : cases) {
        auto v = readNumber(QString::fromUtf8(c.typed));
        // ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(v) << c.typed;
        EXPECT_EQ(*v, Decimal::mustParse(c.value)) << c.typed;
    }
    for (const char* bad : {"abc", "1,2,3", "", "--1"})
        EXPECT_FALSE(readNumber(QString::fromUtf8(bad))) << bad;
}

TEST_F(Format, Masks) {
    NumberMask m = NumberMask::parse(QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(m.integerDigits, 12);
    EXPECT_EQ(m.decimals, 2);
    EXPECT_TRUE(m.groups);
    NumberMask c = NumberMask::ofColumn(19, 3);
    EXPECT_EQ(c.integerDigits, 14);
    EXPECT_EQ(c.decimals, 3);
}

TEST_F(Format, DatesWithFourDigitYears) {
    EXPECT_TRUE(dateFormat().contains(QStringLiteral("yyyy")));
    QDate day(2026, 12, 29);
    EXPECT_TRUE(formatDate(day).contains(QStringLiteral("2026")));
    EXPECT_EQ(formatDate(QDate()), QString());
    for (const char* typed : {"29.12.2026", "29. 12. 2026", "29122026", "29.12.26"})
        EXPECT_EQ(readDate(QString::fromUtf8(typed)), day) << typed;
    EXPECT_EQ(readDate(formatDate(day)), day);
    // This result holds a value, an invalid QDate, unlike the rejected texts below, which give no
    // value.
    EXPECT_EQ(readDate(QStringLiteral("  .  .    ")), QDate()); // an empty masked field is the empty date
    for (const char* bad : {"31.02.2026", "12.2026", "x"})
        EXPECT_FALSE(readDate(QString::fromUtf8(bad))) << bad;
}
