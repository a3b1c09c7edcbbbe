/*
 * Builds a complete table in a file aside and puts it in place with one rename. The constructor
 * lays out the fields and buffers a header with a count of zero; add() appends raw rows through
 * the buffer, and commit() ends the file, fills in the real count and renames it. Rows are not
 * inspected, so the caller must encode them to the laid-out offsets, for numbers with
 * encodeScaled.
 */
#include "dbf/new_table.h"

#include "core/error.h"
#include "dbf/header.h"
#include "dbf/io.h"
#include "dbf/table_impl.h"

#include <cstring>

namespace zop::dbf {

namespace {
constexpr std::size_t flushEvery = 1 << 20;
}

struct NewTable::Impl {
    QString path;
    CodePage cp;
    QList<Field> fields;
    // Starts at 1 for the deletion mark: fields of 10 and 8 bytes make a 19-byte row.
    int recordLength = 1;
    int headerLength = 0;
    File file;
    QByteArray buffer;
    // File offset where the buffer's first byte will go.
    std::int64_t at = 0;
    std::uint32_t rows = 0;
    bool done = false;

    void flush() {
        file.writeAt(at, buffer);
        // Moves only after the write succeeded, so offset and buffer still agree if it throws.
        at += buffer.size();
        buffer.clear();
    }
};

NewTable::NewTable(const QString& path, const QList<FieldSpec>& wanted, CodePage cp)
    : d(std::make_unique<Impl>()) {
    d->path = path;
    d->cp = cp;
    d->fields = layOut(wanted, path);
    for (const Field& f : d->fields) {
        if (f.isMemo())
            throw Error(ErrorCode::Schema, QStringLiteral("%1: stolpec %2 je memo").arg(path, f.name),
                        QStringLiteral("nova tabela"), path);
        d->recordLength += f.width;
    }
    const QByteArray header = buildHeader(Variant::FoxPro, cp, d->fields, 0);
    d->headerLength = int(header.size());
    // Created after the schema checks, so a rejected layout leaves no file behind.
    d->file = File(asidePath(path), File::Open::CreateNew);
    d->buffer = header;
    d->buffer.reserve(qsizetype(flushEvery) + d->recordLength);
}

NewTable::~NewTable() {
    // Also false when commit() threw, so a failed commit removes the file aside as well.
    if (d->done) return;
    const QString aside = d->file.path();
    d->file.close();
    removeQuietly(aside);
}

const QList<Field>& NewTable::fields() const {
    return d->fields;
}
int NewTable::indexOf(QStringView name) const {
    for (int i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
int NewTable::recordLength() const {
    return d->recordLength;
}
CodePage NewTable::codePage() const {
    return d->cp;
}
const QString& NewTable::path() const {
    return d->path;
}

void NewTable::add(const char* rows, std::size_t count) {
    // Added in 64 bits, since the 32-bit count would wrap before the comparison.
    if (std::uint64_t(d->rows) + count > 0xFFFFFFFFu)
        throw Error(ErrorCode::Value, QStringLiteral("%1: tabela je polna").arg(d->path),
                    QStringLiteral("dodajanje"), d->path);
    const std::size_t bytes = count * std::size_t(d->recordLength);
    d->rows += std::uint32_t(count);
    if (bytes >= flushEvery) { // large runs go straight to the file
        // The buffered rows must go out first to keep the rows in order.
        d->flush();
        d->file.writeAt(d->at, rows, std::int64_t(bytes));
        d->at += std::int64_t(bytes);
        return;
    }
    d->buffer.append(rows, qsizetype(bytes));
    if (std::size_t(d->buffer.size()) >= flushEvery) d->flush();
}

// The rename comes last, after the end mark and the count, so the table's name only ever points to
// a finished file. The descriptor is closed afterwards, so no rows may follow.
std::uint32_t NewTable::commit() {
    d->buffer += '\x1A';
    d->flush();
    char head[8];
    d->file.readAt(0, head, 8);
    putCount(head, d->rows, QDate::currentDate());
    d->file.writeAt(0, head, 8);
    renameOver(d->file.path(), d->path);
    d->file.setPath(d->path);
    d->file.close();
    d->done = true;
    return d->rows;
}

namespace {
// Writes the digits backwards from `end`, the point among them; returns how many it wrote.
template <class U> int digitsOf(U v, int decimals, char* end) {
    int n = 0;
    do {
        // n counts the point too, so this holds only once. With 2 decimals, 1234 gives 12.34, and
        // 5 gives 0.05 because the loop runs on until a digit stands before the point.
        if (decimals > 0 && n == decimals) *--end = '.', ++n;
        *--end = char('0' + int(v % 10));
        ++n;
        v /= 10;
    } while (v != 0 || n <= decimals);
    return n;
}
} // namespace

void encodeScaled(const Field& f, __int128 scaled, char* out, const QString& path) {
    char digits[48];
    char* end = digits + sizeof digits;
    const bool negative = scaled < 0;
    // Negated as unsigned, because the smallest __int128 has no positive counterpart.
    const unsigned __int128 v = negative ? -(unsigned __int128)scaled : (unsigned __int128)scaled;
    int n = v >> 64 == 0 ? digitsOf(std::uint64_t(v), f.decimals, end) : digitsOf(v, f.decimals, end);
    if (negative) digits[sizeof digits - ++n] = '-';
    if (n > f.width)
        throw Error(ErrorCode::Value,
                    QStringLiteral("Stolpec %1: število je preširoko za N(%2,%3)")
                        .arg(f.name)
                        .arg(f.width)
                        .arg(f.decimals),
                    QStringLiteral("zapis vrednosti"), path);
    // Fills exactly f.width bytes with no terminator: -5 at 2 decimals in width 8 becomes three
    // spaces and -0.05. A number that is too wide throws before out is touched.
    std::memset(out, ' ', std::size_t(f.width - n));
    std::memcpy(out + f.width - n, end - n, std::size_t(n));
}

} // namespace zop::dbf
