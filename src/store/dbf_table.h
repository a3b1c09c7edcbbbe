#pragma once
// A free table: a real DBF file that any DBF reader opens, behind the same interface as a SQLite
// table. It has no index files, so a condition is tested and an order is made in memory; a
// deleted row stays as a gap in the record numbers until the table is packed.
#include "store/table.h"

#include <memory>
#include <vector>

namespace zop::dbf {
class Table;
class Record;
struct Field;
} // namespace zop::dbf

namespace zop::store {

// A DBF field as a column of the store, and a kind of column as a DBF field's type letter. A field
// of a type the store does not write is read as a memo, marked foreign.
Column columnOfField(const dbf::Field& f);
char fieldTypeOf(Kind k);

class DbfTable : public Table {
public:
    // Opens the file shared ("opened shared"), waiting visibly while another has it exclusively.
    explicit DbfTable(const QString& path, const TableDef* declared = nullptr);
    ~DbfTable() override;

    QString name() const override { return name_; }
    LayoutPtr layout() const override { return layout_; }
    const QString& path() const { return path_; }

    std::optional<Row> read(std::int64_t recno) override;
    std::vector<Row> select(const Select& s) override; // `sql` is refused: a free table knows no SQL
    std::int64_t count(const Select& s = {}) override;

    void insert(Row& row) override;
    // Many rows in one append: one lock and one header update (a whole group's labels).
    void insertAll(std::vector<Row>& rows);
    // A free table has no transactions: Merge reads, tests and writes one row, not atomically
    // against another station doing the same at that moment.
    UpdateResult update(Row& row, Update how = Update::Plain) override;
    bool remove(std::int64_t recno) override;
    // The number of records, deleted ones included, and the undoing of an append: the rows past
    // the first `count` taken out whole.
    std::int64_t records();
    void cutBack(std::int64_t count);

    bool tryUse(Use how) override;
    void use(Use how) override;
    void release() override;
    std::optional<Use> held() const override { return held_; }

private:
    dbf::Table& table();
    bool reopen(Use how, bool wait);
    Row rowOf(const dbf::Record& r) const;
    dbf::Record recordOf(const Row& row);

    QString path_, name_;
    const TableDef* declared_;
    LayoutPtr layout_;
    std::unique_ptr<dbf::Table> table_;
    std::optional<Use> held_;
};

// Free tables from their declaration: made anew, or brought to it (missing columns added with
// their default, widths changed; nothing dropped). Through the codec's change of structure, so a
// failure leaves the old file.
void createFreeTable(const QString& path, const TableDef& def);
// Made only where there is none: two stations that both find it missing never replace the one
// the other made and may already have written to. True when the table is there afterwards.
bool createMissingFreeTable(const QString& path, const TableDef& def);
bool upgradeFreeTable(const QString& path, const TableDef& def);

} // namespace zop::store
