// Whole-file writes: each builds the new table in a file aside, flushes it, locks it and renames it
// over the old one. Of a table and its memo file, the one renamed first is the one the other can
// live with: a new memo file starts as a copy of the old (so old pointers still hold) and goes
// first; an emptied table goes before its emptied memo file.
#include "dbf/record_access.h"
#include "dbf/table_impl.h"

#include "core/error.h"

#include <cstring>

namespace zop::dbf {
namespace {

// Creates tables and rebuilds them whole: packing, emptying and changing columns. Packing, zapping
// and restructuring first take the open table exclusively, fill an Aside, flush and lock it,
// rename it over the table and hand file and lock to Impl::adopt(), which reloads header and
// layout. Rows come from scan() and leave through RowWriter, whose row count goes into the header
// last. An exception before the rename removes the files aside and returns a shared table to its
// shared lock. The single-column changes build a column list and leave the work to restructure().
constexpr qsizetype flushEvery = 256 * 1024;

// The error names the table, not the file aside.
File openAside(const QString& target) {
    // The code and the attempted action are kept, so a caller that tests the code sees the same
    // error as for a direct failure.
    try {
        return File(asidePath(target), File::Open::CreateNew);
    } catch (const Error& e) {
        throw Error(e.code(), QStringLiteral("%1 (%2)").arg(e.message(), target), e.attempted(), target);
    }
}

// Owns a file under a temporary name until commit() renames it to the target. One that goes out of
// scope uncommitted deletes its file. After commit() the open file may be moved out, because the
// destructor's body then does nothing.
class Aside {
public:
    explicit Aside(const QString& target)
        : target_(target)
        , file(openAside(target)) {}
    ~Aside() {
        if (done_) return;
        const QString p = file.path();
        file.close();
        removeQuietly(p);
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;
    // `done_` is set last, so when renameOver() throws the destructor still removes the file
    // aside. The path is changed because adopt() and later messages take the table's name from the
    // file.
    void commit() {
        renameOver(file.path(), target_);
        file.setPath(target_);
        done_ = true;
    }
    const QString& target() const { return target_; }

private:
    QString target_;
    bool done_ = false;

public:
    File file;
};

// Rows streamed into a file at a position, in large writes.
class RowWriter {
public:
    // Keeps a reference, so the file must outlive the writer. `at` is the header length, where the
    // first row begins.
    RowWriter(File& file, std::int64_t at)
        : file_(file)
        , at_(at) {}
    void add(const QByteArray& bytes) {
        buffer_ += bytes;
        ++rows_;
        // With rows of 100 bytes the buffer goes out after 2622 of them, at 262200 bytes.
        if (buffer_.size() >= flushEvery) flush();
    }
    void flush() {
        file_.writeAt(at_, buffer_);
        at_ += buffer_.size();
        buffer_.clear();
    }
    // Must be called after the last add(): rows still in the buffer are written here, followed by
    // the 0x1A end-of-file mark.
    void finish() {
        buffer_ += '\x1A';
        flush();
    }
    std::uint32_t rows() const { return rows_; }

private:
    File& file_;
    std::int64_t at_;
    QByteArray buffer_;
    std::uint32_t rows_ = 0;
};

// Puts the final row count and today's date into a header already written, since the count is
// known only after the rows have been filtered or copied.
void setCount(File& file, std::uint32_t rows) {
    char head[8];
    file.readAt(0, head, 8);
    putCount(head, rows, QDate::currentDate());
    file.writeAt(0, head, 8);
}

// Called before the rename, so the new file is already locked when it appears under the table's
// name. A shared table gets a shared lock here, which ends the exclusive use as soon as the new
// file is adopted.
std::unique_ptr<FileLock> lockNew(File& file, const QString& path, const OpenOptions& options) {
    auto lock = std::make_unique<FileLock>(file.fd(), tableLockOffset, 1, path);
    lock->lock(options.access == Access::Exclusive ? FileLock::Mode::Exclusive : FileLock::Mode::Shared);
    return lock;
}

void copyFile(const File& from, File& to) {
    const std::int64_t size = from.size();
    QByteArray chunk;
    // Copies at most 1 MiB at a time: a file of 2.5 MiB takes three rounds, an empty one none.
    for (std::int64_t at = 0; at < size; at += chunk.size()) {
        chunk = from.readAt(at, qMin<std::int64_t>(size - at, 1 << 20));
        to.writeAt(at, chunk);
    }
}

// Gives a shared table back its shared lock when a rewrite fails.
class ExclusiveUse {
public:
    // takeExclusive() returns false when the table was already held exclusively, and the
    // destructor then leaves the lock alone. Declared first in each rewrite, so that it is
    // destroyed last, after the files aside are gone.
    explicit ExclusiveUse(Table::Impl& d)
        : d_(d)
        , taken_(d.takeExclusive()) {}
    ~ExclusiveUse() {
        if (taken_ && !adopted_) d_.giveBackShared();
    }
    // Call after Impl::adopt(): the table then holds the new file's lock, already in the right
    // mode, and there is nothing to give back.
    void adopted() { adopted_ = true; }

private:
    Table::Impl& d_;
    bool taken_;
    bool adopted_ = false;
};

FieldSpec specOf(const Field& f) {
    return FieldSpec{f.name, f.type, f.width, f.decimals};
}

} // namespace

// Serves rows on their way into a rewritten table. Fields not marked as changed are skipped, which
// leaves alone the block pointers restructure() has copied directly.
void RecordAccess::writeMemos(Record& r, MemoFile& memo, CodePage cp, const QString& path) {
    for (int i = 0; i < r.size(); ++i) {
        const Field& f = r.field(i);
        if (!f.isMemo() || !r.isChanged(i)) continue;
        const Value v = r.value(i);
        const QByteArray data =
            f.type == 'M' ? encode(std::get<QString>(v), cp, f.name, path) : std::get<QByteArray>(v);
        // Empty data takes no block and is stored as pointer 0. The 0 passed to write() says there
        // is no earlier block, as the row is new.
        putMemoBlock(f, data.isEmpty() ? 0 : memo.write(data, 0, f.type != 'M'), r.bytes_.data() + f.offset);
    }
}

Table Table::create(const QString& path, const QList<FieldSpec>& fieldSpecs, Variant variant, CodePage cp,
                    OpenOptions options) {
    options.readOnly = false;
    // The layout is worked out before any file is made, so an error in the column list leaves the
    // disk untouched.
    const QList<Field> fields = layOut(fieldSpecs, path);
    bool memo = false;
    for (const Field& f : fields)
        memo = memo || f.isMemo();
    const MemoKind kind = variant == Variant::FoxPro ? MemoKind::Fpt : MemoKind::Dbt3;

    Aside dbf(path);
    dbf.file.writeAt(0, buildHeader(variant, cp, fields, 0) + '\x1A');
    std::optional<Aside> memoFile;
    if (memo) {
        memoFile.emplace(memoPathFor(path, kind));
        MemoFile::initialise(memoFile->file, kind);
        memoFile->file.sync();
    }
    dbf.file.sync();
    auto lock = lockNew(dbf.file, path, options);
    if (memoFile) memoFile->commit();
    dbf.commit();

    auto d = std::make_unique<Impl>();
    d->options = options;
    d->file = std::move(dbf.file);
    d->tableLock = std::move(lock);
    d->appendLock = std::make_unique<FileLock>(d->file.fd(), appendLockOffset, 1, path);
    d->loadHeader();
    d->openMemo();
    return Table(std::move(d));
}

void Table::pack() {
    packKeeping({});
}

// One pass over the old table. The memo file is not rewritten: kept rows are copied byte for byte,
// so their block pointers still hold.
void Table::packKeeping(const std::function<bool(const Record&)>& keep) {
    ExclusiveUse use(*d);
    Aside dbf(d->path());
    // The old header is copied as it is, with its old count, which setCount() corrects once the
    // rows are written.
    dbf.file.writeAt(0, d->file.readAt(0, d->header.headerLength));
    RowWriter rows(dbf.file, d->header.headerLength);
    scan([&](const Record& r) {
        // `keep` is not asked about rows marked deleted; an empty `keep` accepts every live row.
        if (!r.isDeleted() && (!keep || keep(r))) rows.add(RecordAccess::bytes(r));
        return true;
    });
    rows.finish();
    setCount(dbf.file, rows.rows());
    dbf.file.sync();
    auto lock = lockNew(dbf.file, d->path(), d->options);
    dbf.commit();
    d->adopt(std::move(dbf.file), std::move(lock));
    use.adopted();
}

void Table::zap() {
    ExclusiveUse use(*d);
    Aside dbf(d->path());
    QByteArray header = d->file.readAt(0, d->header.headerLength);
    putCount(header.data(), 0, QDate::currentDate());
    dbf.file.writeAt(0, header + '\x1A');
    std::optional<Aside> memo;
    if (d->shape->memo) {
        // Uses the path of the memo file in use, not one built by memoPathFor(), since findMemo()
        // may have found it under a different letter case.
        memo.emplace(d->shape->memo->path());
        MemoFile::initialise(memo->file,
                             d->shape->memo->kind() == MemoKind::Fpt ? MemoKind::Fpt : MemoKind::Dbt3);
        memo->file.sync();
    }
    dbf.file.sync();
    auto lock = lockNew(dbf.file, d->path(), d->options);
    dbf.commit();
    if (memo) memo->commit();
    d->adopt(std::move(dbf.file), std::move(lock));
    use.adopted();
}

// Changes neither the table nor its locks; the renames are left to the caller. `memo` is ignored
// when the table has no memo file.
void Table::writeEmptied(const QString& table, const QString& memo) const {
    // A file left under this name by an earlier call would get in the way of CreateNew.
    removeQuietly(table);
    File dbf(table, File::Open::CreateNew);
    QByteArray header = d->file.readAt(0, d->header.headerLength);
    putCount(header.data(), 0, QDate::currentDate());
    dbf.writeAt(0, header + '\x1A');
    dbf.sync();
    if (!d->shape->memo) return;
    removeQuietly(memo);
    File m(memo, File::Open::CreateNew);
    MemoFile::initialise(m, d->shape->memo->kind() == MemoKind::Fpt ? MemoKind::Fpt : MemoKind::Dbt3);
    m.sync();
}

void Table::restructure(const QList<Column>& columns) {
    ExclusiveUse use(*d);
    // A reference to the table's own shape, which adopt() replaces, so whatever is needed from it
    // must be read before that call.
    const auto& old = d->shape;
    if (!old->format.writable())
        throw Error(ErrorCode::FileFormat,
                    QStringLiteral("%1: zgradbo lahko program spremeni le tabelam FoxPro 2 in dBase III")
                        .arg(d->path()),
                    QStringLiteral("sprememba zgradbe"), d->path());
    // A table without memo columns counts as FoxPro here, so a memo column added to it gets an fpt
    // file.
    const Variant variant = old->format.memo == MemoKind::Dbt3 ? Variant::DBase3 : Variant::FoxPro;
    const MemoKind kind = variant == Variant::FoxPro ? MemoKind::Fpt : MemoKind::Dbt3;

    QList<FieldSpec> fieldSpecs;
    QList<int> from;
    QList<bool> cut;
    for (const Column& c : columns) {
        fieldSpecs.append(c.fieldSpec);
        cut.append(c.cut);
        // -1 marks a new column: the copying loop skips it and it keeps the value makeBlank() gave
        // it.
        const int i = c.from.isEmpty() ? -1 : old->indexOf(c.from);
        if (!c.from.isEmpty() && i < 0)
            throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(d->path(), c.from),
                        QStringLiteral("sprememba zgradbe"), d->path());
        from.append(i);
    }
    const QList<Field> fields = layOut(fieldSpecs, d->path());
    bool memo = false;
    for (const Field& f : fields)
        memo = memo || f.isMemo();

    Aside dbf(d->path());
    const QByteArray header = buildHeader(variant, old->codePage, fields, 0);
    dbf.file.writeAt(0, header);
    std::optional<Aside> memoAside;
    std::shared_ptr<MemoFile> newMemo;
    // Old block numbers mean something only in a copy of the same kind of memo file. Otherwise the
    // new file starts empty and each memo is read and written again.
    const bool keepBlocks = memo && old->memo && old->memo->kind() == kind;
    if (memo) {
        memoAside.emplace(memoPathFor(d->path(), kind));
        if (keepBlocks)
            copyFile(old->memo->file(), memoAside->file);
        else
            MemoFile::initialise(memoAside->file, kind);
        newMemo = std::make_shared<MemoFile>(memoAside->file.path(), kind, true);
    }
    Format format;
    format.version = versionByte(variant, memo);
    format.memo = memo ? kind : MemoKind::None;
    // Starts at 1 for the deletion mark: columns of width 10 and 5 make a record of 16 bytes.
    int recordLength = 1;
    for (const Field& f : fields)
        recordLength += f.width;
    const auto shape = detail::makeShape(d->path(), format, old->codePage, fields, -1, recordLength, newMemo);

    RowWriter rows(dbf.file, header.size());
    scan([&](const Record& r) {
        Record n = makeBlank(shape);
        RecordAccess::bytes(n)[0] = r.isDeleted() ? '*' : ' ';
        for (int j = 0; j < fields.size(); ++j) {
            if (from[j] < 0) continue;
            const Field& of = r.field(from[j]);
            const Field& nf = fields[j];
            // Copies the pointer alone, past set(), so the field is not marked as changed and
            // writeMemos() does not write its text a second time.
            if (keepBlocks && of.isMemo() && nf.type == of.type) {
                const std::uint32_t block = memoBlock(of, RecordAccess::bytes(r).constData() + of.offset,
                                                      Place{d->path(), r.number()});
                putMemoBlock(nf, block, RecordAccess::bytes(n).data() + nf.offset);
            } else {
                Value v = r.value(from[j]);
                // Cutting comes before set(), which refuses a text too long for its column. With
                // width 5, "Ljubljana" becomes "Ljubl".
                if (auto* text = std::get_if<QString>(&v); text && cut[j] && nf.type == 'C')
                    *text = text->left(nf.width);
                n.set(j, v);
            }
        }
        if (newMemo) RecordAccess::writeMemos(n, *newMemo, old->codePage, d->path());
        rows.add(RecordAccess::bytes(n));
        return true;
    });
    rows.finish();
    setCount(dbf.file, rows.rows());
    dbf.file.sync();
    if (newMemo) newMemo->file().sync();
    auto lock = lockNew(dbf.file, d->path(), d->options);
    const QString oldMemo = old->memo ? old->memo->path() : QString();
    if (memoAside) memoAside->commit();
    dbf.commit();
    // Removes the old memo file when no memo column remains or the new one has another name, for
    // instance in a different letter case.
    if (!oldMemo.isEmpty() && (!memoAside || memoAside->target() != oldMemo)) removeQuietly(oldMemo);
    d->adopt(std::move(dbf.file), std::move(lock));
    use.adopted();
}

void Table::addColumn(const FieldSpec& fieldSpec) {
    QList<Column> columns;
    for (const Field& f : fields())
        columns.append({specOf(f), f.name});
    columns.append({fieldSpec, {}});
    restructure(columns);
}

// The name is checked here because a missing one would simply leave the list complete, and the
// table would be rewritten for nothing.
void Table::removeColumn(QStringView name) {
    QList<Column> columns;
    if (indexOf(name) < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(path()).arg(name),
                    QStringLiteral("sprememba zgradbe"), path());
    for (const Field& f : fields())
        if (f.name.compare(name, Qt::CaseInsensitive) != 0) columns.append({specOf(f), f.name});
    restructure(columns);
}

void Table::renameColumn(QStringView name, const QString& newName) {
    QList<Column> columns;
    for (const Field& f : fields()) {
        FieldSpec s = specOf(f);
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) s.name = newName;
        columns.append({s, f.name});
    }
    // restructure() looks up the source columns before it lays out the fields, so the empty
    // FieldSpec is never used.
    if (indexOf(name) < 0) columns.append({FieldSpec{}, name.toString()}); // fails naming the column
    restructure(columns);
}

// `cut` stays false, so a value that does not fit the new width makes the whole change fail and
// the table stays as it was.
void Table::resizeColumn(QStringView name, int width, int decimals) {
    QList<Column> columns;
    for (const Field& f : fields()) {
        FieldSpec s = specOf(f);
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) s.width = width, s.decimals = decimals;
        columns.append({s, f.name});
    }
    if (indexOf(name) < 0) columns.append({FieldSpec{}, name.toString()});
    restructure(columns);
}

} // namespace zop::dbf
