#pragma once
// A DBF table on disk, shared by the stations of one folder. Record numbers are 1-based, as the
// store uses them for a row's identity. A table opened shared holds a shared lock on a fixed range
// of its file, exclusive use an exclusive one; appends and header updates take a short exclusive
// lock on a second range. Whole-file writes (create, pack, zap, a change of structure) go to a
// file aside that is renamed over the old one, so a failure leaves the old table as it was.
#include "dbf/record.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace zop::dbf {

constexpr std::int64_t tableLockOffset = 0x7FFFFF00;
constexpr std::int64_t appendLockOffset = 0x7FFFFF01;

enum class Access { Shared, Exclusive };

struct OpenOptions {
    Access access = Access::Shared;
    bool readOnly = false;
    bool wait = false;   // wait for the lock instead of failing at once with ErrorCode::InUse
    bool durable = true; // each write reaches the disk before the header count and before returning
    std::optional<CodePage> codePage = std::nullopt; // read the text as this, whatever the language byte says
};

// A column of a new structure: its definition and the current column its values come from
// (empty: a new column, filled with the empty value of its type). A text longer than a narrower
// column fails the change, unless `cut` says the person agreed to lose its end.
struct Column {
    FieldSpec fieldSpec;
    QString from;
    bool cut = false;
};

class Table {
public:
    static Table open(const QString& path, const OpenOptions& options = {});
    // Makes a new empty table, replacing any file of that name (a reader of the old one keeps
    // reading what it had). Opened with `options`, exclusive by default.
    static Table create(const QString& path, const QList<FieldSpec>& fields,
                        Variant variant = Variant::FoxPro, CodePage cp = CodePage::Cp1250,
                        OpenOptions options = {.access = Access::Exclusive});

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    const QString& path() const;
    QString memoPath() const; // empty when the table has no memo columns
    const QList<Field>& fields() const;
    int indexOf(QStringView name) const;
    CodePage codePage() const;
    const Format& format() const;
    Access access() const;
    bool isReadOnly() const;

    // Read from the header each time, so rows other stations appended are counted.
    std::uint32_t recordCount() const;
    // A new row with every column at its empty value: blanks, 0, a null date, false.
    Record blank() const;
    Record read(std::uint32_t number) const;
    // Calls `visit` for each row from `first` on, in order, until it returns false.
    void scan(const std::function<bool(const Record&)>& visit, std::uint32_t first = 1) const;

    // Writes the changed fields of a row read from this table, in place.
    void write(Record& record);
    // Appends under the append lock; returns the new row's number and sets it in the record.
    std::uint32_t append(Record& record);
    std::uint32_t append(std::span<Record> records); // one lock and one header update; the first number
    void setDeleted(std::uint32_t number, bool deleted);
    // Takes the rows past the first `count` out whole, as if they had never been appended (an
    // append undone); nothing when the table has no more. Their memo blocks stay as gaps.
    void cutBack(std::uint32_t count);

    // These need the table to themselves: a shared table is taken for exclusive use for the time
    // of the call, or the call fails with ErrorCode::InUse.
    void pack(); // removes the rows marked deleted
    // pack() that also removes the live rows `keep` refuses, in the same one pass.
    void packKeeping(const std::function<bool(const Record&)>& keep);
    void zap(); // removes every row
    // zap() for a caller whose emptying must wait for its own commit: the emptied table (and, when
    // the table has one, its emptied memo file) written and flushed under the given names, for the
    // caller to rename over the table's files later, the table first.
    void writeEmptied(const QString& table, const QString& memo) const;
    void restructure(const QList<Column>& columns);
    void addColumn(const FieldSpec& fieldSpec);
    void removeColumn(QStringView name);
    void renameColumn(QStringView name, const QString& newName);
    void resizeColumn(QStringView name, int width, int decimals = 0);

    struct Impl;

private:
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace zop::dbf
