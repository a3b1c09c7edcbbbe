/*
 * Pins down the behaviour of Decimal: parsing, printing, rounding, exact arithmetic, comparison
 * across scales and conversion to stored integers. Fixed cases cover the edges, and a final test
 * writes a few thousand pseudo-random calculations to a file and has a Python script check them.
 * Most checks compare printed text, because equality ignores trailing zeros and would not notice a
 * wrong scale.
 */
#include "core/decimal.h"
#include "core/error.h"

#include <gtest/gtest.h>

using zop::Decimal;

namespace {
Decimal d(const char* s) {
    return Decimal::mustParse(s);
}
} // namespace

TEST(Decimal, ParsesAndPrints) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"12.50", "12.50"},
        {" 12,5 ", "12.5"},
        {"+3", "3"},
        {"-0.001", "-0.001"},
        {"\xE2\x88\x92"
         "7.25",
         "-7.25"},
        {"000123.4500", "123.4500"},
        {".5", "0.5"},
        {"1234567890123456789012345678901234567", "1234567890123456789012345678901234567"},
    };
    for (auto& c : cases)
        EXPECT_EQ(d(c.in).toString(), c.out) << c.in;
    // The last text has 38 digits and must be refused, while the 37 digits in the table above are
    // accepted.
    for (const char* bad :
         {"", " ", "-", "1.2.3", "12a", "1,2,3", "12 3", "12345678901234567890123456789012345678"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
}

// Negative places round to the left of the point: 1234.5 at -1 is 123.45 tens, which rounds to 123
// and prints as 1230. A half moves away from zero on both sides, so -1250 at -2 is -12.5 hundreds
// and becomes -1300.
TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"},     {"-2.345", 2, "-2.35"}, {"2.344999", 2, "2.34"}, {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"},   {"1.5", 0, "2"},        {"-2.5", 0, "-3"},       {"1234.5", -1, "1230"},
        {"1235", -1, "1240"},     {"-1250", -2, "-1300"}, {"49.99", -2, "0"},      {"7", 2, "7.00"},
        {"0.0000001", 2, "0.00"},
    };
    // For negative places toString gets -1 instead of a digit count; otherwise it prints exactly
    // the rounded number of decimals, as in 7 at 2 giving 7.00.
    for (auto& c : cases)
        EXPECT_EQ(d(c.in).rounded(c.places).toString(c.places < 0 ? -1 : c.places), c.out) << c.in;
    // Truncation drops digits without looking at them, so -2.59 goes towards zero to -2.5 where
    // rounding would give -2.6.
    EXPECT_EQ(d("2.5").truncated(0).toString(), "2");
    EXPECT_EQ(d("-2.59").truncated(1).toString(), "-2.5");
}

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ((d("0.1") + d("0.2")).toString(), "0.3");
    EXPECT_EQ((d("100.00") - d("0.01")).toString(), "99.99");
    EXPECT_EQ((d("19.99") * d("3.000")).toString(), "59.97000");
    EXPECT_EQ((d("-1.5") * d("2")).toString(), "-3.0");
    EXPECT_EQ((d("10") / d("4")).toString(), "2.5");
    // The quotient has to carry at least 30 correct decimals for this to hold; a binary double has
    // about 16 digits.
    EXPECT_EQ((d("1") / d("3")).rounded(30).toString(), "0." + std::string(30, '3'));
    EXPECT_EQ((d("2") / d("3")).rounded(24).toString(), "0." + std::string(23, '6') + "7");
    EXPECT_EQ((d("-7") / d("2")).toString(), "-3.5");
    // Average purchase price: value / quantity keeps full precision, then rounds at the column.
    EXPECT_EQ((d("1000.00") / d("3.000")).rounded(2).toString(), "333.33");
    // 19.00 / 100 is 0.19, so the divisor is 1.19 and 119.00 / 1.19 is exactly 100.
    EXPECT_EQ((d("119.00") / (d("1") + d("19.00") / d("100"))).toString(10), "100.0000000000");
    EXPECT_THROW(d("1") / d("0"), zop::Error);
}

// A division by a power of ten takes a short way: it must give what the long way gives, digits and
// scale alike, which a divisor seven times as big (and the dividend with it) goes.
TEST(Decimal, ByAPowerOfTenAsTheLongWay) {
    const char* const cases[][2] = {
        {"12345.6700", "100"},
        {"-5", "1000"},
        {"0.5", "10"},
        {"1", "0.001"},
        {"7", "1"},
        {"2.25", "-100"},
        {"123.0000000000", "0.01"},
        {"9999999999999999.99", "100000"},
        {"0.0000000000000000000001", "1000000"},
    };
    for (const auto& [a, b] : cases) {
        // For 12345.6700 / 100 the second form divides 86419.6900 by 700, which is no power of ten
        // but has the same quotient.
        const Decimal q = d(a) / d(b), longWay = (d(a) * Decimal(7)) / (d(b) * Decimal(7));
        // Coefficient and scale are compared one by one, since == treats 1.50 and 1.5 as equal and
        // would hide a difference in scale.
        EXPECT_EQ(q.coefficient(), longWay.coefficient()) << a << " / " << b;
        EXPECT_EQ(q.scale(), longWay.scale()) << a << " / " << b;
    }
}

TEST(Decimal, WideProductsAndQuotientsStayPrecise) {
    Decimal big = d("9999999999999999.99"); // widest N(19,2)
    Decimal qty = d("999999999999999.999");
    // The scales add up, 2 + 3 = 5 decimals, and the last of them is the 1 from 99 * 999 = 98901.
    Decimal p = big * qty; // 34 digits: exact
    EXPECT_EQ(p.toString(), "9999999999999999980000000000000.00001");
    EXPECT_EQ((p / qty).rounded(2), big);
    Decimal x = d("123456789.123456789");
    Decimal y = d("987654321.987654321987654321");
    EXPECT_EQ(((x * y) / y).rounded(9), x);
    // A quotient by a divisor wider than 64 bits goes the slow way and is still right.
    Decimal wideDivisor = d("123456789012345678901234.5");
    EXPECT_EQ(((x * wideDivisor) / wideDivisor).rounded(9), x);
    // The exact product needs 39 digits, so it must throw instead of wrapping round or dropping
    // digits.
    EXPECT_THROW(d("1234567890123456789012345678901234567") * d("100"), zop::Error);
}

TEST(Decimal, ComparesAcrossScales) {
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_LT(d("-2"), d("-1.999"));
    // The operands are 22 decimals apart, so the comparison must not lose the small one while
    // bringing them to a common scale.
    EXPECT_GT(d("0.0000000000000000000001"), d("0"));
    EXPECT_LT(d("99999999999999999999.9"), d("100000000000000000000"));
    EXPECT_EQ(zop::max(d("1"), d("2")), d("2"));
}

TEST(Decimal, StoredScaledIntegers) {
    // The value is rounded to the wanted scale and returned without its point: 12.345 becomes
    // 12.35 and then 1235.
    EXPECT_EQ(d("12.345").scaledTo(2), 1235);
    EXPECT_EQ(d("-12.345").scaledTo(2), -1235);
    EXPECT_EQ(d("5").scaledTo(3), 5000);
    EXPECT_EQ(Decimal::fromStored(-1235, 2).toString(), "-12.35");
    // Twenty nines exceed the signed 64-bit maximum of about 9.22e18.
    EXPECT_THROW(d("99999999999999999999").scaledTo(0), zop::Error);
    EXPECT_EQ(d("123.456").integerDigits(), 3);
    // The zero before the point is not counted as a digit.
    EXPECT_EQ(d("0.5").integerDigits(), 0);
    EXPECT_EQ(d("123.4500").normalized().toString(), "123.45");
    EXPECT_EQ(d("-42.9").toInt64(), -42);
}

// Random operands of the widths the columns use, checked against an independent decimal implementation.
TEST(Decimal, AgreesWithAnIndependentOracle) {
    std::string path = testing::TempDir() + "decimal_oracle.txt";
    FILE* out = fopen(path.c_str(), "w");
    ASSERT_TRUE(out);
    // A fixed seed makes each run produce the same operands, so a failure can be repeated.
    unsigned long long state = 20261229;
    auto next = [&] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
    auto operand = [&] {
        int places = int(next() % 11);
        // The shift by 0 to 39 bits spreads the magnitudes. 100000000000 is below 2^37, so shifts
        // of 37 and more give 0 and values below one turn up too.
        long long whole = (long long)(next() % 100000000000ULL) >> (next() % 40);
        std::string frac;
        for (int i = 0; i < places; ++i)
            frac += char('0' + next() % 10);
        std::string s = (next() % 3 == 0 ? "-" : "") + std::to_string(whole) + (places ? "." + frac : "");
        return Decimal::mustParse(s);
    };
    for (int i = 0; i < 3000; ++i) {
        Decimal a = operand(), b = operand();
        // Division by zero throws, which would end the test, so such pairs are left out.
        if (b.isZero()) continue;
        // One line holds both operands, then sum, difference, product and quotient, in the order
        // the script has to read them.
        fprintf(out, "%s %s %s %s %s %s\n", a.toString().c_str(), b.toString().c_str(),
                (a + b).toString().c_str(), (a - b).toString().c_str(), (a * b).toString().c_str(),
                (a / b).toString().c_str());
    }
    // Closing flushes the buffered lines; the script started below would otherwise see a file cut
    // short.
    fclose(out);
    std::string command = "/usr/bin/python3 " ZOP_SOURCE_DIR "/tests/core/decimal_oracle.py " + path;
    FILE* check = popen(command.c_str(), "r");
    ASSERT_TRUE(check);
    char buffer[512];
    std::string report;
    // Reads to the end before pclose, so the script cannot block on a full pipe while the test
    // waits for it to exit.
    while (fgets(buffer, sizeof buffer, check))
        report += buffer;
    EXPECT_EQ(pclose(check), 0) << report;
}
