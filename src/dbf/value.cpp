/*
 * Turns the raw bytes of one field into a Value and back, choosing the format by the field's
 * one-letter type. decodeField and encodeField hold the two switches, and the helpers above them
 * each deal with one format or one check. Memo columns go another way: memoBlock and putMemoBlock
 * handle just the block number stored in the record. Nothing is kept between calls. badValue
 * throws for bad bytes when reading, wontFit for an unsuitable value when writing.
 */
#include "dbf/value.h"

#include "core/error.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zop::dbf {
namespace {

// Reading has a Place, so this message can name the record; wontFit gets just the path and the
// column.
[[noreturn]] void badValue(const Field& f, const Place& at, const QString& why) {
    throw Error(ErrorCode::Value,
                QStringLiteral("%1: stolpec %2, zapis %3: %4").arg(at.path, f.name).arg(at.record).arg(why),
                QStringLiteral("branje vrednosti"), at.path);
}

[[noreturn]] void wontFit(const Field& f, const QString& path, const QString& why) {
    throw Error(ErrorCode::Value, QStringLiteral("Stolpec %1: %2").arg(f.name, why),
                QStringLiteral("zapis vrednosti"), path);
}

// Reads n little-endian bytes, 1 to 8, as a signed number. With n = 4, FE FF FF FF collects to
// 0xFFFFFFFE; bit 31 is set, so the upper 32 bits are filled and the result is -2.
std::int64_t le(const char* p, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(p[i]);
    // The n < 8 test also keeps the shift below 64, where C++ would leave it undefined.
    if (n < 8 && (v >> (8 * n - 1)) & 1) v |= ~std::uint64_t(0) << (8 * n); // sign
    return std::int64_t(v);
}

// Keeps the low n bytes and drops the rest without notice, which is why the 'I' case of
// encodeField checks the range first.
void putLe(char* p, std::int64_t v, int n) {
    for (int i = 0; i < n; ++i)
        p[i] = char(std::uint64_t(v) >> (8 * i));
}

bool allOf(const char* p, int n, char c) {
    for (int i = 0; i < n; ++i)
        if (p[i] != c) return false;
    return true;
}

// NUL counts as a blank like the space, here and in trimmedText, so a zero-filled field reads as
// empty.
bool blank(const char* p, int n) {
    for (int i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\0') return false;
    return true;
}

QString trimmedText(const char* p, int n, CodePage cp) {
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return decode(QByteArrayView(p, n), cp);
}

// A blank field is zero at the column's scale, not an error. Otherwise the whole width goes to
// parse, padding included.
Decimal decodeNumber(const Field& f, const char* p, const Place& at) {
    if (blank(p, f.width)) return Decimal::fromScaled(0, f.decimals);
    auto v = Decimal::parse(std::string_view(p, size_t(f.width)));
    if (!v) badValue(f, at, QStringLiteral("»%1« ni število").arg(QString::fromLatin1(p, f.width).trimmed()));
    return *v;
}

Decimal decodeDouble(const Field& f, const char* p, const Place& at) {
    double d;
    // With le building the bits and memcpy moving them, neither the host's byte order nor the
    // alignment of p matters.
    std::uint64_t bits = std::uint64_t(le(p, 8));
    memcpy(&d, &bits, 8);
    if (!std::isfinite(d)) badValue(f, at, QStringLiteral("število ni končno"));
    // In fixed notation the largest double has 309 digits and the smallest ones stay under 330
    // characters, so to_chars cannot run out of room.
    char buf[400];
    // Given no precision, to_chars writes the shortest digits that read back as the same double:
    // 0.1 becomes "0.1", not its long binary expansion.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    auto v = Decimal::parse(std::string_view(buf, size_t(r.ptr - buf)));
    if (!v) badValue(f, at, QStringLiteral("število je preveliko"));
    return *v;
}

QDate decodeDate(const Field& f, const char* p, const Place& at) {
    // Eight zeros mean no date, just as blanks do.
    if (blank(p, 8) || allOf(p, 8, '0')) return {};
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (p[i] < '0' || p[i] > '9')
            badValue(f, at, QStringLiteral("»%1« ni datum").arg(QString::fromLatin1(p, 8)));
        digits[i] = p[i] - '0';
    }
    const int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const QDate d(y, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
    // The digit test alone is not enough: "20230229" passes it as 2023, 2, 29 but is no calendar
    // day.
    if (!d.isValid()) badValue(f, at, QStringLiteral("»%1« ni datum").arg(QString::fromLatin1(p, 8)));
    return d;
}

QDateTime decodeDateTime(const Field& f, const char* p, const Place& at) {
    if (blank(p, 8)) return {};
    // The first four bytes are a Julian day, the last four the milliseconds since midnight:
    // 43,200,000 is noon, and 86,400,000 would already be the next day.
    const std::int64_t day = le(p, 4), ms = le(p + 4, 4);
    if (day == 0 && ms == 0) return {};
    if (day < 0 || ms < 0 || ms >= 86'400'000) badValue(f, at, QStringLiteral("neveljaven datum in čas"));
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

// Does no conversion between kinds: a number given for a text column is refused. The reference
// points into `v` and lives no longer than it.
template <class T> const T& need(const Field& f, const Value& v, const QString& path) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    wontFit(f, path, QStringLiteral("vrednost %1 ni prave vrste").arg(describe(v)));
}

void encodeNumber(const Field& f, const Decimal& d, char* out, const QString& path) {
    // Sign and point count towards the width. In N(6,2), 12.345 becomes "12.35" and is stored with
    // one space before it; -1234.5 becomes "-1234.50", 8 characters, and is refused.
    const std::string s = d.rounded(f.decimals).toString(f.decimals);
    if (int(s.size()) > f.width)
        wontFit(f, path,
                QStringLiteral("število %1 je preširoko za N(%2,%3)")
                    .arg(QString::fromStdString(s))
                    .arg(f.width)
                    .arg(f.decimals));
    memset(out, ' ', size_t(f.width - int(s.size())));
    memcpy(out + f.width - int(s.size()), s.data(), s.size());
}

} // namespace

Value emptyValue(const Field& f) {
    switch (f.type) {
    case 'C':
    case 'M':
    case 'V':
        return QString();
    case 'N':
    case 'F':
    case 'I':
    case 'Y':
        return Decimal::fromScaled(0, f.type == 'Y' ? 4 : f.decimals);
    case 'B':
        // B is either a binary memo or a double, and the field itself tells which.
        return f.isMemo() ? Value(QByteArray()) : Value(Decimal());
    case 'D':
        return QDate();
    case 'L':
        return false;
    case 'T':
        return QDateTime();
    default:
        return QByteArray();
    }
}

Value decodeField(const Field& f, const char* p, CodePage cp, bool null, bool shortValue, const Place& at) {
    // The bytes of a null field are not looked at, so leftovers in it cannot raise an error.
    if (null) return emptyValue(f);
    switch (f.type) {
    case 'C':
        return trimmedText(p, f.width, cp);
    case 'V': {
        int n = f.width;
        // A short value keeps its length in the field's last byte: in a width of 10, a last byte
        // of 3 means three bytes count. The cap at width - 1 keeps a damaged length from reaching
        // past the data.
        if (shortValue) n = qMin(int(std::uint8_t(p[f.width - 1])), f.width - 1);
        return trimmedText(p, n, cp);
    }
    case 'Q': {
        int n = f.width;
        if (shortValue) n = qMin(int(std::uint8_t(p[f.width - 1])), f.width - 1);
        return QByteArray(p, n);
    }
    case 'N':
    case 'F':
        return decodeNumber(f, p, at);
    case 'I':
        return Decimal(le(p, 4));
    case 'Y':
        return Decimal::fromScaled(le(p, 8), 4);
    case 'B':
        return decodeDouble(f, p, at);
    case 'D':
        return decodeDate(f, p, at);
    case 'T':
        return decodeDateTime(f, p, at);
    case 'L': {
        const char c = p[0];
        // Whatever else stands there, a blank or '?' included, reads as false.
        return c == 'T' || c == 't' || c == 'Y' || c == 'y';
    }
    default:
        return QByteArray(p, f.width);
    }
}

// Each refusal is thrown before the first byte of `out` is written, so a failed call leaves the
// buffer as it was.
void encodeField(const Field& f, const Value& v, CodePage cp, char* out, const QString& path) {
    switch (f.type) {
    case 'C': {
        const QString& s = need<QString>(f, v, path);
        if (s.size() > f.width)
            wontFit(f, path,
                    QStringLiteral("besedilo ima %1 znakov, stolpec pa %2").arg(s.size()).arg(f.width));
        // The check above counts characters while the copy counts bytes, so this relies on encode
        // giving no more than one byte for each character.
        const QByteArray b = encode(s, cp, f.name, path);
        memcpy(out, b.constData(), size_t(b.size()));
        memset(out + b.size(), ' ', size_t(f.width - b.size()));
        return;
    }
    case 'N':
    case 'F':
        encodeNumber(f, need<Decimal>(f, v, path), out, path);
        return;
    case 'I': {
        const std::int64_t i = need<Decimal>(f, v, path).rounded(0).toInt64();
        if (i < INT32_MIN || i > INT32_MAX) wontFit(f, path, QStringLiteral("število je preveliko"));
        putLe(out, i, 4);
        return;
    }
    case 'Y':
        // Stored as a whole number of ten-thousandths: 12.5 is written as 125000, which
        // decodeField scales back by 4.
        putLe(out, need<Decimal>(f, v, path).scaledTo(4), 8);
        return;
    case 'D': {
        const QDate& d = need<QDate>(f, v, path);
        if (d.isNull()) {
            memset(out, ' ', 8);
        } else {
            // Outside these years the text would not be exactly the eight characters copied below.
            if (d.year() < 1 || d.year() > 9999)
                wontFit(f, path, QStringLiteral("leto %1 ni mogoče").arg(d.year()));
            memcpy(out, d.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData(), 8);
        }
        return;
    }
    case 'L':
        out[0] = need<bool>(f, v, path) ? 'T' : 'F';
        return;
    case 'T': {
        const QDateTime& t = need<QDateTime>(f, v, path);
        // A null time becomes eight zero bytes, which decodeDateTime reads back as null. Date and
        // time are taken as they stand, with no zone conversion.
        putLe(out, t.isNull() ? 0 : t.date().toJulianDay(), 4);
        putLe(out + 4, t.isNull() ? 0 : t.time().msecsSinceStartOfDay(), 4);
        return;
    }
    default:
        // Raw bytes of exactly the field's width go back unchanged, so a column of unknown type
        // can be carried over as decodeField returned it.
        if (const QByteArray* raw = std::get_if<QByteArray>(&v);
            raw && raw->size() == f.width && !f.isMemo()) {
            memcpy(out, raw->constData(), size_t(f.width));
            return;
        }
        wontFit(f, path, QStringLiteral("stolpcev vrste %1 program ne zapisuje").arg(QChar(f.type)));
    }
}

std::uint32_t memoBlock(const Field& f, const char* p, const Place& at) {
    // The cast takes the low 32 bits and so undoes le's sign extension for blocks from 0x80000000
    // up.
    if (f.binaryPointer) return std::uint32_t(le(p, 4));
    std::uint64_t n = 0;
    for (int i = 0; i < f.width; ++i) {
        const char c = p[i];
        if (c == ' ' || c == '\0') continue;
        if (c < '0' || c > '9') badValue(f, at, QStringLiteral("kazalec v datoteko memo ni število"));
        n = n * 10 + std::uint64_t(c - '0');
        // Tested after each digit, so `n` cannot overflow its 64 bits however wide the field is.
        if (n > 0xFFFFFFFFu) badValue(f, at, QStringLiteral("kazalec v datoteko memo je prevelik"));
    }
    return std::uint32_t(n);
}

void putMemoBlock(const Field& f, std::uint32_t block, char* out) {
    if (f.binaryPointer) {
        putLe(out, block, 4);
        return;
    }
    memset(out, ' ', size_t(f.width));
    // No memo is left as blanks, which memoBlock reads as 0. Other numbers are right-aligned and
    // must fit the width; a 32-bit block has up to ten digits.
    if (block == 0) return;
    const QByteArray digits = QByteArray::number(block);
    memcpy(out + f.width - digits.size(), digits.constData(), size_t(digits.size()));
}

// Used in error texts, so bytes show just their count.
QString describe(const Value& v) {
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, QString>)
                return QStringLiteral("»%1«").arg(x);
            else if constexpr (std::is_same_v<T, Decimal>)
                return QString::fromStdString(x.toString());
            else if constexpr (std::is_same_v<T, QDate>)
                return x.toString(Qt::ISODate);
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("da") : QStringLiteral("ne");
            else if constexpr (std::is_same_v<T, QDateTime>)
                return x.toString(Qt::ISODate);
            else
                return QStringLiteral("(%1 bajtov)").arg(x.size());
        },
        v);
}

} // namespace zop::dbf
