/*
 * Stores and fetches long values in a memo file, addressed by block number times block size. The
 * constructor takes the block size from the file's header, and all later offsets and spans depend
 * on it. Reading checks the block and its length against the file size before fetching, or scans
 * for the 0x1A terminator where there is no length. Writing reuses the old block if the new value
 * needs no more blocks, and otherwise appends and then advances the next free block in the header.
 */
#include "dbf/memo.h"

#include "core/error.h"

#include <cstring>

namespace zop::dbf {
namespace {

std::uint32_t be32(const char* p) {
    // Unsigned bytes keep values above 0x7F from being sign-extended into the higher bits.
    auto b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
           std::uint32_t(b[3]);
}
std::uint32_t le32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}
void putBe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (24 - 8 * i));
}
void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (8 * i));
}

const char dbt4Mark[4] = {'\xFF', '\xFF', '\x08', '\x00'};

} // namespace

MemoFile::MemoFile(const QString& path, MemoKind kind, bool writable)
    : file_(path, writable ? File::Open::ReadWrite : File::Open::Read)
    , kind_(kind) {
    char head[24];
    const std::int64_t got = file_.readSome(0, head, sizeof head);
    // Eight bytes are the least that hold both the next free block and the .fpt block size at
    // offsets 6 and 7.
    if (got < 8) throwFormat(path, QStringLiteral("glava datoteke memo je prekratka"));
    if (kind_ == MemoKind::Fpt) {
        const int size = (std::uint8_t(head[6]) << 8) | std::uint8_t(head[7]);
        blockSize_ = size == 0 ? 1 : size; // a block size of 0 allocates by the byte
    } else if (kind_ == MemoKind::Dbt4 && got >= 22) {
        // Little-endian, unlike the .fpt size: bytes 00 04 give 1024.
        const int size = std::uint8_t(head[20]) | (std::uint8_t(head[21]) << 8);
        blockSize_ = size == 0 ? dbtBlockSize : size;
    } else {
        blockSize_ = dbtBlockSize;
    }
}

void MemoFile::initialise(File& file, MemoKind kind) {
    QByteArray head(512, '\0');
    if (kind == MemoKind::Fpt) {
        // The first value goes right after the 512-byte header: block 8 of 64 bytes here, block 1
        // of 512 bytes for .dbt.
        putBe32(head.data(), 512 / fptBlockSize);
        head[6] = char(fptBlockSize >> 8);
        head[7] = char(fptBlockSize & 0xFF);
    } else {
        putLe32(head.data(), 1);
        head[16] = 0x03; // dBase III
    }
    file.writeAt(0, head);
}

std::uint32_t MemoFile::nextFree() const {
    char head[4];
    file_.readAt(0, head, 4);
    return kind_ == MemoKind::Fpt ? be32(head) : le32(head);
}

QByteArray MemoFile::read(std::uint32_t block, const QString& column) const {
    if (block == 0) return {};
    const std::int64_t offset = std::int64_t(block) * blockSize_;
    const std::int64_t size = file_.size();
    // Does not return, because throwFormat throws; the checks below rely on that.
    auto damaged = [&](const QString& why) {
        throwFormat(path(), QStringLiteral("stolpec %1, blok %2: %3").arg(column).arg(block).arg(why));
    };
    // With 64-byte blocks, 1 to 7 lie in the header and 8 is the first valid one. A dBase III
    // block is 512 bytes, so any nonzero number is already past it.
    if (offset < 512 && kind_ != MemoKind::Dbt3) damaged(QStringLiteral("kaže v glavo"));
    if (offset >= size) damaged(QStringLiteral("kaže za konec datoteke"));
    if (kind_ == MemoKind::Dbt3) return readDbt3(offset, column);

    char head[8];
    if (file_.readSome(offset, head, 8) != 8) damaged(QStringLiteral("kaže za konec datoteke"));
    std::int64_t length;
    std::int64_t start = offset + 8;
    if (kind_ == MemoKind::Fpt) {
        length = be32(head + 4);
    } else {
        // A block without the mark is read as text ended by 0x1A.
        if (memcmp(head, dbt4Mark, 4) != 0) return readDbt3(offset, column);
        // The stored length counts the 8-byte block header: 13 means 5 bytes of data. A stored
        // length under 8 turns negative and is rejected below.
        length = std::int64_t(le32(head + 4)) - 8;
    }
    // Checked before readAt allocates, so a damaged length cannot ask for a huge buffer.
    if (length < 0 || length > maxValue || start + length > size)
        damaged(QStringLiteral("dolžina %1 sega čez konec datoteke").arg(length));
    return file_.readAt(start, length);
}

// Collects 512-byte chunks up to the first 0x1A or the end of the file. A 700-byte value takes all
// of the first chunk and 188 bytes of the second.
QByteArray MemoFile::readDbt3(std::int64_t offset, const QString& column) const {
    QByteArray out;
    char chunk[512];
    for (;;) {
        const std::int64_t got = file_.readSome(offset, chunk, sizeof chunk);
        const char* end = static_cast<const char*>(memchr(chunk, 0x1A, size_t(got)));
        out.append(chunk, end ? end - chunk : got);
        if (end || got < std::int64_t(sizeof chunk)) break;
        if (out.size() > maxValue)
            throwFormat(path(), QStringLiteral("stolpec %1: vrednost memo nima konca").arg(column));
        offset += got;
    }
    return out;
}

// Returns -1 when the .fpt block header cannot be read in full, which makes write() append. For
// .dbt the 2 added bytes are the terminators.
std::int64_t MemoFile::storedLength(std::uint32_t block) const {
    if (kind_ == MemoKind::Fpt) {
        char head[8];
        const std::int64_t offset = std::int64_t(block) * blockSize_;
        if (file_.readSome(offset, head, 8) != 8) return -1;
        return 8 + std::int64_t(be32(head + 4));
    }
    return read(block, QString()).size() + 2;
}

std::uint32_t MemoFile::write(const QByteArray& data, std::uint32_t oldBlock, bool binary) {
    QByteArray stored;
    if (kind_ == MemoKind::Fpt) {
        stored.resize(8);
        putBe32(stored.data(), binary ? 0 : 1);
        putBe32(stored.data() + 4, std::uint32_t(data.size()));
        stored += data;
    } else if (kind_ == MemoKind::Dbt3) {
        stored = data + "\x1A\x1A";
    } else {
        throwFormat(path(), QStringLiteral("v datoteke memo dBase IV program ne piše"));
    }
    if (oldBlock != 0 && std::int64_t(oldBlock) * blockSize_ >= 512) {
        const std::int64_t old = storedLength(oldBlock);
        // Compares whole blocks, not bytes: with 64-byte blocks, 100 bytes plus the 8-byte header
        // take 2 blocks and may replace any value of up to 120 bytes.
        if (old > 0 && span(std::int64_t(stored.size())) <= span(old)) {
            file_.writeAt(std::int64_t(oldBlock) * blockSize_, stored);
            return oldBlock;
        }
    }
    std::uint32_t block = nextFree();
    const std::int64_t end = file_.size();
    // The fallback is the first whole block at or after the end: with 64-byte blocks, an end at
    // 1000 gives block 16, byte 1024.
    if (std::int64_t(block) * blockSize_ < end || std::int64_t(block) * blockSize_ < 512)
        block =
            std::uint32_t(span(qMax<std::int64_t>(end, 512))); // a damaged pointer must not overwrite data
    const std::int64_t used = span(std::int64_t(stored.size()));
    if (std::int64_t(block) + used > 0xFFFFFFFFLL)
        throwFormat(path(), QStringLiteral("datoteka memo je polna"));
    // Zeros fill the last block, so the file ends where the next free block begins.
    stored.append(QByteArray(qsizetype(used * blockSize_ - stored.size()), '\0'));
    file_.writeAt(std::int64_t(block) * blockSize_, stored);
    char head[4];
    if (kind_ == MemoKind::Fpt)
        putBe32(head, std::uint32_t(block + used));
    else
        putLe32(head, std::uint32_t(block + used));
    // Written after the value: if the value's write fails, the header still holds the old pointer.
    file_.writeAt(0, head, 4);
    return block;
}

} // namespace zop::dbf
