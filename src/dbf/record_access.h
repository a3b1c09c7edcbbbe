#pragma once
// The private parts of a record, for the table code that builds and rewrites rows.
#include "dbf/memo.h"
#include "dbf/record.h"

namespace zop::dbf {

struct RecordAccess {
    static Record make(std::shared_ptr<const detail::Shape> shape, QByteArray bytes, std::uint32_t number) {
        return Record(std::move(shape), std::move(bytes), number);
    }
    static QByteArray& bytes(Record& r) { return r.bytes_; }
    static const QByteArray& bytes(const Record& r) { return r.bytes_; }
    // Writes the changed memo values of a new row into `memo`, each as a new block.
    static void writeMemos(Record& r, MemoFile& memo, CodePage cp, const QString& path);
};

} // namespace zop::dbf
