/*
 * Small text procedures: letter substitution, check digits and bar-code text. The digit routines
 * read through digitAt, so short or malformed input is computed with zeros in the missing places
 * and raises no error.
 */
#include "core/procedures.h"

namespace zop {
namespace {

struct Letter {
    char16_t slovene;
    char plain;
    char iso646;
};
constexpr Letter letters[] = {
    {u'Š', 'S', '['}, {u'Đ', 'D', '\\'}, {u'Ž', 'Z', '@'}, {u'Č', 'C', '^'}, {u'Ć', 'C', ']'},
    {u'š', 's', '{'}, {u'đ', 'd', '|'},  {u'ž', 'z', '`'}, {u'č', 'c', '~'}, {u'ć', 'c', '}'},
};

// Length and other characters stay as they are. The inner loop needs no break, because a
// replacement is ASCII and cannot match a further entry.
template <class Pick> QString replaced(const QString& text, Pick pick) {
    QString out = text;
    for (QChar& c : out)
        for (const Letter& l : letters)
            if (c.unicode() == l.slovene) c = QChar(pick(l));
    return out;
}

// A character that is not a digit counts as 0.
int digitAt(const QString& s, int i) {
    if (i >= s.size()) return 0;
    QChar c = s[i];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

int weighted(const QString& s, int from, std::initializer_list<int> weights) {
    int sum = 0, i = from;
    for (int w : weights)
        sum += digitAt(s, i++) * w;
    return sum;
}

// Remainders 0 and 1 both give 0, since 11 - r would have two digits.
int mod11Digit(int sum) {
    int r = sum % 11;
    return r <= 1 ? 0 : 11 - r;
}

} // namespace

QString SLO2CSZ(const QString& text) {
    return replaced(text, [](const Letter& l) { return l.plain; });
}

QString ENG2SLO(const QString& text) {
    return replaced(text, [](const Letter& l) { return l.iso646; });
}

bool CHECK_DS(const QString& taxNumber) {
    // For 12345679 the weighted sum is 112, the remainder 2 and the digit 9, so it passes. Length
    // is not checked: characters past the eighth are ignored.
    return digitAt(taxNumber, 7) == mod11Digit(weighted(taxNumber, 0, {8, 7, 6, 5, 4, 3, 2}));
}

bool CHECK_PARTIJA(const QString& vz, const QString& eb, const QString& partija) {
    // The first check digit covers eb, the third digit of vz and seven digits of partija; the
    // second covers those seven and the first check digit. With zeros in eb and vz, 100000032
    // passes: 7 gives 3, then 3 + 2 * 3 = 9 gives 2.
    int first = weighted(eb, 0, {3, 7, 1}) + digitAt(vz, 2) * 3 + weighted(partija, 0, {7, 1, 3, 7, 1, 3, 7});
    int check1 = first % 10 == 0 ? 0 : 10 - first % 10;
    if (digitAt(partija, 7) != check1) return false;
    int second = weighted(partija, 0, {3, 2, 7, 6, 5, 4, 3}) + 2 * check1;
    return digitAt(partija, 8) == mod11Digit(second);
}

QString BARCODE(const QString& ean13) {
    // Parity of the left half by the leading digit, positions 1 to 6 (the first is always A).
    static const char* parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                     "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
    int d[13];
    for (int i = 0; i < 13; ++i)
        d[i] = digitAt(ean13, i);
    QString out;
    // Each group of positions has its own range of characters. With leading digits 3, 8, 3, 8 the
    // row is AABBBA, and the text starts with the codes 36, 104, 51 and 72. Since digitAt stays
    // within 0 to 9, d[0] is a valid row number.
    out += QChar(33 + d[0]);
    out += QChar(96 + d[1]);
    for (int i = 2; i <= 6; ++i)
        out += QChar((parity[d[0]][i - 1] == 'B' ? 64 : 48) + d[i]);
    out += QChar(124);
    for (int i = 7; i <= 11; ++i)
        out += QChar(80 + d[i]);
    out += QChar(112 + d[12]);
    return out;
}

} // namespace zop
