#pragma once
// A table of a .dbc database, through a connection that has its database attached.
#include "store/table.h"

#include <memory>

namespace zop::store {

class Connection;
class TableLock;

// The schema a home's database is attached under: main (the year's zop.dbc), sifranti, jt, ulb.
QString schemaOf(Home home);

class SqliteTable : public Table {
public:
    // `identity` is what stands for the record number: a view carries its lines' rowid in a column.
    SqliteTable(Connection& c, const QString& schema, const QString& table,
                const TableDef* declared = nullptr, const QString& identity = QStringLiteral("rowid"));
    SqliteTable(Connection& c, const TableDef& def);
    ~SqliteTable() override;

    QString name() const override { return table_; }
    LayoutPtr layout() const override { return layout_; }
    const QString& schema() const { return schema_; }

    std::optional<Row> read(std::int64_t recno) override;
    std::vector<Row> select(const Select& s) override;
    std::int64_t count(const Select& s = {}) override;
    void eachValue(const Select& s, int column, const std::function<void(const Value&)>& visit) override;

    void insert(Row& row) override;
    UpdateResult update(Row& row, Update how = Update::Plain) override;
    bool remove(std::int64_t recno) override;

    bool tryUse(Use how) override;
    void use(Use how) override;
    void release() override;
    std::optional<Use> held() const override;

private:
    struct Query;
    Query query(const Select& s, const QString& what, bool ordered) const;
    Row rowOf(const class Statement& st) const;
    std::vector<Row> selectOnly(const Select& s);
    UpdateResult merge(Row& row);
    TableLock& lock();

    Connection& c_;
    QString schema_, table_, identity_, qualified_, columnList_;
    LayoutPtr layout_;
    std::unique_ptr<TableLock> lock_;
};

} // namespace zop::store
