#pragma once
// Memo files: FoxPro .fpt (big-endian block header, type and length before each value),
// dBase III .dbt (512-byte blocks ended by 0x1A) and, for reading, dBase IV .dbt.
#include "dbf/field.h"
#include "dbf/io.h"

#include <QByteArray>

namespace zop::dbf {

class MemoFile {
public:
    static constexpr int fptBlockSize = 64;
    static constexpr int dbtBlockSize = 512;
    static constexpr std::int64_t maxValue = 64 * 1024 * 1024; // larger values are damage, not text

    MemoFile(const QString& path, MemoKind kind, bool writable);
    // Writes an empty memo file's header into a new file.
    static void initialise(File& file, MemoKind kind);

    const QString& path() const { return file_.path(); }
    MemoKind kind() const { return kind_; }
    File& file() { return file_; }

    // Block 0 is the empty value. Throws Error (FileFormat) naming the file when the block or its
    // length does not lie within the file.
    QByteArray read(std::uint32_t block, const QString& column) const;
    // Writes `data` over `oldBlock` when it fits there, else at the end; returns the block. The
    // caller holds the table's append lock, so the header's next free block is re-read here.
    std::uint32_t write(const QByteArray& data, std::uint32_t oldBlock, bool binary);

private:
    std::int64_t span(std::int64_t bytes) const { return (bytes + blockSize_ - 1) / blockSize_; }
    std::uint32_t nextFree() const;
    std::int64_t storedLength(std::uint32_t block) const; // including the block's own header
    QByteArray readDbt3(std::int64_t offset, const QString& column) const;

    File file_;
    MemoKind kind_;
    std::int64_t blockSize_ = fptBlockSize;
};

} // namespace zop::dbf
