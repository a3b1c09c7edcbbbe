/*
 * Finds the lock that holds a header and turns the same locks into a Save guard, so both checks
 * read the same columns.
 */
#include "books/document_kind.h"

#include "core/table_def.h"
#include "store/row.h"

namespace zop::books {

bool Lock::setOn(const store::Row& header) const {
    return !store::isEmpty(header.value(header.layout()->indexOf(column)));
}

// The pointer leads into locks and is valid no longer than the kind.
const Lock* DocumentKind::lockOn(const store::Row& row) const {
    for (const Lock& l : locks)
        if (l.setOn(row)) return &l;
    return nullptr;
}

store::SavePlan::Guard DocumentKind::lockGuard() const {
    store::SavePlan::Guard g{nameOf(header), {}};
    for (const Lock& l : locks)
        g.columns << l.column;
    return g;
}

QString nameOf(const TableDef& table) {
    return QString::fromUtf8(table.name.data(), qsizetype(table.name.size()));
}

} // namespace zop::books
