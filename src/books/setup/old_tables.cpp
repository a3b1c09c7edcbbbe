/*
 * Finds the tables of an older installation among its DBF files and copies them, either into a
 * table of the store or into a new DBF file. findOldTables picks the year folder and then, for
 * each declared table, the first place that has its file; its OldTable entries are what the two
 * import functions take. Both turn DBF fields into columns by the same rule and open the source
 * read-only. importTable then plans the columns, creates the table, reads its layout back and
 * inserts the rows, in that order, since each step uses the one before.
 */
#include "books/setup/old_tables.h"

#include "books/schema/changes.h"
#include "books/setup/forms.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/stored.h"
#include "tables.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace zop::books::setup {

using namespace zop::store;
using schema::qs;

namespace {

constexpr int dbfNameLength = 10;

// An empty `dir` stands for a folder that was not found. It must be answered here, because QDir
// takes an empty path for the working directory and would list that.
QString fileIn(const QString& dir, const QString& name) {
    if (dir.isEmpty()) return {};
    for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
        if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) return e.filePath();
    return {};
}

QString folderIn(const QString& dir, const QString& name) {
    for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) return e.filePath();
    return {};
}

bool holdsProgramTables(const QString& dir) {
    for (const TableDef* def : tables::all())
        if (def->home == Home::Zop && !fileIn(dir, qs(def->name) + QStringLiteral(".dbf")).isEmpty())
            return true;
    return false;
}

// The last year folder that holds program tables, or the top when they lie beside the code lists.
QString yearFolder(const QString& old, const QStringList& shared) {
    QString found;
    // Sorted by name, and each match replaces the one before: with program tables in 2003 and
    // 2004, 2004 is taken.
    for (const QFileInfo& d : QDir(old).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The shared folders are no years even if a program table's file lies in them; sorted
        // after the digits, they would otherwise win.
        if (shared.contains(d.fileName(), Qt::CaseInsensitive)) continue;
        if (holdsProgramTables(d.filePath())) found = d.filePath();
    }
    return found;
}

// Where a table of each home may lie, the nearest first.
QStringList placesOf(const TableDef& def, const QString& old, const QString& year) {
    auto sub = [&](const char* name) { return folderIn(old, QLatin1String(name)); };
    switch (def.home) {
    case Home::Sifranti:
        return {sub("common"), old, year};
    case Home::Zop:
        return {year, old};
    case Home::Jt:
        return {sub("jt"), old};
    case Home::Ulb:
        return {sub("ulb"), old};
    case Home::Free:
        break;
    }
    if (&def == &tables::poda) return {old};
    if (&def == &tables::nalepke) return {sub("common"), old};
    if (&def == &tables::obresti) return {sub("jt")};
    return {}; // work files are made anew
}

QString fileName(const TableDef& def) {
    if (def.home != Home::Free) return qs(def.name) + QStringLiteral(".dbf");
    return QFileInfo(qs(def.file)).fileName();
}

// A DBF name keeps ten characters of a longer declared one.
const ColumnDef* declaredFor(const TableDef& def, const QString& field) {
    // Full names go first over all columns, so a field named exactly like a short column is never
    // claimed by a longer one that begins the same.
    for (const ColumnDef& c : def.columns)
        if (field.compare(qs(c.name), Qt::CaseInsensitive) == 0) return &c;
    // A column `abcdefghijkl` is found here by the field `ABCDEFGHIJ`. Of two long names with the
    // same first ten characters, the one declared first is taken.
    for (const ColumnDef& c : def.columns)
        if (c.name.size() > size_t(dbfNameLength) &&
            field.compare(qs(c.name).left(dbfNameLength), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A field as a column of the store, or none for kinds it does not hold (binary data, times of day).
std::optional<Column> columnOfField(const dbf::Field& f) {
    Column c;
    c.name = f.name.toLower();
    c.width = f.width;
    c.decimals = f.decimals;
    switch (f.type) {
    case 'C':
        c.kind = Kind::Char;
        return c;
    case 'N':
    case 'F':
        c.kind = Kind::Numeric;
        return c;
    case 'I':
        // Four binary bytes in the file, but written out -2147483648 takes 11 characters.
        c.kind = Kind::Numeric, c.width = 11, c.decimals = 0;
        return c;
    case 'Y':
        c.kind = Kind::Numeric, c.width = 20, c.decimals = 4;
        return c;
    case 'D':
        c.kind = Kind::Date, c.width = 8;
        return c;
    case 'L':
        c.kind = Kind::Logical, c.width = 1;
        return c;
    case 'M':
        if (!f.isText()) break;
        c.kind = Kind::Memo, c.width = 10;
        return c;
    default:
        break;
    }
    return std::nullopt;
}

// One old field and where its values go.
struct Placed {
    int field;
    Column from; // the old field as a column
};

struct Plan {
    std::vector<Column> columns; // the new table's
    std::vector<Placed> placed;  // in the same order
};

// Walks the fields in file order and decides for each whether it gets a column and with which name
// and kind. A dropped field enters neither list, which is why Placed keeps the field's own index.
Plan plan(const TableDef& def, const QList<dbf::Field>& fields, const QString& table, const Report& report) {
    Plan p;
    for (int i = 0; i < fields.size(); ++i) {
        const dbf::Field& f = fields[i];
        std::optional<Column> from = columnOfField(f);
        if (!from) {
            if (report)
                report(QStringLiteral("%1: stolpca %2 (%3) ni bilo mogoče umestiti")
                           .arg(table, f.name, QChar(f.type)));
            continue;
        }
        Column to = *from;
        if (const ColumnDef* d = declaredFor(def, f.name)) {
            // The declaration gives name and kind. With the same kind, a field of 20 characters
            // declared with 30 stays at 20; with another kind the declared width holds and
            // importTable converts the values.
            to = columnOf(*d);
            // The old width stays, so that nothing is cut; the upgrades widen what they must.
            if (from->kind == to.kind && to.kind != Kind::Memo)
                to.width = from->width, to.decimals = from->decimals;
        } else if (report) {
            report(QStringLiteral("%1: neznan stolpec %2 ohranjen").arg(table, f.name));
        }
        // Two fields can end at one column name, since letter case is dropped and a declared name
        // replaces the field's. SQLite refuses a table with a repeated column, so the first field
        // keeps the name and later ones are reported and left out.
        bool twice = false;
        for (const Column& c : p.columns)
            twice = twice || c.name == to.name;
        if (twice) {
            if (report)
                report(QStringLiteral("%1: stolpca %2 ni bilo mogoče umestiti (ime že zasedeno)")
                           .arg(table, f.name));
            continue;
        }
        p.columns.push_back(to);
        p.placed.push_back({i, *from});
    }
    // Thrown before importTable creates anything, so this failure leaves no table behind.
    if (p.columns.empty())
        throw Error(ErrorCode::FileFormat,
                    QStringLiteral("Tabela %1 nima stolpcev, ki bi jih bilo mogoče prevzeti").arg(table), {},
                    table);
    return p;
}

Value storeValue(const dbf::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v)) return *d;
    if (auto* t = std::get_if<QDate>(&v)) return *t;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* t = std::get_if<QDateTime>(&v)) return t->date();
    return QString();
}

dbf::Table openOld(const QString& path) {
    dbf::OpenOptions readOnly;
    readOnly.readOnly = true;
    return dbf::Table::open(path, readOnly);
}

// Values that do not fit where they go are said once per column and left empty.
class Misfits {
public:
    Misfits(const QString& table, const Report& report)
        : table_(table)
        , report_(report) {}
    void add(const QString& column) { ++count_[column]; }
    // Reports on destruction, so the lines come when the scan is over, one per column in name
    // order, and also when an exception ends it.
    ~Misfits() {
        for (auto it = count_.begin(); it != count_.end(); ++it)
            if (report_)
                report_(QStringLiteral("%1: %2 vrednosti stolpca %3 ni bilo mogoče prevzeti")
                            .arg(table_)
                            .arg(it.value())
                            .arg(it.key()));
    }

private:
    QString table_;
    const Report& report_;
    QMap<QString, int> count_;
};

} // namespace

// The pointer goes into `tables` and is good until that vector changes; null means that no file
// was found for `def`.
const OldTable* OldInstallation::find(const TableDef& def) const {
    for (const OldTable& t : tables)
        if (t.def == &def) return &t;
    return nullptr;
}

OldInstallation findOldTables(const QString& folder) {
    OldInstallation old;
    old.folder = QDir(folder).absolutePath();
    if (!QFileInfo(old.folder).isDir())
        throw Error(ErrorCode::File, QStringLiteral("Mape %1 ni").arg(folder), {}, {});
    QString year = yearFolder(old.folder, {QStringLiteral("common"), QStringLiteral("jt"),
                                           QStringLiteral("ulb"), QStringLiteral("naprave")});
    if (!year.isEmpty()) old.year = QFileInfo(year).fileName();
    for (const TableDef* def : tables::all())
        for (const QString& place : placesOf(*def, old.folder, year))
            if (QString path = fileIn(place, fileName(*def)); !path.isEmpty()) {
                // The nearest place wins and the search for this table ends, so a code list in
                // common/ hides one of the same name at the top.
                old.tables.push_back({def, path});
                break;
            }
    return old;
}

void importTable(Connection& c, const QString& schemaName, const OldTable& old, const Report& report) {
    dbf::Table source = openOld(old.path);
    const TableDef& def = *old.def;
    const QString table = qs(def.name);
    Plan p = plan(def, source.fields(), table, report);
    createWith(c, schemaName, def, p.columns);
    // Read back from the table just made; values are converted and bound by what it says of each
    // column, not by the plan.
    LayoutPtr layout = readLayout(c, schemaName, table, &def);
    QStringList names, parameters;
    for (size_t i = 0; i < p.columns.size(); ++i) {
        names << quoted(p.columns[i].name);
        // Parameter 1 is the rowid, so columns 0 and 1 take ?2 and ?3; bindValue below adds the
        // same 2.
        parameters << QStringLiteral("?%1").arg(i + 2);
    }
    QByteArray sql = ("INSERT INTO " + quoted(schemaName) + '.' + quoted(table) + " (rowid, " +
                      names.join(", ") + ") VALUES (?1, " + parameters.join(", ") + ")")
                         .toUtf8();
    WriteScope scope(c);
    Statement insert = c.prepare({sql.constData(), size_t(sql.size())});
    int rows = 0, deleted = 0;
    {
        // The block ends the life of `misfits` before the commit and the row count, so its lines
        // are reported ahead of the total.
        Misfits misfits(table, report);
        source.scan([&](const dbf::Record& r) {
            if (r.isDeleted()) {
                ++deleted;
                return true;
            }
            // Record numbers become rowids and gaps stay: with record 2 of 3 deleted, the rows are
            // 1 and 3.
            insert.bind(1, std::int64_t(r.number()));
            for (size_t i = 0; i < p.placed.size(); ++i) {
                int to = layout->indexOf(p.columns[i].name);
                Value v;
                try {
                    v = converted(storeValue(r.value(p.placed[i].field)), p.placed[i].from, *layout, to);
                } catch (const Error&) {
                    // Just this column goes empty; the row is still inserted with the others.
                    misfits.add(p.columns[i].name);
                    v = emptyValue(layout->column(to).kind);
                }
                // Each parameter is bound anew for each row, the empty ones too, since SQLite
                // keeps bindings from one run to the next.
                bindValue(insert, int(i) + 2, layout->column(to), v);
            }
            insert.run();
            ++rows;
            return true;
        });
    }
    scope.commit();
    if (report)
        report(
            deleted
                ? QStringLiteral("%1: %2 vrstic (%3 brisanih izpuščenih)").arg(table).arg(rows).arg(deleted)
                : QStringLiteral("%1: %2 vrstic").arg(table).arg(rows));
}

// Keeps the file's own field names and order and does not go through plan: the declaration only
// decides whether a field is reported as unknown. Values are not converted to declared kinds
// either, so an Error from reading or setting one ends the copy.
void importFreeTable(const OldTable& old, const QString& target, const Report& report) {
    dbf::Table source = openOld(old.path);
    const QString table = qs(old.def->name);
    QList<dbf::FieldSpec> fieldSpecs;
    QList<int> from;
    for (int i = 0; i < source.fields().size(); ++i) {
        const dbf::Field& f = source.fields()[i];
        std::optional<Column> col = columnOfField(f);
        if (!col) {
            if (report)
                report(QStringLiteral("%1: stolpca %2 (%3) ni bilo mogoče umestiti")
                           .arg(table, f.name, QChar(f.type)));
            continue;
        }
        const char type = col->kind == Kind::Char      ? 'C'
                          : col->kind == Kind::Numeric ? 'N'
                          : col->kind == Kind::Date    ? 'D'
                          : col->kind == Kind::Logical ? 'L'
                                                       : 'M';
        fieldSpecs << dbf::FieldSpec{f.name, type, col->width, col->decimals};
        // Maps new positions to old: when field 1 of 0, 1, 2 is dropped, `from` holds 0 and 2.
        from << i;
        if (!old.def->column(f.name.toStdString()) && report)
            report(QStringLiteral("%1: neznan stolpec %2 ohranjen").arg(table, f.name));
    }
    dbf::OpenOptions exclusive;
    exclusive.access = dbf::Access::Exclusive;
    dbf::Table t = dbf::Table::create(target, fieldSpecs, dbf::Variant::FoxPro, CodePage::Cp1250, exclusive);
    int rows = 0;
    source.scan([&](const dbf::Record& r) {
        if (r.isDeleted()) return true;
        dbf::Record n = t.blank();
        for (int i = 0; i < from.size(); ++i) {
            dbf::Value v = r.value(from[i]);
            if (auto* dt = std::get_if<QDateTime>(&v)) v = dt->date();
            n.set(i, v);
        }
        t.append(n);
        ++rows;
        return true;
    });
    if (report) report(QStringLiteral("%1: %2 vrstic").arg(table).arg(rows));
}

} // namespace zop::books::setup
