/*
 * Gives typed access to one table row kept as raw bytes. makeShape prepares the layout that
 * records hold by shared pointer, and the bytes are decoded on each value() call, except for memo
 * values, which are fetched once and cached. set() changes only the record in memory and marks the
 * field, so that saving can tell what to write. Public indexes count visible fields only, while
 * the null flags are reached through the stored list.
 */
#include "dbf/record.h"

#include "core/error.h"
#include "dbf/shape.h"

namespace zop::dbf {

namespace detail {

std::shared_ptr<Shape> makeShape(const QString& path, const Format& format, CodePage cp, QList<Field> stored,
                                 int nullFlags, int recordLength, std::shared_ptr<MemoFile> memo) {
    auto s = std::make_shared<Shape>();
    s->path = path;
    s->format = format;
    s->codePage = cp;
    s->stored = std::move(stored);
    s->nullFlags = nullFlags;
    s->recordLength = recordLength;
    s->memo = std::move(memo);
    for (int i = 0; i < s->stored.size(); ++i) {
        // System fields stay in stored but get no public index. If the second of three stored
        // fields is one, visible becomes 0, 2 and the third field has index 1.
        if (s->stored[i].isSystem()) continue;
        s->byName.insert(s->stored[i].name, int(s->visible.size()));
        s->visible.append(i);
        s->fields.append(s->stored[i]);
    }
    return s;
}

} // namespace detail

Record::Record(std::shared_ptr<const detail::Shape> shape, QByteArray bytes, std::uint32_t number)
    : shape_(std::move(shape))
    , bytes_(std::move(bytes))
    , number_(number) {
    // One memo slot and one changed flag for each visible field, so both use the public index. The
    // shape must not be null here.
    memos_.resize(size_t(shape_->fields.size()));
    changed_.assign(size_t(shape_->fields.size()), 0);
}

int Record::size() const {
    return shape_ ? int(shape_->fields.size()) : 0;
}

// The index is not checked, unlike in value() and set(); it must be from 0 to size() - 1.
const Field& Record::field(int i) const {
    return shape_->fields[i];
}

int Record::indexOf(QStringView name) const {
    return shape_ ? shape_->indexOf(name) : -1;
}

int Record::require(QStringView name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela nima stolpca %1").arg(name),
                    QStringLiteral("dostop do stolpca"), shape_ ? shape_->path : QString());
    return i;
}

// Serves null bits and length bits alike, as both lie in the same flags field. Bit 10 is bit 2 of
// its second byte. A negative bit or a table without the flags field gives false.
bool Record::nullBit(int bit) const {
    if (bit < 0 || shape_->nullFlags < 0) return false;
    const Field& nf = shape_->stored[shape_->nullFlags];
    return (std::uint8_t(bytes_[nf.offset + bit / 8]) >> (bit % 8)) & 1;
}

// Tests the shape first, so callers may dereference it afterwards. The message counts columns from
// 1.
void Record::check(int i) const {
    if (!shape_ || i < 0 || i >= shape_->fields.size())
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela nima stolpca št. %1").arg(i + 1),
                    QStringLiteral("dostop do stolpca"), shape_ ? shape_->path : QString());
}

Value Record::value(int i) const {
    check(i);
    const Field& f = shape_->fields[i];
    const Place at{shape_->path, number_};
    if (f.isMemo()) {
        auto& cached = memos_[size_t(i)];
        // The slot may also hold a value from set(), so an unsaved change is what gets read back.
        if (!cached) {
            const std::uint32_t block =
                nullBit(f.nullBit) ? 0 : memoBlock(f, bytes_.constData() + f.offset, at);
            QByteArray raw;
            if (block != 0) {
                // A missing memo file matters only when a block is really needed; null and empty
                // memos read without it.
                if (!shape_->memo)
                    throw Error(ErrorCode::File, QStringLiteral("%1: datoteke memo ni").arg(shape_->path),
                                QStringLiteral("branje memo"), shape_->path);
                raw = shape_->memo->read(block, f.name);
            }
            cached = f.type == 'M' ? Value(decode(raw, shape_->codePage)) : Value(raw);
        }
        return *cached;
    }
    return decodeField(f, bytes_.constData() + f.offset, shape_->codePage, nullBit(f.nullBit),
                       nullBit(f.lengthBit), at);
}

namespace {
template <class T> T as(const Record& r, QStringView name, const Value& v) {
    // No conversion is tried: asking for text from a numeric column throws.
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw Error(ErrorCode::Schema, QStringLiteral("Stolpec %1 ni te vrste").arg(name),
                QStringLiteral("branje"));
    (void)r;
}
} // namespace

QString Record::text(QStringView name) const {
    return as<QString>(*this, name, value(name));
}
Decimal Record::number(QStringView name) const {
    return as<Decimal>(*this, name, value(name));
}
QDate Record::date(QStringView name) const {
    return as<QDate>(*this, name, value(name));
}
bool Record::logical(QStringView name) const {
    return as<bool>(*this, name, value(name));
}

// The value is checked or encoded before the null bit and the changed flag are touched, so a
// rejected value leaves both as they were.
void Record::set(int i, const Value& v) {
    check(i);
    const Field& f = shape_->fields[i];
    if (f.isMemo()) {
        const bool text = f.type == 'M';
        if ((text && !std::holds_alternative<QString>(v)) ||
            (!text && !std::holds_alternative<QByteArray>(v)))
            throw Error(ErrorCode::Value,
                        QStringLiteral("Stolpec %1: vrednost %2 ni prave vrste").arg(f.name, describe(v)),
                        QStringLiteral("zapis vrednosti"), shape_->path);
        if (text)
            encode(std::get<QString>(v), shape_->codePage, f.name, shape_->path); // fails now, not on save
        // The row bytes keep the old block number; only the cached value changes here.
        memos_[size_t(i)] = v;
    } else {
        encodeField(f, v, shape_->codePage, bytes_.data() + f.offset, shape_->path);
    }
    if (f.nullBit >= 0 && shape_->nullFlags >= 0) {
        const Field& nf = shape_->stored[shape_->nullFlags];
        // Clears just this field's bit, so the column stops being null and its neighbours keep
        // their state. For bit 10 that is the mask for bit 2 in the second byte.
        bytes_[nf.offset + f.nullBit / 8] =
            char(std::uint8_t(bytes_[nf.offset + f.nullBit / 8]) & ~(1u << (f.nullBit % 8)));
    }
    // Set even when the new value equals the old one.
    changed_[size_t(i)] = 1;
}

void Record::setDeleted(bool deleted) {
    // Byte 0 of a row is the deletion mark, outside every field, so it has its own changed flag.
    bytes_[0] = deleted ? '*' : ' ';
    deletedChanged_ = true;
}

bool Record::anyChanged() const {
    if (deletedChanged_) return true;
    for (auto c : changed_)
        if (c) return true;
    return false;
}

} // namespace zop::dbf
