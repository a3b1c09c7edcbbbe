#pragma once
// One interface over a SQLite table and a free DBF table. No statement stays open between calls:
// a grid reads page after page by key ("rows after this one").
#include "store/row.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace zop::store {

// One test of a column against a value; every kind of table can check it.
struct Condition {
    enum Op { Eq, Ne, Lt, Le, Gt, Ge, StartsWith };
    QString column;
    Op op;
    Value value;
};

struct Select {
    std::vector<Condition> conditions;         // all must hold
    std::function<bool(const Row&)> predicate; // and this, tested in memory
    QString sql;                               // SQLite tables only: more condition, ?1 ... bound below
    std::vector<std::variant<QString, std::int64_t>> sqlValues;
    QString order;              // column names joined by '+', as in a tag; empty: record number order
    const Row* after = nullptr; // only rows after this one in that order
    bool backward = false;      // rows before `after` instead, the nearest first
    int limit = -1;
    // SQLite tables: read only these columns, the others empty (a long list of one column).
    QStringList only;

    template <class T> Select& where(Col<T> key, Condition::Op op, const T& v) {
        conditions.push_back({QString::fromUtf8(key.name.data(), qsizetype(key.name.size())), op, Value(v)});
        return *this;
    }
};

// How an update writes the changed columns of a row.
enum class Update {
    Plain, // as they stand
    // As a workspace's Save: columns declared `delta` as differences to what is stored now; every
    // other changed column only if the stored value is still the one read, else nothing at all.
    Merge,
};

struct UpdateResult {
    enum Status { Written, Conflict, Missing };
    Status status = Written;
    QStringList columns; // for a conflict: the changed columns that another writer changed meanwhile
    explicit operator bool() const { return status == Written; }
};

enum class Use { Shared, Exclusive };

class Table {
public:
    virtual ~Table() = default;

    virtual QString name() const = 0;
    virtual LayoutPtr layout() const = 0;
    Row blank(const QDate& today) const { return Row::blank(layout(), today); }

    virtual std::optional<Row> read(std::int64_t recno) = 0;
    virtual std::vector<Row> select(const Select& s) = 0;
    virtual std::int64_t count(const Select& s = {}) = 0;
    // One column of the rows `s` selects, in its order, a value at a time: a list of every row's code
    // read without making whole rows. `s.limit`, `s.after` and `s.only` are not used.
    virtual void eachValue(const Select& s, int column, const std::function<void(const Value&)>& visit);

    virtual void insert(Row& row) = 0; // gives the row its record number
    virtual UpdateResult update(Row& row, Update how = Update::Plain) = 0;
    virtual bool remove(std::int64_t recno) = 0; // false when there was no such row

    // "Opened shared" and "exclusive use": advisory, and they die with the process.
    virtual bool tryUse(Use how) = 0;
    virtual void use(Use how) = 0; // waits, as long as it takes
    virtual void release() = 0;
    virtual std::optional<Use> held() const = 0;
};

// Takes exclusive use of every table or of none (each keeps what it held before): the error names
// a table another holds.
void useExclusively(const std::vector<Table*>& tables);

// Comparisons as the stores make them: text by its bytes, names by the Slovenian key.
int compareValues(const Column& c, const Value& a, const Value& b);
bool holds(const Condition& cond, const Column& c, const Value& v);

} // namespace zop::store
