/*
 * Opens two connections on one store and fills it before a Workspace comes into play. SetUp
 * creates the tables through the first connection, then opens the second. The helpers write
 * straight through SqliteTable, so their rows are stored at once, while what a Receipt changes is
 * held until its save.
 */
#pragma once
// Two stations on one folder, with the receipt, order, article and counter tables as declared.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/ddl.h"
#include "store/fixture.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"
#include "store/workspace_receipt.h"

namespace zop::store::test {

inline const QDate today{2026, 3, 2};

class WorkspaceTest : public StoreTest {
protected:
    void SetUp() override {
        a = station();
        createTable(*a, "sifranti", tables::arti);
        for (const TableDef* t :
             {&tables::prevpart, &tables::prevarti, &tables::naropart, &tables::naroarti, &tables::stev})
            createTable(*a, "main", *t);
        b = station();
    }

    // The record number is taken after the insert; tests find the row again by it.
    static std::int64_t insert(Connection& c, const TableDef& def, const std::function<void(Row&)>& fill) {
        SqliteTable t(c, def);
        Row r = t.blank(today);
        fill(r);
        t.insert(r);
        return r.recno();
    }
    static Row stored(Connection& c, const TableDef& def, std::int64_t recno) {
        return SqliteTable(c, def).read(recno).value();
    }
    static void change(Connection& c, const TableDef& def, std::int64_t recno,
                       const std::function<void(Row&)>& how) {
        SqliteTable t(c, def);
        Row r = t.read(recno).value();
        how(r);
        t.update(r);
    }
    static std::int64_t count(Connection& c, const TableDef& def) { return SqliteTable(c, def).count(); }

    // Stock and averaging basis start equal and povcena_ar stays blank: article("A", "10", "100")
    // is 10 pieces worth 100 with no average computed yet.
    std::int64_t article(const char* code, const char* stock = "0", const char* value = "0") {
        return insert(*a, tables::arti, [&](Row& r) {
            r.set(col::sif_ar, code);
            r.set(col::naz_ar, QStringLiteral("Artikel %1").arg(code));
            r.set(col::sta_ar, d(stock));
            r.set(col::sta_nab, d(stock));
            r.set(col::vre_nab, d(value));
        });
    }
    std::int64_t header(int number) {
        return insert(*a, tables::prevpart, [&](Row& r) { r.set(col::sif_dok, Decimal(number)); });
    }
    // Stores the line alone: no article's stock moves, and the code need not exist in arti.
    std::int64_t line(int number, const char* code, const char* quantity) {
        return insert(*a, tables::prevarti, [&](Row& r) {
            r.set(col::sif_dok, Decimal(number));
            r.set(col::sif_ar, code);
            r.set(col::kolicina, d(quantity));
        });
    }

    std::unique_ptr<Connection> a, b;
};

} // namespace zop::store::test
