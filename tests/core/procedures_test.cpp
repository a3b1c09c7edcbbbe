#include "core/procedures.h"

#include <gtest/gtest.h>

using namespace zop;

TEST(Procedures, LetterConversions) {
    EXPECT_EQ(SLO2CSZ(u"Čevlji Šport Žiga Ćuk Đurđa č š ž ć đ ÄÖ"_qs),
              u"Cevlji Sport Ziga Cuk Durda c s z c d ÄÖ"_qs);
    EXPECT_EQ(ENG2SLO(u"ŠĐŽČĆšđžčć ab"_qs), QStringLiteral("[\\@^]{|`~} ab"));
}

TEST(Procedures, TaxNumberCheckDigit) {
    // 1234567: weighted sum 8+14+18+20+20+18+14 = 112, 112 % 11 = 2, check digit 9.
    EXPECT_TRUE(CHECK_DS("12345679"));
    EXPECT_FALSE(CHECK_DS("12345678"));
    // 1000001: 8 + 2 = 10, remainder 10, check 1.  1000004: 8 + 8 = 16, remainder 5, check 6.
    EXPECT_TRUE(CHECK_DS("10000011"));
    EXPECT_TRUE(CHECK_DS("10000046"));
    // 2000003: 16 + 6 = 22, remainder 0 -> 0.  3000005: 24 + 10 = 34, remainder 1 -> only 0 is accepted.
    EXPECT_TRUE(CHECK_DS("20000030"));
    EXPECT_TRUE(CHECK_DS("30000050"));
    for (char c = '1'; c <= '9'; ++c)
        EXPECT_FALSE(CHECK_DS(QStringLiteral("3000005") + QChar(c)));
    EXPECT_TRUE(CHECK_DS(""));         // all digits read as 0: the check digit 0 matches
    EXPECT_TRUE(CHECK_DS("x0000000")); // a character that is not a digit counts as 0
}

TEST(Procedures, GiroAccountCheckDigits) {
    // First sum: eb 123 -> 3+14+3 = 20; vz third digit 5 -> 15; partija 1234567 -> 7+2+9+28+5+18+49 = 118.
    // 153 -> first check 7. Second: 3+4+21+24+25+24+21 = 122, + 14 = 136, 136 % 11 = 4 -> 7.
    EXPECT_TRUE(CHECK_PARTIJA("505", "123", "123456777"));
    EXPECT_FALSE(CHECK_PARTIJA("505", "123", "123456778"));
    EXPECT_FALSE(CHECK_PARTIJA("505", "123", "123456787"));
    EXPECT_FALSE(CHECK_PARTIJA("506", "123", "123456777"));
}

TEST(Procedures, BarcodeString) {
    QString zero = BARCODE("0012345678905");
    ASSERT_EQ(zero.size(), 14);
    EXPECT_EQ(zero[0], QChar(33));
    EXPECT_EQ(zero[1], QChar(96));
    for (int i = 2; i <= 6; ++i)
        EXPECT_TRUE(zero[i] >= u'0' && zero[i] <= u'9') << i;
    // Leading 3: AABBBA, so d3 is A and d4..d6 are B, d7 A.
    EXPECT_EQ(BARCODE("3830001234565"), QString() + QChar(36) + QChar(96 + 8) + QChar(48 + 3) +
                                            QChar(64 + 0) + QChar(64 + 0) + QChar(64 + 0) + QChar(48 + 1) +
                                            QChar(124) + QChar(80 + 2) + QChar(80 + 3) + QChar(80 + 4) +
                                            QChar(80 + 5) + QChar(80 + 6) + QChar(112 + 5));
}

#include "core/password.h"

TEST(Password, HashesTheUpperCasedPassword) {
    QString stored = hashPassword(u"geslo Č1"_qs);
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_LE(stored.size(), passwordHashWidth);
    EXPECT_FALSE(stored.contains(u"GESLO"_qs));
    EXPECT_TRUE(verifyPassword(stored, u"GESLO Č1"_qs));
    EXPECT_TRUE(verifyPassword(stored, u"geslo č1"_qs));
    EXPECT_FALSE(verifyPassword(stored, u"geslo"_qs));
    EXPECT_FALSE(verifyPassword(u"GESLO Č1"_qs, u"GESLO Č1"_qs)); // a password in the clear never logs in
    EXPECT_TRUE(verifyPassword(hashPassword(QString()), QString()));
    // Nothing stored is no password, however it came to be stored: an empty field only.
    EXPECT_TRUE(verifyPassword(QString(), QString()));
    EXPECT_FALSE(verifyPassword(QString(), u"X"_qs));
    EXPECT_FALSE(verifyPassword(hashPassword(QString()), u"X"_qs));
}

#include "core/errhand.h"

TEST(Errhand, NamesEverythingButBoundValues) {
    Error e(ErrorCode::Database, u"disk I/O error"_qs, u"UPDATE arti SET sta_ar = ?"_qs, u"arti"_qs);
    QString text = errhandText(e);
    EXPECT_TRUE(
        text.startsWith(u"Napaka: 30 disk I/O error Vrstica: UPDATE arti SET sta_ar = ? Vrstica: "_qs))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u" Procedura: "_qs));
    EXPECT_TRUE(text.endsWith(u" Baza: arti"_qs));
    EXPECT_TRUE(errhandText(Error(ErrorCode::General, u"x"_qs)).endsWith(u" Baza: "_qs)); // no table selected
}
