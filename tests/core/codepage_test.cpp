/*
 * Checks the conversion between QString and the two single-byte pages Cp1250 and Cp852 in both
 * directions. The parameterised tests run once per page: one compares the upper half with a table
 * printed by Python's codec, the other sends a text out and back. The plain tests pin known bytes
 * and the error raised for a character the page lacks.
 */
#include "core/codepage.h"
#include "core/error.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace zop;

namespace {

// The system's own codecs, as an independent reading of both standards: one line per byte
// 0x80..0xFF, the code point or -1 where the page leaves the byte undefined.
QList<int> pythonTable(const char* codec) {
    // An undefined byte still prints a line, so the position in the output stays equal to the byte
    // minus 0x80.
    const QString script = QStringLiteral("import sys\n"
                                          "for b in range(128, 256):\n"
                                          "    try: print(ord(bytes([b]).decode(sys.argv[1])))\n"
                                          "    except UnicodeDecodeError: print(-1)\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, QString::fromLatin1(codec)});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. A run that prints too little is caught by the caller's size
    // check.
    EXPECT_TRUE(p.waitForFinished(30000));
    QList<int> out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) out.append(line.toInt());
    return out;
}

struct Page {
    CodePage cp;
    const char* codec;
};

// googletest finds this by argument-dependent lookup and prints the codec name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const Page& p, std::ostream* os) {
    *os << p.codec;
}

class CodePageTest : public ::testing::TestWithParam<Page> {};

TEST_P(CodePageTest, UpperHalfMatchesThePlatformCodec) {
    const QList<int> expected = pythonTable(GetParam().codec);
    // Ends the test when the list is short, because the loop below indexes it up to 127.
    ASSERT_EQ(expected.size(), 128);
    for (int b = 0x80; b < 0x100; ++b) {
        const int want = expected[b - 0x80];
        const char16_t got = decodeByte(static_cast<unsigned char>(b), GetParam().cp);
        if (want < 0) {
            // Python leaves 0x81 undefined in cp1250, so there want is -1 and got must be U+0081.
            EXPECT_EQ(got, b) << "undefined byte " << b << " must read as its C1 control";
        } else {
            EXPECT_EQ(got, want) << "byte " << b;
            EXPECT_EQ(encodeChar(got, GetParam().cp), b) << "code point " << want;
        }
    }
}

TEST_P(CodePageTest, SlovenianTextRoundTrips) {
    const QString text = QStringLiteral("ČčŠšŽžĆćĐđ Ää Öö Üü ß Łł ő 0-9 az AZ");
    const QByteArray bytes = encode(text, GetParam().cp);
    // One byte per UTF-16 unit; the text holds no surrogate pair, so the two sizes are comparable.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(decode(bytes, GetParam().cp), text);
}

INSTANTIATE_TEST_SUITE_P(Both, CodePageTest,
                         ::testing::Values(Page{CodePage::Cp1250, "cp1250"}, Page{CodePage::Cp852, "cp852"}),
                         [](const auto& info) { return std::string(info.param.codec); });

TEST(CodePage, SlovenianLettersHaveTheirKnownBytes) {
    const QString letters = QStringLiteral("ČčŠšŽžĆćĐđ");
    EXPECT_EQ(encode(letters, CodePage::Cp1250), QByteArray("\xC8\xE8\x8A\x9A\x8E\x9E\xC6\xE6\xD0\xF0"));
    EXPECT_EQ(encode(letters, CodePage::Cp852), QByteArray("\xAC\x9F\xE6\xE7\xA6\xA7\x8F\x86\xD1\xD0"));
}

TEST(CodePage, MissingCharacterIsAnErrorNamingIt) {
    struct Case {
        QString text;
        CodePage cp;
        QString named;
    };
    const Case cases[] = {
        {QStringLiteral("cena 5 €"), CodePage::Cp852, QStringLiteral("U+20AC")},
        {QStringLiteral("box ░"), CodePage::Cp1250, QStringLiteral("U+2591")},
        {QStringLiteral("日"), CodePage::Cp1250, QStringLiteral("U+65E5")},
        {QStringLiteral("a 😀"), CodePage::Cp1250, QStringLiteral("U+1F600")},
    };
    // The last text ends in a surrogate pair, two QChars that must be reported as the single code
    // point U+1F600.
    for (const Case& c : cases) {
        try {
            encode(c.text, c.cp, QStringLiteral("naz_ar"), QStringLiteral("/x/ARTI.DBF"));
            ADD_FAILURE() << c.text.toStdString() << " encoded";
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), ErrorCode::Value);
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("naz_ar")));
            EXPECT_EQ(e.table(), QStringLiteral("/x/ARTI.DBF"));
        }
    }
}

} // namespace
