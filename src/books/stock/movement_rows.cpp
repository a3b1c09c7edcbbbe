/*
 * Builds the movement table in memory: fixed-width rows of bytes, each paired with a small
 * Movement record that refers to its article by number. A row starts as blanks and the put
 * functions write values at their fields' offsets, so what a writer leaves alone is stored blank.
 * Column places come from the table's own field list, looked up by name. Text is encoded to the
 * code page on the way in, while amounts travel as scaled integers.
 */
#include "books/stock/movement_rows.h"

#include "core/decimal.h"
#include "core/error.h"
#include "dbf/new_table.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace zop::books::stock::detail {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The number is the list's size before the push, so map and vector must grow together: the first
// code gets 0, the next new one 1.
std::uint32_t Articles::add(std::string_view code, const QByteArray& encoded, Article a) {
    auto [it, fresh] = byCode_.try_emplace(std::string(code), std::uint32_t(all_.size()));
    if (fresh) {
        a.code = encoded;
        all_.push_back(std::move(a));
    }
    return it->second; // the first row of a code, as a lookup by code finds it
}

std::optional<std::uint32_t> Articles::lookup(std::string_view code) const {
    auto it = byCode_.find(trimmed(code));
    if (it == byCode_.end()) return std::nullopt;
    return it->second;
}

// An article added here has `exists` and `stocked` false. Adding may move the list, so references
// taken from it earlier do not survive.
std::uint32_t Articles::find(std::string_view code, CodePage cp) {
    code = trimmed(code);
    auto it = byCode_.find(code);
    if (it != byCode_.end()) return it->second;
    QByteArray encoded = encode(QString::fromUtf8(code.data(), qsizetype(code.size())), cp);
    return add(code, encoded.leftJustified(13, ' ', true), Article{});
}

namespace {
dbf::Field column(const QList<dbf::Field>& fields, const char* name) {
    for (const dbf::Field& f : fields)
        if (f.name == QLatin1String(name)) return f;
    throw Error(ErrorCode::Schema, QStringLiteral("TEMP nima stolpca %1").arg(QLatin1String(name)));
}
} // namespace

TempColumns::TempColumns(const QList<dbf::Field>& fields)
    : tip_dok(column(fields, "tip_dok"))
    , sif_dok(column(fields, "sif_dok"))
    , sif_sm(column(fields, "sif_sm"))
    , sif_pp(column(fields, "sif_pp"))
    , sif_ar(column(fields, "sif_ar"))
    , naz_ar(column(fields, "naz_ar"))
    , cena(column(fields, "cena"))
    , pcena(column(fields, "pcena"))
    , prejem(column(fields, "prejem"))
    , izdaja(column(fields, "izdaja"))
    , datum_dok(column(fields, "datum_dok"))
    , stopnja_da(column(fields, "stopnja_da"))
    , sif_gr(column(fields, "sif_gr")) {
    // Sums every field, named above or not, onto the initial 1, the flag byte that starts a DBF
    // record.
    for (const dbf::Field& f : fields)
        recordLength += f.width;
}

Rows::Rows(int recordLength)
    : length_(recordLength) {}

void Rows::Unmap::operator()(char* p) const {
    ::munmap(p, bytes);
}

// The row's bytes stay put, since blocks never move; the movement pointer holds only until the
// next add, which may move the vector.
char* Rows::add(Movement*& movement) {
    const std::size_t i = moves_.size();
    // Row 8192 opens the second block, at offset 0 in it. The block must exist before bytes(i) is
    // asked for.
    if (i % perBlock == 0) {
        const std::size_t bytes = perBlock * std::size_t(length_);
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        blocks_.emplace_back(static_cast<char*>(p), Unmap{bytes});
    }
    moves_.push_back({});
    movement = &moves_.back();
    char* row = bytes(i);
    std::memset(row, ' ', std::size_t(length_)); // here, while the row is about to be filled
    return row;
}

// Longer input is cut to the field; shorter input leaves the rest of the field as it was.
void putBytes(const dbf::Field& f, const QByteArray& encoded, char* row) {
    std::memcpy(row + f.offset, encoded.constData(), std::size_t(qMin<qsizetype>(encoded.size(), f.width)));
}

void putText(const dbf::Field& f, std::string_view utf8, CodePage cp, char* row, const QString& file) {
    utf8 = trimmed(utf8);
    // Counts bytes, so text that fails here may still fit: "čšž" is 6 bytes but 3 characters, and
    // goes into a field of 4 by the slower way.
    bool ascii = utf8.size() <= std::size_t(f.width);
    for (std::size_t i = 0; ascii && i < utf8.size(); ++i)
        ascii = (unsigned char)utf8[i] < 0x80;
    if (ascii) {
        std::memcpy(row + f.offset, utf8.data(), utf8.size());
        return;
    }
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (text.size() > f.width)
        throw Error(ErrorCode::Value,
                    QStringLiteral("Stolpec %1: besedilo ima %2 znakov, stolpec pa %3")
                        .arg(f.name)
                        .arg(text.size())
                        .arg(f.width),
                    QStringLiteral("zapis vrednosti"), file);
    putBytes(f, encode(text, cp, f.name, file), row);
}

void putName(const dbf::Field& f, std::string_view utf8, NameCache& last, CodePage cp, char* row,
             const QString& file) {
    utf8 = trimmed(utf8);
    // An empty `stored` marks a cache not yet used; without that test a first empty name would
    // seem already encoded.
    if (utf8 != last.utf8 || last.stored.isEmpty()) {
        putText(f, utf8, cp, row, file);
        last.utf8 = utf8;
        // Taken back from the row at full width, padding included, so a later hit fills the whole
        // field.
        last.stored = QByteArray(row + f.offset, f.width);
    }
    putBytes(f, last.stored, row);
}

void putScaled(const dbf::Field& f, std::int64_t scaled, char* row, const QString& file) {
    dbf::encodeScaled(f, scaled, row + f.offset, file);
}

std::int64_t scaledTo(const Decimal& d, int places) {
    const Decimal::Coefficient c = d.coefficient();
    if (c == 0) return 0;
    // 12.50 held at two places gives 1250 directly; a coefficient beyond 64 bits must not reach
    // the cast.
    if (d.scale() == places && c >= INT64_MIN && c <= INT64_MAX) return std::int64_t(c);
    return d.scaledTo(places);
}

void putDecimal(const dbf::Field& f, const Decimal& d, char* row, const QString& file) {
    if (d.scale() == f.decimals)
        dbf::encodeScaled(f, d.coefficient(), row + f.offset, file);
    else
        dbf::encodeScaled(f, d.scaledTo(f.decimals), row + f.offset, file);
}

std::uint32_t putDate(const dbf::Field& f, std::string_view stored, char* row) {
    if (stored.size() != 10) return 0; // blanks
    char* out = row + f.offset;
    std::memcpy(out, stored.data(), 4);
    std::memcpy(out + 4, stored.data() + 5, 2);
    std::memcpy(out + 6, stored.data() + 8, 2);
    std::uint32_t key = 0;
    // "2024-03-07" is stored as 20240307 and gives the same number as key, so keys sort by date.
    for (int i = 0; i < 8; ++i)
        key = key * 10 + std::uint32_t(out[i] - '0');
    return key;
}

} // namespace zop::books::stock::detail
