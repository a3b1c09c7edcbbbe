#pragma once
// The state behind a Table, shared by the row operations and the whole-file rewrites.
#include "core/file_lock.h"
#include "dbf/header.h"
#include "dbf/io.h"
#include "dbf/shape.h"
#include "dbf/table.h"

namespace zop::dbf {

struct Table::Impl {
    OpenOptions options;
    File file;
    Header header;
    std::shared_ptr<detail::Shape> shape;
    std::unique_ptr<FileLock> tableLock, appendLock;
    mutable std::uint32_t count = 0;

    const QString& path() const { return file.path(); }
    std::int64_t recordOffset(std::uint32_t number) const {
        return header.headerLength + std::int64_t(number - 1) * header.recordLength;
    }
    std::uint32_t readCount() const;
    void requireWritable() const;
    // Takes exclusive use for a whole-file rewrite; returns whether it must be given back.
    bool takeExclusive();
    void giveBackShared();
    // Writes the memo values of `r` that must be written: changed ones, or all when appending.
    void writeMemos(Record& r, bool all, std::uint32_t inPlaceOf);
    void sync();
    // Puts a freshly written file (already at its path, locked as `options` says) in place of the old.
    void adopt(File&& renamed, std::unique_ptr<FileLock> lock);
    void loadHeader();
    void openMemo();
};

Record makeBlank(const std::shared_ptr<const detail::Shape>& shape);
QString memoPathFor(const QString& tablePath, MemoKind kind);
// The memo file beside a table, whatever the letter case of its name; empty when there is none.
QString findMemo(const QString& tablePath, MemoKind kind);
QString asidePath(const QString& path);

} // namespace zop::dbf
