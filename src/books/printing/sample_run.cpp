/*
 * Prepares the input for running a report layout without its print window. Each table, view or
 * named source is opened once and kept in opened_, which both the main rows and the relation
 * lookups draw on. input() picks the main rows, making some up when there are none, and opens the
 * related tables; the lookup it hands to the report later reads single rows from them. The input
 * points into this object, so the SampleRun must outlive it.
 */
#include "books/printing/sample_run.h"

#include "books/related_rows.h"

#include "books/printing/made_up.h"
#include "books/printing/row_sources.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "store/installation.h"
#include "store/sqlite_table.h"
#include "store/table.h"

#include <QFileInfo>

namespace zop::books::printing {

namespace {

constexpr int madeUpCount = 12;

// A value of some other kind becomes an empty text.
store::Value toValue(const report::Val& v) {
    if (auto* d = std::get_if<Decimal>(&v)) return *d;
    if (auto* t = std::get_if<QDate>(&v)) return *t;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<QString>(&v)) return *s;
    return QString();
}

QString keyText(const store::Value& v) {
    // Normalizing gives 5 and 5.00 the same text, so equal numbers share one cache entry.
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->normalized().toString());
    if (auto* t = std::get_if<QDate>(&v)) return t->toString(Qt::ISODate);
    if (auto* b = std::get_if<bool>(&v)) return *b ? QStringLiteral("T") : QStringLiteral("F");
    return store::withoutTrailingBlanks(std::get<QString>(v));
}

} // namespace

// What is kept for one opened name. The layout is set however the rows are obtained, so blank or
// made-up rows can be built even without a table.
struct SampleRun::Opened {
    std::unique_ptr<store::Table> table; // null: a named source, or made up from the declaration
    std::vector<store::Row> read;        // a named source's first rows
    store::LayoutPtr layout;
    QString key; // empty: a table of one row, such as the settings
    // Stays null until the name first serves as a layout's main table; later runs reuse it.
    std::unique_ptr<report::RowVector> rows;
    // Rows already looked up, by key text, including the blank ones that stand for a missing row.
    std::map<QString, std::optional<store::Row>> byKey;
};

SampleRun::SampleRun(const store::Installation& installation, QString dataFolder,
                     store::Connection& connection, QDate today)
    : installation_(installation)
    , dataFolder_(std::move(dataFolder))
    , connection_(connection)
    , today_(today)
    , none_(std::make_unique<report::RowVector>(std::vector<store::Row>{})) {}

SampleRun::~SampleRun() = default;

SampleRun::Opened& SampleRun::open(const QString& name, const report::Where& at) {
    auto found = opened_.find(name);
    if (found != opened_.end()) return *found->second;
    auto o = std::make_unique<Opened>();
    if (isNamedSource(name)) {
        // The rows the program prints, read as a print window reads them, all bounds empty.
        PrintRows rows = readRows(connection_, name, {Filter(), {}, today_});
        o->layout = rows.layout;
        // The source is read whole and cut afterwards, as the request carries no row limit.
        if (rows.rows.size() > size_t(rowLimit)) rows.rows.resize(size_t(rowLimit));
        o->read = std::move(rows.rows);
    } else if (const TableDef* def = tables::find(name.toStdString())) {
        o->key = relationKey(*def);
        // A free table without a file gets only its declared columns; with no table behind it, its
        // rows are made up and its lookups give blank rows.
        if (def->home == Home::Free && !QFileInfo::exists(installation_.freeTable(*def, dataFolder_)))
            o->layout = declaredLayout(*def);
        else
            o->table = installation_.open(connection_, dataFolder_, *def);
    } else {
        // A view: stored in the year's database, or made for this connection alone.
        for (const QString& schema : {QStringLiteral("main"), QStringLiteral("temp")}) {
            // A failure to open in one schema just moves on to the next. The year's database comes
            // first, so it wins when both schemas have the name.
            try {
                o->table = std::make_unique<store::SqliteTable>(connection_, schema, name);
                break;
            } catch (const Error&) {
            }
        }
        if (!o->table) report::fail(at, QStringLiteral("tabele ali pogleda »%1« ni").arg(name));
    }
    // Named sources and declared layouts have set theirs above; this covers the opened tables and
    // views.
    if (o->table) o->layout = o->table->layout();
    // Stored only once opening has succeeded, so a failed name leaves no half-filled entry. The
    // entry sits behind a pointer, which keeps the returned reference valid while more names are
    // opened.
    return *opened_.emplace(name, std::move(o)).first->second;
}

report::Input SampleRun::input(const report::Definition& layout, const QString& fallback) {
    report::Input in;
    in.today = today_;
    // The table the layout names itself takes precedence over the caller's fallback.
    const QString table = layout.origin.table.isEmpty() ? fallback : layout.origin.table;
    if (table.isEmpty()) {
        in.rows = none_.get();
    } else {
        Opened& o = open(table, layout.origin.where);
        if (!o.rows) {
            // For a named source these are the rows already read; for a table the list is empty
            // here and gets filled below.
            std::vector<store::Row> rows = std::move(o.read);
            if (o.table) {
                store::Select first;
                first.limit = rowLimit;
                rows = o.table->select(first);
            }
            // Applies to an empty table or source just as to a file that does not exist.
            if (rows.empty()) rows = madeUpRows(o.layout, madeUpCount, today_);
            o.rows = std::make_unique<report::RowVector>(std::move(rows), o.layout);
        }
        in.rows = o.rows.get();
    }
    for (const auto& [name, value] : layout.origin.variables)
        in.variables[name] = toValue(value);
    std::map<QString, QString> tableOf;
    for (const report::Relation& rel : layout.related) {
        // Opening now reports an unknown table at the relation's own place in the layout, and
        // related() relies on the entry being there.
        open(rel.table, rel.where);
        tableOf[rel.name] = rel.table;
    }
    // The map is copied because it is local to this call, while the lookup runs after input() has
    // returned.
    in.related = [this, tableOf](const QString& relation,
                                 const store::Value& key) -> std::optional<store::Row> {
        auto t = tableOf.find(relation);
        // An unknown relation name gives no row at all, unlike a key that is not found, which
        // gives a blank row.
        if (t == tableOf.end()) return std::nullopt;
        return related(t->second, key);
    };
    return in;
}

// A row that is not there is a blank one, so that a misspelt column of the relation still shows.
std::optional<store::Row> SampleRun::related(const QString& table, const store::Value& key) {
    Opened& o = *opened_.at(table);
    // Without a key column the key passed in is ignored: every lookup shares one entry and gets
    // the first row.
    const QString k = o.key.isEmpty() ? QString() : keyText(key);
    auto hit = o.byKey.find(k);
    if (hit != o.byKey.end()) return hit->second;
    std::optional<store::Row> row;
    if (o.table) {
        store::Select s;
        s.limit = 1;
        if (!o.key.isEmpty()) s.conditions.push_back({o.key, store::Condition::Eq, key});
        try {
            std::vector<store::Row> rows = o.table->select(s);
            if (!rows.empty()) row = std::move(rows.front());
        } catch (const Error&) {
            // A key of another kind than the column finds nothing.
        }
    }
    if (!row) row = store::Row::blank(o.layout, today_);
    // The blank row is cached as well, so a missing key is searched for only once.
    return o.byKey.emplace(k, std::move(row)).first->second;
}

} // namespace zop::books::printing
