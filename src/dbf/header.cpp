/*
 * Reads the header of a DBF file into a Header and builds one for a new file. parseHeader checks
 * lengths before it trusts them, then reads the column descriptors, settles widths and offsets,
 * and last derives the memo kind and null bits. For writing, layOut validates the requested
 * columns and assigns offsets, and buildHeader turns its result into bytes. Offsets start at 1 on
 * both paths, because byte 0 of a record is the deletion mark.
 */
#include "dbf/header.h"

#include "core/error.h"
#include "dbf/io.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>

namespace zop::dbf {
namespace {

std::uint32_t le32(const char* p) {
    // Plain char may be signed, and a byte from 0x80 up would then spread its sign over the higher
    // bytes.
    auto b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}
int le16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return int(b[0]) | int(b[1]) << 8;
}
void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (8 * i));
}
void putLe16(char* p, int v) {
    p[0] = char(v);
    p[1] = char(v >> 8);
}

bool isVisual(std::uint8_t v) {
    return v == 0x30 || v == 0x31 || v == 0x32;
}

// Has a meaning just for a table with memo columns; parseHeader sets None for the others.
MemoKind memoKindOf(std::uint8_t v) {
    switch (v) {
    case 0x83:
    case 0xFB:
        return MemoKind::Dbt3;
    case 0x8B:
    case 0xCB:
        return MemoKind::Dbt4;
    default:
        return MemoKind::Fpt; // also 0x03 with memo columns: the table decides by which file exists
    }
}

bool knownVersion(std::uint8_t v) {
    switch (v) {
    case 0x02:
    case 0x03:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// The widths the decoder relies on; anything else in such a column is a damaged file.
bool widthFits(const Field& f, bool visual) {
    // Types that fall to the default, text among them, may have any width here; parseHeader has
    // refused 0 already. N and F are read up to 40 wide, though layOut creates at most 20.
    switch (f.type) {
    case 'D':
        return f.width == 8;
    case 'L':
        return f.width == 1;
    case 'I':
        return f.width == 4;
    case 'Y':
    case 'T':
        return f.width == 8;
    case 'B':
        return visual ? f.width == 8 : (f.width == 10 || f.width == 4);
    case 'M':
    case 'G':
    case 'P':
        return f.width == 10 || f.width == 4;
    case 'W':
        return f.width == 4;
    case 'N':
    case 'F':
        return f.width <= 40;
    default:
        return true;
    }
}

// Numbers the bits of the null-flags column in column order. A nullable V column followed by a
// nullable C column takes bit 0 for its length and bit 1 for null, and the C column takes bit 2.
void assignNullBits(Header& h) {
    if (h.nullFlagsField < 0) return;
    const int bits = h.fields[h.nullFlagsField].width * 8;
    int bit = 0;
    for (Field& f : h.fields) {
        if (f.isSystem()) continue;
        if (f.type == 'V' || f.type == 'Q') f.lengthBit = bit++;
        if (f.flags & 2) f.nullBit = bit++;
    }
    // The flags column is too narrow for these bits, so none are used and no bit is looked up
    // beyond its end.
    if (bit > bits)
        for (Field& f : h.fields)
            f.nullBit = f.lengthBit = -1;
}

} // namespace

bool Field::isMemo() const {
    // B is the one ambiguous type: 8 bytes wide it is a double, at other widths a memo pointer.
    return type == 'M' || type == 'G' || type == 'P' || type == 'W' || (type == 'B' && width != 8);
}

bool Field::isNumber() const {
    return type == 'N' || type == 'F' || type == 'I' || type == 'Y' || type == 'B';
}

bool Field::isKnown() const {
    static const QByteArray known = "CNFDLMIYBTGPWVQ0";
    return known.contains(type);
}

// Gives the length parseHeader needs in its view, from the first 32 bytes; 0 means there were too
// few of them.
int headerLengthOf(QByteArrayView first32) {
    return first32.size() < 32 ? 0 : le16(first32.data() + 8);
}

std::uint8_t languageByte(CodePage cp) {
    return cp == CodePage::Cp852 ? languageCp852 : languageCp1250;
}

// A language byte other than the one for code page 852, zero included, is read as 1250.
CodePage codePageOf(std::uint8_t language) {
    return language == languageCp852 ? CodePage::Cp852 : CodePage::Cp1250;
}

// Needs the whole header in bytes, while fileSize is the length of the entire file. Damage is
// reported through throwFormat with the path.
Header parseHeader(QByteArrayView bytes, std::int64_t fileSize, const QString& path) {
    if (bytes.size() < fixedHeaderLength) throwFormat(path, QStringLiteral("glava tabele je prekratka"));
    const char* p = bytes.data();
    Header h;
    const auto version = std::uint8_t(p[0]);
    // Tested before knownVersion so that these files get their own message and are not called
    // something other than a DBF.
    if (version == 0x04 || version == 0x8C)
        throwFormat(path, QStringLiteral("tabel dBase 7 program ne bere"));
    if (!knownVersion(version))
        throwFormat(path,
                    QStringLiteral("ni tabela DBF (različica 0x%1)").arg(version, 2, 16, QLatin1Char('0')));
    h.format.version = version;
    h.format.visual = isVisual(version);
    // The year is counted from 1900, so 126 is 2026. An impossible date leaves updated invalid and
    // does not stop the reading.
    h.updated = QDate(1900 + std::uint8_t(p[1]), std::uint8_t(p[2]), std::uint8_t(p[3]));
    h.records = le32(p + 4);
    h.headerLength = le16(p + 8);
    h.recordLength = le16(p + 10);
    h.language = std::uint8_t(p[29]);

    const int minHeader = fixedHeaderLength + 1 + (h.format.visual ? backlinkLength : 0);
    // The length must fit the view as well as the file, because the descriptor loop below reads
    // from the view.
    if (h.headerLength < minHeader || h.headerLength > fileSize || h.headerLength > bytes.size())
        throwFormat(path, QStringLiteral("dolžina glave (%1) ne ustreza datoteki").arg(h.headerLength));
    if (h.recordLength < 2 || h.recordLength > fileSize)
        throwFormat(path, QStringLiteral("dolžina zapisa (%1) ne ustreza datoteki").arg(h.recordLength));
    // Computed in 64 bits: a 32-bit record count times the record length can exceed 32 bits. A
    // longer file is accepted.
    if (std::int64_t(h.headerLength) + std::int64_t(h.records) * h.recordLength > fileSize)
        throwFormat(path,
                    QStringLiteral("datoteka je krajša od %1 zapisov, ki jih navaja glava").arg(h.records));

    const CodePage cp = codePageOf(h.language);
    // The backlink of a Visual FoxPro file follows the descriptors and must not be read as
    // columns.
    const int end = h.headerLength - (h.format.visual ? backlinkLength : 0);
    // Stops at the 0x0D mark or when a whole descriptor no longer fits, so a header without the
    // mark is still read within its bounds.
    for (int pos = fixedHeaderLength; pos + 32 <= end && p[pos] != '\x0D'; pos += 32) {
        const char* d = p + pos;
        int nameLength = 0;
        // The name ends at the first zero byte; whatever follows it in the 11 bytes is ignored.
        while (nameLength < 11 && d[nameLength] != '\0')
            ++nameLength;
        Field f;
        f.name = decode(QByteArrayView(d, nameLength), cp).trimmed().toLower();
        f.type = char(QChar::toUpper(char32_t(std::uint8_t(d[11]))));
        f.width = std::uint8_t(d[16]);
        f.decimals = std::uint8_t(d[17]);
        // In other versions this byte is not taken as flags, and the flags stay 0.
        if (h.format.visual) f.flags = std::uint8_t(d[18]);
        if (f.name.isEmpty())
            throwFormat(path, QStringLiteral("stolpec %1 nima imena").arg(h.fields.size() + 1));
        if (f.type == '0') h.nullFlagsField = int(h.fields.size());
        h.fields.append(f);
    }
    // Also true for an empty list, so it catches a header with no descriptors as well as one with
    // system columns alone.
    if (std::all_of(h.fields.begin(), h.fields.end(), [](const Field& f) { return f.isSystem(); }))
        throwFormat(path, QStringLiteral("tabela nima stolpcev"));

    // Clipper and others store a text column wider than 255 with the decimals byte as its high byte.
    auto total = [&](bool wideText) {
        int sum = 0;
        for (const Field& f : h.fields)
            sum += f.width + (wideText && f.type == 'C' ? f.decimals * 256 : 0);
        return sum;
    };
    // Applies when the plain widths miss the record length and the wide ones meet it exactly. A
    // single C column with width byte 44 and decimals byte 1 in a 301-byte record is 44 + 256 =
    // 300 wide.
    const bool wideText = total(false) + 1 != h.recordLength && total(true) + 1 == h.recordLength;
    // Offsets are summed from the widths; the ones stored in the descriptors are not consulted.
    int offset = 1;
    for (Field& f : h.fields) {
        if (wideText && f.type == 'C') {
            f.width += f.decimals * 256;
            f.decimals = 0;
        }
        // Must follow the widening: a text column of 256 has width byte 0 and decimals byte 1.
        if (f.width == 0) throwFormat(path, QStringLiteral("stolpec %1 ima širino 0").arg(f.name));
        if (f.type == 'M' || f.type == 'G' || f.type == 'P' || f.type == 'W' ||
            (f.type == 'B' && !h.format.visual))
            f.binaryPointer = f.width == 4;
        if (!widthFits(f, h.format.visual))
            throwFormat(path, QStringLiteral("stolpec %1 (%2) ima nepravilno širino %3")
                                  .arg(f.name, QChar(f.type))
                                  .arg(f.width));
        f.offset = offset;
        offset += f.width;
    }
    // Unused bytes at the end of a record are accepted, but a column reaching past it would read
    // into the next record.
    if (offset > h.recordLength)
        throwFormat(
            path,
            QStringLiteral("stolpci (%1 bajtov) ne gredo v zapis (%2)").arg(offset).arg(h.recordLength));

    bool memos = false;
    for (const Field& f : h.fields)
        memos = memos || f.isMemo();
    // The version byte is consulted once the columns show that there are memos at all.
    h.format.memo = memos ? memoKindOf(version) : MemoKind::None;
    assignNullBits(h);
    return h;
}

// Columns C 10, N 8,2 and D get the offsets 1, 11 and 19, and the record ends at 27. The first
// column that breaks a rule ends the call with a Schema error, so no partial list is returned.
QList<Field> layOut(const QList<FieldSpec>& fieldSpecs, const QString& path) {
    // Throws on each call, so the code after a failed check is not reached.
    auto fail = [&](const QString& what) {
        throw Error(ErrorCode::Schema, what, QStringLiteral("zgradba tabele"), path);
    };
    if (fieldSpecs.isEmpty()) fail(QStringLiteral("Tabela mora imeti vsaj en stolpec"));
    if (fieldSpecs.size() > 255) fail(QStringLiteral("Tabela ima lahko največ 255 stolpcev"));
    QList<Field> out;
    QSet<QString> names;
    int offset = 1;
    for (const FieldSpec& s : fieldSpecs) {
        Field f;
        f.name = s.name.toLower();
        f.type = char(QChar::toUpper(char32_t(s.type)));
        f.width = s.width;
        f.decimals = s.decimals;
        // Ten characters leave room for the closing zero in the 11-byte name. The test runs on the
        // lower-cased name, so capitals are accepted, and names differing just in case count as
        // duplicates below.
        static const QRegularExpression valid(QStringLiteral("^[a-z_][a-z0-9_]{0,9}$"));
        if (!valid.match(f.name).hasMatch()) fail(QStringLiteral("Neveljavno ime stolpca »%1«").arg(s.name));
        if (names.contains(f.name)) fail(QStringLiteral("Stolpec %1 je dvakrat").arg(f.name));
        names.insert(f.name);
        switch (f.type) {
        case 'C':
            // Keeps the width within the single byte buildHeader has for it; the decimals byte
            // then stays 0.
            if (f.width < 1 || f.width > 254)
                fail(QStringLiteral("Stolpec %1: širina mora biti od 1 do 254").arg(f.name));
            f.decimals = 0;
            break;
        case 'N':
        case 'F':
            // Decimals need a point and at least one digit before it: N(5,3) holds 9.999, while
            // N(4,3) is refused.
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals > 15 ||
                (f.decimals > 0 && f.decimals > f.width - 2))
                fail(QStringLiteral("Stolpec %1: neveljavna širina %2,%3")
                         .arg(f.name)
                         .arg(f.width)
                         .arg(f.decimals));
            break;
        case 'D':
            f.width = 8, f.decimals = 0;
            break;
        case 'L':
            f.width = 1, f.decimals = 0;
            break;
        case 'M':
            f.width = 10, f.decimals = 0;
            break;
        default:
            fail(QStringLiteral("Stolpec %1: vrste %2 program ne zapisuje").arg(f.name, QChar(f.type)));
        }
        f.offset = offset;
        offset += f.width;
        out.append(f);
    }
    // By now offset equals the record length, which the header stores in 16 bits.
    if (offset > 65535) fail(QStringLiteral("Zapis je predolg"));
    return out;
}

// The memo versions must agree with memoKindOf, which reads 0xF5 back as Fpt and 0x83 as Dbt3.
std::uint8_t versionByte(Variant variant, bool hasMemo) {
    if (!hasMemo) return 0x03;
    return variant == Variant::FoxPro ? 0xF5 : 0x83;
}

// Touches bytes 1 to 7 alone, so it can also refresh a header that is already complete. The year
// is one byte counted from 1900 and lasts until 2155.
void putCount(char* header, std::uint32_t records, QDate today) {
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    putLe32(header + 4, records);
}

// Expects columns from layOut, since widths and decimals are cut to one byte and the offsets are
// taken as given.
QByteArray buildHeader(Variant variant, CodePage cp, const QList<Field>& fields, std::uint32_t records) {
    const int headerLength = fixedHeaderLength + 32 * int(fields.size()) + 1;
    // The zero fill matters: it ends the names and stands for each byte not set below.
    QByteArray h(headerLength, '\0');
    bool memo = false;
    int recordLength = 1;
    for (const Field& f : fields) {
        memo = memo || f.isMemo();
        recordLength += f.width;
    }
    h[0] = char(versionByte(variant, memo));
    putCount(h.data(), records, QDate::currentDate());
    putLe16(h.data() + 8, headerLength);
    putLe16(h.data() + 10, recordLength);
    h[29] = char(languageByte(cp));
    for (int i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        char* d = h.data() + fixedHeaderLength + 32 * i;
        const QByteArray name = f.name.toUpper().toLatin1();
        memcpy(d, name.constData(), size_t(qMin<qsizetype>(name.size(), 10)));
        d[11] = f.type;
        // The DBase3 variant leaves these four bytes zero.
        if (variant == Variant::FoxPro) putLe32(d + 12, std::uint32_t(f.offset));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
    }
    // This mark ends the descriptors, and parseHeader stops at it.
    h[headerLength - 1] = '\x0D';
    return h;
}

} // namespace zop::dbf
