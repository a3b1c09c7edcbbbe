#pragma once
// One row of a table: its bytes as stored, decoded on access. Setting a value encodes it at once,
// so a value that does not fit its column fails here, naming the column.
#include "dbf/value.h"

#include <memory>
#include <vector>

namespace zop::dbf {

class MemoFile;
struct RecordAccess;
namespace detail {
struct Shape;
}

class Record {
public:
    Record() = default;

    // 1-based record number in the table; 0 for a row not yet appended.
    std::uint32_t number() const { return number_; }
    bool isDeleted() const { return !bytes_.isEmpty() && bytes_[0] == '*'; }
    void setDeleted(bool deleted);

    int size() const;
    const Field& field(int i) const;
    int indexOf(QStringView name) const; // -1 when absent; names compare without regard to case

    Value value(int i) const;
    Value value(QStringView name) const { return value(require(name)); }
    QString text(QStringView name) const;
    Decimal number(QStringView name) const;
    QDate date(QStringView name) const;
    bool logical(QStringView name) const;

    void set(int i, const Value& v);
    void set(QStringView name, const Value& v) { set(require(name), v); }

    bool isChanged(int i) const { return changed_[size_t(i)] != 0; }
    bool anyChanged() const;

private:
    friend class Table;
    friend struct RecordAccess;
    Record(std::shared_ptr<const detail::Shape> shape, QByteArray bytes, std::uint32_t number);
    int require(QStringView name) const;
    void check(int i) const;
    bool nullBit(int bit) const;

    std::shared_ptr<const detail::Shape> shape_;
    QByteArray bytes_; // deletion mark, then the fields
    std::uint32_t number_ = 0;
    mutable std::vector<std::optional<Value>> memos_;
    std::vector<std::uint8_t> changed_;
    bool deletedChanged_ = false;
};

} // namespace zop::dbf
