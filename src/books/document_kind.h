#pragma once
// A document type's rules, declared once and taken by its window: the header and lines tables and
// how they join, the counter its numbers come from, the flags that lock it, the order and guards of
// its Save, the totals it shows and stores, and what a deleted line gives back to its article.
#include "core/column_key.h"
#include "core/decimal.h"
#include "store/workspace.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

namespace zop {
struct TableDef;
}

namespace zop::books {

class Station;

// A flag of the header that locks the document: while it is set (a number: not 0) Uredi is
// refused with the message.
struct Lock {
    template <class T>
    Lock(Col<T> key, const char* message)
        : column(QString::fromUtf8(key.name.data(), qsizetype(key.name.size())))
        , message(QString::fromUtf8(message)) {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, Decimal>, "a lock is a flag or a number");
    }
    bool setOn(const store::Row& header) const;

    QString column;
    QString message;
};

// What the totals are worked out from: the document shown and its lines as held.
struct DocumentRows {
    const Station& station;
    store::Cursor& header;
    store::Cursor& lines;
};

struct DocumentKind {
    // A total shown beside the header, worked out anew on every refresh.
    struct Total {
        QString caption;
        std::function<Decimal(const DocumentRows&)> value;
    };

    const TableDef& header;
    const TableDef& lines;
    NumberCol linesKey;      // where a line carries its header's number
    QString counter;         // the document type's row in `stev`
    QString caption;         // the window's title, followed by the number
    std::vector<Lock> locks; // tested in this order
    store::SavePlan plan;
    std::vector<Total> totals;
    // The header's stored totals from its lines, just before Save.
    std::function<void(const DocumentRows&)> storeTotals;
    // A deleted line's effect on its article (the line's article as held, or none) taken back.
    std::function<void(store::Cursor& article, const store::Row& line)> takeBack;

    // The first lock set on the header; none when it may be edited.
    const Lock* lockOn(const store::Row& header) const;
    // Save refuses to write where another station set a lock meanwhile.
    store::SavePlan::Guard lockGuard() const;
};

// The name a table or a column goes by in a save plan.
QString nameOf(const TableDef& table);
template <class T> QString nameOf(Col<T> key) {
    return QString::fromUtf8(key.name.data(), qsizetype(key.name.size()));
}

} // namespace zop::books
