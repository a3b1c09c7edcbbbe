// Each document type's declaration against the schema: what it names is in the tables it names.
#include "books/documents/purchasing.h"
#include "books/documents/sales.h"
#include "books/documents/stock.h"
#include "books/schema/counters.h"
#include "books/schema/tables.h"
#include "books/schema/views.h"
#include "core/table_def.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zop::books {
namespace {

// Compares without regard to case, so a declaration may write a table's name in either case. Null
// when no table has the name.
const TableDef* tableNamed(const QString& name) {
    for (const TableDef* t : tables::all())
        if (nameOf(*t).compare(name, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

// The view's name is converted with its explicit length, so it need not end in a zero byte.
bool isCopyView(const QString& name) {
    for (const schema::CopyView& v : schema::copyViews())
        if (name.compare(QString::fromUtf8(v.view.data(), qsizetype(v.view.size())), Qt::CaseInsensitive) ==
            0)
            return true;
    return false;
}

bool has(const TableDef& t, const QString& column) {
    return t.column(column.toStdString()) != nullptr;
}

TEST(DocumentKinds, NameOnlyWhatTheirTablesHold) {
    const struct {
        const char* name;
        const DocumentKind& kind;
    } kinds[] = {
        {"deliveryNote", documents::deliveryNote()},     {"invoice", documents::invoice()},
        {"creditNote", documents::creditNote()},         {"proforma", documents::proforma()},
        {"customerOrder", documents::customerOrder()},   {"loan", documents::loan()},
        {"serviceOrder", documents::serviceOrder()},     {"workOrder", documents::workOrder()},
        {"goodsReceipt", documents::goodsReceipt()},     {"levelling", documents::levelling()},
        {"supplierOrder", documents::supplierOrder()},   {"consignment", documents::consignment()},
        {"inventoryCount", documents::inventoryCount()},
    };
    // The trace adds the kind's name to a failure; the checks below are the same for each kind and
    // would not tell which one broke.
    for (const auto& [name, k] : kinds) {
        SCOPED_TRACE(name);
        // The counter must be one of the schema's document types.
        const auto& types = schema::documentTypes;
        EXPECT_NE(std::find(types.begin(), types.end(), k.counter.toStdString()), types.end());
        EXPECT_TRUE(has(k.header, QStringLiteral("sif_dok")));
        EXPECT_TRUE(has(k.lines, nameOf(k.linesKey)));
        for (const Lock& l : k.locks) {
            EXPECT_TRUE(has(k.header, l.column)) << l.column.toStdString();
            EXPECT_FALSE(l.message.isEmpty());
        }
        // The guard is derived from the locks: it watches the header table, with one column per
        // lock. A lock added to a kind must therefore show up here too.
        EXPECT_EQ(k.lockGuard().table, nameOf(k.header));
        EXPECT_EQ(k.lockGuard().columns.size(), qsizetype(k.locks.size()));
        // The save order may name a copy view in place of a table. Guards and recomputes below may
        // not: they are looked up among the tables only.
        for (const QString& t : k.plan.order)
            EXPECT_TRUE(tableNamed(t) || isCopyView(t)) << t.toStdString();
        for (const store::SavePlan::Guard& g : k.plan.guards) {
            const TableDef* t = tableNamed(g.table);
            // ASSERT and not EXPECT, because the pointer is dereferenced next. It ends the whole
            // test, so the kinds after this one go unchecked until the name is right.
            ASSERT_TRUE(t) << g.table.toStdString();
            for (const QString& c : g.columns)
                EXPECT_TRUE(has(*t, c)) << c.toStdString();
        }
        for (const store::SavePlan::Recompute& r : k.plan.recomputes) {
            const TableDef* t = tableNamed(r.table);
            ASSERT_TRUE(t) << r.table.toStdString();
            for (const QString& c : r.columns)
                EXPECT_TRUE(has(*t, c)) << c.toStdString();
        }
    }
}

} // namespace
} // namespace zop::books
