/*
 * Gives a free DBF file the select, read, insert, update and remove calls that a cursor makes on
 * its table, turning fields into columns and records into rows. Those calls reach the file through
 * `table()`, which opens it shared when it is closed; `use` and `tryUse` switch the kind of access
 * by closing and opening it again. A query scans the whole file and sorts in memory. Record
 * numbers are positions counted from 1, and a deleted record keeps its own. The functions at the
 * end create or alter files by path, without a `DbfTable`.
 */
#include "store/dbf_table.h"

#include "core/error.h"
#include "dbf/table.h"
#include "store/sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace zop::store {

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A foreign field becomes descriptive text whatever it holds, which suits the Memo kind that
// `columnOfField` gives it.
Value fromDbf(const dbf::Value& v, const Column& c) {
    if (!c.foreign) {
        if (auto* s = std::get_if<QString>(&v)) return *s;
        if (auto* d = std::get_if<Decimal>(&v)) return *d;
        if (auto* t = std::get_if<QDate>(&v)) return *t;
        if (auto* b = std::get_if<bool>(&v)) return *b;
    }
    return dbf::describe(v);
}

dbf::Value toDbf(const Value& v) {
    return std::visit([](const auto& x) { return dbf::Value(x); }, v);
}

dbf::FieldSpec specOf(const ColumnDef& d) {
    return {qs(d.name), fieldTypeOf(d.kind), d.width, d.decimals};
}

[[noreturn]] void noSuchColumn(const QString& table, const QString& column) {
    throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table, column), {}, table);
}

} // namespace

Column columnOfField(const dbf::Field& f) {
    Column c;
    c.name = f.name;
    c.width = f.width;
    c.decimals = f.decimals;
    switch (f.type) {
    case 'C':
        c.kind = Kind::Char;
        break;
    case 'N':
    case 'F':
        c.kind = Kind::Numeric;
        break;
    case 'D':
        c.kind = Kind::Date;
        break;
    case 'L':
        c.kind = Kind::Logical;
        break;
    case 'M':
        c.kind = Kind::Memo;
        break;
    default:
        c.kind = Kind::Memo, c.foreign = true; // read for import, never written here
    }
    return c;
}

// Not an exact reverse of `columnOfField`: 'N' and 'F' both read as Numeric, but Numeric gives
// 'N'. A declared numeric column found as 'F' therefore counts as another type in
// `upgradeFreeTable` and is restructured to 'N'.
char fieldTypeOf(Kind k) {
    switch (k) {
    case Kind::Numeric:
        return 'N';
    case Kind::Date:
        return 'D';
    case Kind::Logical:
        return 'L';
    case Kind::Memo:
        return 'M';
    case Kind::Char:
        break;
    }
    return 'C';
}

DbfTable::DbfTable(const QString& path, const TableDef* declared)
    : path_(path)
    , name_(declared ? qs(declared->name) : QFileInfo(path).completeBaseName().toLower())
    , declared_(declared) {
    // The file has to be open first, because the columns come from its own fields. The declaration
    // is only attached to them by name, so a field it does not list still gets a column.
    use(Use::Shared);
    std::vector<Column> columns;
    for (const dbf::Field& f : table_->fields()) {
        Column c = columnOfField(f);
        if (declared && !c.foreign) c.declared = declared->column(c.name.toStdString());
        columns.push_back(std::move(c));
    }
    layout_ = std::make_shared<const Layout>(name_, std::move(columns), declared);
}

DbfTable::~DbfTable() = default;

bool DbfTable::reopen(Use how, bool wait) {
    if (table_ && held_ == how) return true;
    std::optional<Use> before = held_;
    table_.reset(); // our own lock would stand in the way of the new one
    // Emptied along with the table, so that a failed opening is not mistaken for access still
    // held.
    held_.reset();
    dbf::OpenOptions o;
    o.access = how == Use::Shared ? dbf::Access::Shared : dbf::Access::Exclusive;
    o.wait = wait;
    try {
        table_ = std::make_unique<dbf::Table>(dbf::Table::open(path_, o));
        held_ = how;
        return true;
    } catch (const Error& e) {
        // Only a file in use is answered with false. Any other error goes to the caller and leaves
        // the table closed, to be opened again by the next `table()`.
        if (e.code() != ErrorCode::InUse) throw;
    }
    if (before) reopen(*before, true); // back to shared, which another's shared use allows
    return false;
}

bool DbfTable::tryUse(Use how) {
    return reopen(how, false);
}

void DbfTable::use(Use how) {
    // Each attempt returns at once, so `notifyWaiting` is called on every round, with 50 ms
    // between them. The number of rounds has no limit: the call ends with the access held or with
    // an Error.
    while (!reopen(how, false)) {
        notifyWaiting(path_);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Gives up the file and its lock but not the object: the next call that needs the file opens it
// shared through `table()`.
void DbfTable::release() {
    table_.reset();
    held_.reset();
}

dbf::Table& DbfTable::table() {
    if (!table_) use(Use::Shared);
    return *table_;
}

Row DbfTable::rowOf(const dbf::Record& r) const {
    std::vector<Value> values;
    values.reserve(size_t(layout_->size()));
    for (int i = 0; i < layout_->size(); ++i)
        values.push_back(fromDbf(r.value(i), layout_->column(i)));
    return Row(layout_, r.number(), std::move(values));
}

std::optional<Row> DbfTable::read(std::int64_t recno) {
    // The range is checked in 64 bits before the cast below, which would turn 4294967297 into
    // record 1.
    if (recno < 1 || recno > std::int64_t(table().recordCount())) return std::nullopt;
    dbf::Record r = table().read(std::uint32_t(recno));
    if (r.isDeleted()) return std::nullopt;
    return rowOf(r);
}

std::vector<Row> DbfTable::select(const Select& s) {
    if (!s.sql.isEmpty())
        throw Error(ErrorCode::Schema, QStringLiteral("Prosta tabela %1 ne pozna pogojev SQL").arg(name_), {},
                    name_);
    struct Test {
        int column;
        Condition cond;
    };
    std::vector<Test> tests;
    for (const Condition& c : s.conditions) {
        int i = layout_->indexOf(c.column);
        if (i < 0) noSuchColumn(name_, c.column);
        // The value is brought to the column's form once, before the scan, and not again for each
        // record.
        tests.push_back({i, {c.column, c.op, fitted(*layout_, i, c.value)}});
    }
    std::vector<int> order;
    for (const QString& n : s.order.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        int i = layout_->indexOf(n.trimmed());
        if (i < 0) noSuchColumn(name_, n);
        order.push_back(i);
    }
    // The order of a tag, made in memory: its columns, then the record number.
    auto compare = [&](const Row& a, const Row& b) {
        // Has to order rows just as `Cursor::compare` does, since the cursor merges these rows
        // with its held ones and continues from the last of them.
        for (int i : order)
            if (int c = compareValues(layout_->column(i), a.value(i), b.value(i))) return c;
        return a.recno() < b.recno() ? -1 : a.recno() > b.recno() ? 1 : 0;
    };
    std::vector<Row> rows;
    table().scan([&](const dbf::Record& r) {
        // True means go on to the next record. The scan runs to the end even with a limit, because
        // file order says nothing of the wanted order and the last record may sort first.
        if (r.isDeleted()) return true;
        Row row = rowOf(r);
        for (const Test& t : tests)
            if (!holds(t.cond, layout_->column(t.column), row.value(t.column))) return true;
        if (s.after) {
            int c = compare(row, *s.after);
            // The row `after` itself is left out in both directions. In record number order after
            // record 5, going forward keeps 6 and up, going backward 4 and down.
            if (s.backward ? c >= 0 : c <= 0) return true;
        }
        if (s.predicate && !s.predicate(row)) return true;
        rows.push_back(std::move(row));
        return true;
    });
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        int c = compare(a, b);
        return s.backward ? c > 0 : c < 0;
    });
    // Cut only after sorting, so the rows kept are the nearest ones. A negative limit means no
    // limit.
    if (s.limit >= 0 && rows.size() > size_t(s.limit)) rows.resize(size_t(s.limit));
    return rows;
}

std::int64_t DbfTable::count(const Select& s) {
    Select all = s;
    all.order.clear();
    all.limit = -1;
    return std::int64_t(select(all).size());
}

dbf::Record DbfTable::recordOf(const Row& row) {
    dbf::Record r = table().blank();
    for (int i = 0; i < layout_->size(); ++i) {
        const Column& c = layout_->column(i);
        // A column outside the declaration is written only when the caller changed it; otherwise
        // it stays as `blank` made it, as foreign ones always do.
        if (c.foreign || (!c.declared && !row.changed(i))) continue;
        r.set(i, toDbf(row.value(i)));
    }
    return r;
}

void DbfTable::insert(Row& row) {
    dbf::Record r = recordOf(row);
    // Marked as stored only after the append, so that a failed write leaves the row with its
    // changes still pending.
    row.setRecno(table().append(r));
    row.markStored();
}

void DbfTable::insertAll(std::vector<Row>& rows) {
    if (rows.empty()) return;
    std::vector<dbf::Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        records.push_back(recordOf(row));
    // All records are built before the first is written, so a failure in building one leaves the
    // file untouched. `append` returns the number of the first: with 11, three rows get 11, 12 and
    // 13.
    const std::uint32_t first = table().append(records);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].setRecno(first + std::int64_t(i));
        rows[i].markStored();
    }
}

UpdateResult DbfTable::update(Row& row, Update how) {
    if (!row.anyChanged()) return {};
    if (row.recno() < 1 || row.recno() > std::int64_t(table().recordCount()))
        return {UpdateResult::Missing, {}};
    // Read anew, so that the merge compares with what the file holds now and not with what the row
    // was loaded from.
    dbf::Record r = table().read(std::uint32_t(row.recno()));
    if (r.isDeleted()) return {UpdateResult::Missing, {}};
    std::vector<std::pair<int, Value>> writes;
    UpdateResult conflict{UpdateResult::Conflict, {}};
    for (int i = 0; i < layout_->size(); ++i) {
        if (!row.changed(i)) continue;
        const Column& c = layout_->column(i);
        Value stored = fromDbf(r.value(i), c);
        // A delta column takes this row's difference on top of the present value and so never
        // conflicts. Loaded as 10, set to 7 and meanwhile stored as 12, it becomes 12 + 7 - 10 =
        // 9.
        if (how == Update::Merge && isDelta(c)) {
            Decimal sum = std::get<Decimal>(stored) + std::get<Decimal>(row.value(i)) -
                          std::get<Decimal>(row.original(i));
            writes.emplace_back(i, fitted(*layout_, i, sum));
            continue;
        }
        // Conflicts are gathered over all the columns before anything is written, so the result
        // names each of them and the record is not changed in part.
        if (how == Update::Merge && stored != row.original(i)) conflict.columns << c.name;
        writes.emplace_back(i, row.value(i));
    }
    if (!conflict.columns.isEmpty()) return conflict;
    for (const auto& [i, v] : writes)
        r.set(i, toDbf(v));
    table().write(r);
    row.markStored();
    // A merged sum may differ from what the row held, so the values really written are put back
    // into it.
    for (const auto& [i, v] : writes)
        row.setStored(i, v);
    return {};
}

bool DbfTable::remove(std::int64_t recno) {
    if (recno < 1 || recno > std::int64_t(table().recordCount())) return false;
    if (table().read(std::uint32_t(recno)).isDeleted()) return false;
    // Deleting only sets a mark: the record keeps its place and the numbers of the others do not
    // shift.
    table().setDeleted(std::uint32_t(recno), true);
    return true;
}

std::int64_t DbfTable::records() {
    return std::int64_t(table().recordCount());
}

void DbfTable::cutBack(std::int64_t count) {
    // A negative count is raised to 0 first, since the cast would turn -1 into 4294967295.
    table().cutBack(std::uint32_t(std::max<std::int64_t>(count, 0)));
}

// ---- Structure

void createFreeTable(const QString& path, const TableDef& def) {
    QList<dbf::FieldSpec> fields;
    for (const ColumnDef& d : def.columns)
        fields << specOf(d);
    dbf::Table::create(path, fields);
}

bool createMissingFreeTable(const QString& path, const TableDef& def) {
    if (QFileInfo::exists(path)) return true;
    // Made whole under a name of its own, then linked into place: a link never replaces a file.
    const QFileInfo final(path);
    // Placed in the target's own directory because a hard link cannot cross file systems; the
    // random id keeps two stations from making the same name.
    const QString made = final.absolutePath() + QStringLiteral("/.") +
                         QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('_') + final.fileName();
    const QString madeMemo = QFileInfo(made).path() + '/' + QFileInfo(made).completeBaseName() + ".fpt";
    const QString memo = final.path() + '/' + final.completeBaseName() + ".fpt";
    createFreeTable(made, def);
    auto link = [](const QString& from, const QString& to) {
        return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0
                                                                                                   : errno;
    };
    // The memo file is linked before the table, so whoever sees the table under its final name
    // finds its memo file already there.
    if (QFileInfo::exists(madeMemo) && !QFileInfo::exists(memo)) link(madeMemo, memo);
    // EEXIST means that another station was first; its table is left alone, and the last line
    // still returns true.
    const int failed = link(made, path);
    // A share without hard links: the rename leaves only the moment between the look and the move.
    if (failed && failed != EEXIST && !QFileInfo::exists(path) && QFile::rename(made, path))
        QFile::rename(madeMemo, memo);
    // After a link this removes only the temporary name, while the data stays under the final one.
    // After a rename there is nothing left to remove.
    QFile::remove(made);
    QFile::remove(madeMemo);
    return QFileInfo::exists(path);
}

// Returns whether anything was created or altered. Fields that the definition does not list are
// kept.
bool upgradeFreeTable(const QString& path, const TableDef& def) {
    if (!QFileInfo::exists(path)) {
        createFreeTable(path, def);
        return true;
    }
    bool any = false;
    dbf::Table t = dbf::Table::open(path, {.access = dbf::Access::Exclusive});
    for (const ColumnDef& d : def.columns) {
        QString name = qs(d.name);
        int i = t.indexOf(name);
        if (i < 0) {
            t.addColumn(specOf(d));
            any = true;
            Column c;
            c.name = name, c.kind = d.kind, c.width = d.width, c.decimals = d.decimals, c.declared = &d;
            Value v = defaultValue(c, QDate::currentDate());
            // An empty default needs no pass through the file. Any other is written to every
            // record, those marked deleted included.
            if (v != emptyValue(d.kind)) {
                int added = t.indexOf(name);
                for (std::uint32_t n = 1; n <= t.recordCount(); ++n) {
                    dbf::Record r = t.read(n);
                    r.set(added, toDbf(v));
                    t.write(r);
                }
            }
            continue;
        }
        const dbf::Field& f = t.fields()[i];
        if (f.type == fieldTypeOf(d.kind) && f.width == d.width && f.decimals == d.decimals) continue;
        // With the type unchanged a resize is enough. A new type takes a restructure, which is
        // given the full list of fields: this one with its new form, the rest as they are, each
        // paired with the name it has now.
        if (f.type == fieldTypeOf(d.kind)) {
            t.resizeColumn(name, d.width, d.decimals);
        } else {
            QList<dbf::Column> columns;
            for (const dbf::Field& g : t.fields())
                columns << (g.name == name ? dbf::Column{specOf(d), g.name}
                                           : dbf::Column{{g.name, g.type, g.width, g.decimals}, g.name});
            t.restructure(columns);
        }
        any = true;
    }
    return any;
}

} // namespace zop::store
