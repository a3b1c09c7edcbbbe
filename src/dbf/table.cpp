/*
 * Opens tables and reads, writes, appends and removes rows in place, under two locks: one for the
 * use of the table, one for appends and memo writes. Opening locks the file, then loadHeader() and
 * openMemo() build the shape that records share. write() and append() accept a record only if it
 * carries the table's current shape, so rows read before a rewrite are refused after it. The count
 * in the header decides which rows exist: append() writes rows before raising it, and cutBack()
 * lowers it before cutting the file.
 */
#include "dbf/record_access.h"
#include "dbf/table_impl.h"

#include "core/error.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cstring>
#include <unistd.h>

namespace zop::dbf {

namespace {

constexpr std::int64_t scanChunk = 256 * 1024;

Error inUse(const QString& path) {
    return Error(ErrorCode::InUse, QStringLiteral("Tabela %1 je v uporabi").arg(QFileInfo(path).fileName()),
                 QStringLiteral("odpiranje tabele"), path);
}

// Goes through unsigned char because a plain char may be signed, and a byte such as 0x80 would
// then spread into the higher bits. Bytes 2C 01 00 00 give 300.
std::uint32_t le32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

} // namespace

// Swaps the part after the last dot and follows its case: "KUPCI.DBF" gives "KUPCI.FPT", while
// "kupci.Dbf", not wholly upper case, gives "kupci.fpt". A name without a suffix just gets one
// added.
QString memoPathFor(const QString& tablePath, MemoKind kind) {
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix();
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper();
    QString ext = kind == MemoKind::Fpt ? QStringLiteral("fpt") : QStringLiteral("dbt");
    if (upper) ext = ext.toUpper();
    const QString base = suffix.isEmpty() ? tablePath : tablePath.left(tablePath.size() - suffix.size() - 1);
    return base + QLatin1Char('.') + ext;
}

// Tries the expected name first, then any file in the folder that differs from it only in case.
// Returns an empty string when there is none.
QString findMemo(const QString& tablePath, MemoKind kind) {
    const QString exact = memoPathFor(tablePath, kind);
    if (QFileInfo::exists(exact)) return exact;
    const QFileInfo want(exact);
    const QDir dir = want.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(want.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return {};
}

// Gives names such as "kupci.dbf.4711-0.novo". The process id and the counter keep processes and
// calls on one machine apart, and staying in the table's folder lets the later rename work within
// one file system.
QString asidePath(const QString& path) {
    static std::atomic<int> serial{0};
    return QStringLiteral("%1.%2-%3.novo").arg(path).arg(::getpid()).arg(serial++);
}

Record makeBlank(const std::shared_ptr<const detail::Shape>& shape) {
    QByteArray bytes(shape->recordLength, ' ');
    // Goes over `stored`, not `fields`, so system columns are filled too. Binary columns need zero
    // bytes, because spaces would read as a value; character columns keep the spaces, and so does
    // the deletion mark in byte 0, meaning not deleted.
    for (const Field& f : shape->stored) {
        char* p = bytes.data() + f.offset;
        if (f.type == '0' || f.type == 'I' || f.type == 'Y' || f.type == 'T' ||
            (f.type == 'B' && !f.isMemo()) || f.binaryPointer || f.type == 'Q')
            memset(p, 0, size_t(f.width));
        else if (f.type == 'N' || f.type == 'F' || f.type == 'L')
            encodeField(f, emptyValue(f), shape->codePage, p, shape->path);
    }
    return RecordAccess::make(shape, bytes, 0);
}

// Reads the count from bytes 4 to 7 of the header and refreshes the cached `count`. With a header
// of 97 bytes and records of 50, a count of 3 needs 247 bytes; a shorter file is refused. A
// missing end mark does no harm. The product is taken in 64 bits, as a large count would overflow
// 32.
std::uint32_t Table::Impl::readCount() const {
    char b[4];
    file.readAt(4, b, 4);
    const std::uint32_t n = le32(b);
    if (header.headerLength + std::int64_t(n) * header.recordLength > file.size())
        throwFormat(path(), QStringLiteral("datoteka je krajša od %1 zapisov, ki jih navaja glava").arg(n));
    return count = n;
}

void Table::Impl::requireWritable() const {
    if (options.readOnly)
        throw Error(ErrorCode::ReadOnly, QStringLiteral("Tabela %1 je odprta samo za branje").arg(path()),
                    QStringLiteral("pisanje"), path());
}

void Table::Impl::sync() {
    if (!options.durable) return;
    file.sync();
    if (shape->memo) shape->memo->file().sync();
}

void Table::Impl::loadHeader() {
    // The size is taken after the header: a station appending writes its rows before the count.
    QByteArray bytes(32, '\0');
    // The first 32 bytes tell how long the header is, and the second read fetches all of it. The
    // buffer shrinks to what was really read, so parseHeader() sees a short file as short.
    bytes.resize(qsizetype(file.readSome(0, bytes.data(), 32)));
    const int length = headerLengthOf(bytes);
    if (length > 32) {
        bytes.resize(length);
        bytes.resize(qsizetype(file.readSome(0, bytes.data(), length)));
    }
    header = parseHeader(bytes, file.size(), path());
    count = header.records;
}

// Makes a new shape on each call, which is what separates records read before an adopt() from
// those read after it. A missing memo file does not stop the table from opening; writing a
// non-empty memo then fails in writeMemos().
void Table::Impl::openMemo() {
    Format& fmt = header.format;
    std::shared_ptr<MemoFile> memo;
    if (fmt.memo != MemoKind::None) {
        QString found = findMemo(path(), fmt.memo);
        // Version 0x03 may belong to a table with a dbt file, so that is tried when no fpt is
        // found. `fmt` refers to the header's format, so the corrected kind reaches the shape as
        // well.
        if (found.isEmpty() && fmt.version == 0x03 && fmt.memo == MemoKind::Fpt) {
            found = findMemo(path(), MemoKind::Dbt3);
            if (!found.isEmpty()) fmt.memo = MemoKind::Dbt3;
        }
        if (!found.isEmpty()) memo = std::make_shared<MemoFile>(found, fmt.memo, !options.readOnly);
    }
    const CodePage cp = options.codePage.value_or(codePageOf(header.language));
    shape = detail::makeShape(path(), fmt, cp, header.fields, header.nullFlagsField, header.recordLength,
                              std::move(memo));
}

Table::Table(std::unique_ptr<Impl> impl)
    : d(std::move(impl)) {}
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
// The locks work on the file's descriptor and are released before the file closes. `d` is null in
// a table that has been moved from.
Table::~Table() {
    if (d) {
        d->appendLock.reset();
        d->tableLock.reset();
    }
}

Table Table::open(const QString& path, const OpenOptions& options) {
    auto d = std::make_unique<Impl>();
    d->options = options;
    // A read-only table takes a shared lock even when exclusive access was asked for.
    const FileLock::Mode mode = options.access == Access::Exclusive && !options.readOnly
                                    ? FileLock::Mode::Exclusive
                                    : FileLock::Mode::Shared;
    // A table renamed over while we waited for its lock is opened again.
    for (int attempt = 0;; ++attempt) {
        d->file = File(path, options.readOnly ? File::Open::Read : File::Open::ReadWrite);
        d->tableLock = std::make_unique<FileLock>(d->file.fd(), tableLockOffset, 1, path);
        if (options.wait)
            d->tableLock->lock(mode);
        else if (!d->tableLock->tryLock(mode))
            throw inUse(path);
        // Another station may rename a new file over the path between opening and locking; the
        // lock would then be on the replaced file.
        if (d->file.isStillAt(path) || attempt > 20) break;
        // Released before the next round replaces `d->file`, whose descriptor the lock uses.
        d->tableLock.reset();
    }
    d->appendLock = std::make_unique<FileLock>(d->file.fd(), appendLockOffset, 1, path);
    d->loadHeader();
    d->openMemo();
    return Table(std::move(d));
}

// Returns true only if this call raised the lock from shared, so the caller knows whether to give
// it back. It does not wait for other stations, whatever options.wait says.
bool Table::Impl::takeExclusive() {
    requireWritable();
    if (tableLock->mode() == FileLock::Mode::Exclusive) return false;
    if (!tableLock->tryLock(FileLock::Mode::Exclusive)) throw inUse(path());
    return true;
}

void Table::Impl::giveBackShared() {
    if (options.access == Access::Shared) tableLock->tryLock(FileLock::Mode::Shared);
}

// Both old locks go before the file they were made on is replaced. `lock` must already be held on
// `renamed`, so the table is never without a lock under its name. Reloading replaces the shape,
// and records read earlier can no longer be written.
void Table::Impl::adopt(File&& renamed, std::unique_ptr<FileLock> lock) {
    appendLock.reset();
    tableLock.reset();
    file = std::move(renamed);
    tableLock = std::move(lock);
    appendLock = std::make_unique<FileLock>(file.fd(), appendLockOffset, 1, file.path());
    loadHeader();
    openMemo();
}

const QString& Table::path() const {
    return d->path();
}
// Also empty when the table has memo columns but openMemo() found no file for them.
QString Table::memoPath() const {
    return d->shape->memo ? d->shape->memo->path() : QString();
}
const QList<Field>& Table::fields() const {
    return d->shape->fields;
}
int Table::indexOf(QStringView name) const {
    return d->shape->indexOf(name);
}
CodePage Table::codePage() const {
    return d->shape->codePage;
}
const Format& Table::format() const {
    return d->shape->format;
}
Access Table::access() const {
    return d->options.access;
}
bool Table::isReadOnly() const {
    return d->options.readOnly;
}
std::uint32_t Table::recordCount() const {
    return d->readCount();
}
Record Table::blank() const {
    return makeBlank(d->shape);
}

Record Table::read(std::uint32_t number) const {
    // The cached count is tried first; the header is read again only for a number past it, which
    // may be a row another station has just appended.
    if (number == 0 || (number > d->count && number > d->readCount()))
        throw Error(ErrorCode::Value, QStringLiteral("%1: zapisa %2 ni").arg(d->path()).arg(number),
                    QStringLiteral("branje zapisa"), d->path());
    return Record(d->shape, d->file.readAt(d->recordOffset(number), d->header.recordLength), number);
}

void Table::scan(const std::function<bool(const Record&)>& visit, std::uint32_t first) const {
    // Fixed at the start, so rows appended during the scan are not visited.
    const std::uint32_t last = d->readCount();
    const std::int64_t length = d->header.recordLength;
    // Records of 100 bytes come 2621 at a time, so 3000 rows take two reads, of 2621 and 379. A
    // record longer than the chunk is read alone.
    const std::uint32_t perChunk = std::uint32_t(qMax<std::int64_t>(1, scanChunk / length));
    QByteArray chunk;
    for (std::uint32_t n = qMax<std::uint32_t>(first, 1); n <= last;) {
        const std::uint32_t rows = qMin(perChunk, last - n + 1);
        chunk.resize(qsizetype(rows * length));
        d->file.readAt(d->recordOffset(n), chunk.data(), chunk.size());
        // mid() gives each record bytes of its own, so one the visitor keeps stays intact when the
        // chunk is filled again.
        for (std::uint32_t i = 0; i < rows; ++i, ++n)
            if (!visit(Record(d->shape, chunk.mid(qsizetype(i * length), qsizetype(length)), n))) return;
    }
}

// Writes memo data and puts the resulting block numbers into the record's bytes; the row itself is
// written by the caller, which must hold the append lock. append() passes `all`, since a copied
// row still points at the blocks of the row it came from. Empty data becomes block 0 and needs no
// memo file.
void Table::Impl::writeMemos(Record& r, bool all, std::uint32_t inPlaceOf) {
    for (int i = 0; i < r.size(); ++i) {
        const Field& f = r.field(i);
        if (!f.isMemo() || (!all && !r.isChanged(i))) continue;
        const Value v = r.value(i); // an appended copy of a row reads its memo to write its own
        const QByteArray data = f.type == 'M' ? encode(std::get<QString>(v), shape->codePage, f.name, path())
                                              : std::get<QByteArray>(v);
        std::uint32_t block = 0;
        if (!data.isEmpty()) {
            if (!shape->memo)
                throw Error(ErrorCode::File, QStringLiteral("%1: datoteke memo ni").arg(path()),
                            QStringLiteral("pisanje memo"), path());
            std::uint32_t old = 0;
            if (inPlaceOf != 0) {
                // Takes the pointer from the file, not from the record, because another station
                // may have changed it since the row was read.
                const QByteArray stored = file.readAt(recordOffset(inPlaceOf) + f.offset, f.width);
                old = memoBlock(f, stored.constData(), Place{path(), inPlaceOf});
            }
            block = shape->memo->write(data, old, f.type != 'M');
        }
        putMemoBlock(f, block, r.bytes_.data() + f.offset);
        r.memos_[size_t(i)] = v;
    }
}

void Table::write(Record& r) {
    d->requireWritable();
    if (r.shape_ != d->shape)
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Zapis ni iz tabele %1 z njeno sedanjo zgradbo").arg(d->path()),
                    QStringLiteral("pisanje zapisa"), d->path());
    if (r.number_ == 0 || r.number_ > d->readCount())
        throw Error(ErrorCode::Value, QStringLiteral("%1: zapisa %2 ni").arg(d->path()).arg(r.number_),
                    QStringLiteral("pisanje zapisa"), d->path());
    if (!r.anyChanged()) return;

    bool memo = false, nulls = false;
    for (int i = 0; i < r.size(); ++i) {
        if (!r.isChanged(i)) continue;
        memo = memo || r.field(i).isMemo();
        nulls = nulls || r.field(i).nullBit >= 0;
    }
    std::optional<ScopedLock> guard;
    if (memo) {
        // Held to the end of the function, so the new pointers reach the row under the same lock
        // as the memo blocks.
        guard.emplace(*d->appendLock, FileLock::Mode::Exclusive);
        d->writeMemos(r, false, r.number_);
    }
    // Only the changed fields, so that a column another station changed meanwhile stays as it wrote it.
    std::vector<std::pair<int, int>> ranges; // offset, length
    // Joins a range to the previous one when they touch: a field at offset 1 of width 10 and one
    // at 11 of width 5 become a single write of 15 bytes.
    auto add = [&](int offset, int length) {
        if (!ranges.empty() && ranges.back().first + ranges.back().second == offset)
            ranges.back().second += length;
        else
            ranges.emplace_back(offset, length);
    };
    if (r.deletedChanged_) add(0, 1);
    for (int i = 0; i < r.size(); ++i)
        if (r.isChanged(i)) add(r.field(i).offset, r.field(i).width);
    // Null bits live in a system column that the loop over the record's visible fields does not
    // reach.
    if (nulls) {
        const Field& nf = d->shape->stored[d->shape->nullFlags];
        add(nf.offset, nf.width);
    }
    const std::int64_t base = d->recordOffset(r.number_);
    for (auto [offset, length] : ranges)
        d->file.writeAt(base + offset, r.bytes_.constData() + offset, length);
    d->sync();
    // Cleared only after everything is written, so a record whose write failed still counts as
    // changed and can be written again.
    std::fill(r.changed_.begin(), r.changed_.end(), 0);
    r.deletedChanged_ = false;
}

std::uint32_t Table::append(Record& r) {
    return append(std::span<Record>(&r, 1));
}

// Checks every record before taking the lock, so one foreign record stops the batch before
// anything is written. Memos go first, then all rows in one block, then the header count. An empty
// span adds no rows.
std::uint32_t Table::append(std::span<Record> records) {
    d->requireWritable();
    for (const Record& r : records)
        if (r.shape_ != d->shape)
            throw Error(ErrorCode::Schema,
                        QStringLiteral("Zapis ni iz tabele %1 z njeno sedanjo zgradbo").arg(d->path()),
                        QStringLiteral("dodajanje zapisa"), d->path());
    ScopedLock guard(*d->appendLock, FileLock::Mode::Exclusive);
    const std::uint32_t count = d->readCount(); // another station may have appended meanwhile
    // Added in 64 bits so the sum cannot wrap: with 4294967290 rows, five more fit and six are
    // refused.
    if (std::uint64_t(count) + records.size() > 0xFFFFFFFFu)
        throw Error(ErrorCode::Value, QStringLiteral("%1: tabela je polna").arg(d->path()),
                    QStringLiteral("dodajanje"), d->path());
    const std::int64_t end = d->recordOffset(count + 1);
    const std::int64_t oldSize = d->file.size();
    // Keeps what the new rows will overwrite, normally the old end mark, so a failed append can
    // put it back. The length is not negative, because readCount() has checked that the counted
    // rows lie within the file.
    const QByteArray tail = d->file.readAt(end, qMin<std::int64_t>(oldSize - end, 4096));
    try {
        QByteArray block;
        block.reserve(qsizetype(records.size() * std::size_t(d->header.recordLength) + 1));
        for (Record& r : records) {
            d->writeMemos(r, true, 0);
            block += r.bytes_;
        }
        block += '\x1A';
        d->file.writeAt(end, block);
        // Flushes the rows before the count that makes them visible, so that a crash in between
        // leaves a count that does not cover unwritten rows.
        if (d->options.durable) d->file.sync();
        char head[8];
        d->file.readAt(0, head, 8);
        putCount(head, count + std::uint32_t(records.size()), QDate::currentDate());
        d->file.writeAt(0, head, 8);
        d->sync();
    } catch (...) {
        try {
            d->file.truncate(oldSize);
            d->file.writeAt(end, tail);
        } catch (const Error&) {
            // The header still counts the old rows, so what is left past them is never read.
        }
        throw;
    }
    d->count = count + std::uint32_t(records.size());
    // Numbers are given only once the append has succeeded: with 7 rows before, three records
    // become 8, 9 and 10, and 8 is returned.
    for (std::size_t i = 0; i < records.size(); ++i) {
        Record& r = records[i];
        r.number_ = count + 1 + std::uint32_t(i);
        std::fill(r.changed_.begin(), r.changed_.end(), 0);
        r.deletedChanged_ = false;
    }
    return count + 1;
}

// Goes through write(), which touches only the changed parts of the row, so the fields other
// stations may have altered are not written back.
void Table::setDeleted(std::uint32_t number, bool deleted) {
    Record r = read(number);
    r.setDeleted(deleted);
    write(r);
}

void Table::cutBack(std::uint32_t count) {
    d->requireWritable();
    ScopedLock guard(*d->appendLock, FileLock::Mode::Exclusive);
    // Counted under the lock, so no append can slip in between the count and the cut.
    const std::uint32_t now = d->readCount();
    if (now <= count) return;
    // The count first: a reader meanwhile sees the shorter table, never a row about to go.
    char head[8];
    d->file.readAt(0, head, 8);
    putCount(head, count, QDate::currentDate());
    d->file.writeAt(0, head, 8);
    d->sync();
    // The start of the first row to go. With a header of 97 bytes, records of 50 and `count` 2,
    // the file is cut at 197 and the end mark makes it 198.
    const std::int64_t end = d->recordOffset(count + 1);
    d->file.truncate(end);
    d->file.writeAt(end, "\x1A", 1);
    d->sync();
    d->count = count;
}

} // namespace zop::dbf
