#pragma once
// A file descriptor whose every failure is an Error naming the file: a short read is a truncated
// file, ENOSPC a full disk, EROFS/EACCES a read-only folder.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zop::dbf {

class File {
public:
    enum class Open { Read, ReadWrite, CreateNew };

    File() = default;
    File(const QString& path, Open how);
    ~File();
    File(File&& o) noexcept;
    File& operator=(File&& o) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QString& path() const { return path_; }
    void setPath(const QString& path) { path_ = path; } // after a rename
    bool writable() const { return writable_; }

    std::int64_t size() const;
    // Exactly `length` bytes or an Error (truncated file).
    void readAt(std::int64_t offset, char* data, std::int64_t length) const;
    QByteArray readAt(std::int64_t offset, std::int64_t length) const;
    // Up to `length` bytes; fewer only at the end of the file.
    std::int64_t readSome(std::int64_t offset, char* data, std::int64_t length) const;
    void writeAt(std::int64_t offset, const char* data, std::int64_t length);
    void writeAt(std::int64_t offset, const QByteArray& data) {
        writeAt(offset, data.constData(), data.size());
    }
    void truncate(std::int64_t length);
    void sync();
    void close();

    // Same file as the path names now (it was not renamed over meanwhile).
    bool isStillAt(const QString& path) const;

private:
    QString path_;
    int fd_ = -1;
    bool writable_ = false;
};

[[noreturn]] void throwOsError(int err, const QString& path, const QString& attempted);
[[noreturn]] void throwFormat(const QString& path, const QString& message);

// Renames atomically and makes the rename durable.
void renameOver(const QString& from, const QString& to);
void removeQuietly(const QString& path);

} // namespace zop::dbf
