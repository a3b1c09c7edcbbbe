/*
 * Writes rows into a fresh DBF table beside its final path and then renames the finished files
 * into place. writeWorkTable creates the table from the field list, pairs its fields with the
 * rows' columns by the name fieldName gives, and appends the records in one call. fieldsOfColumns
 * cuts a field list by the same rule, so that both sides match.
 */
#include "books/stock/work_table.h"

#include "dbf/io.h"
#include "dbf/table.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace zop::books::stock {

namespace {

// Compiles only while each kind of value a store::Value can hold also makes a dbf::Value.
dbf::Value toDbf(const store::Value& v) {
    return std::visit([](const auto& x) { return dbf::Value(x); }, v);
}

// Only the last extension is replaced: "/d/count.a.dbf" with "-1.dbf" gives "/d/count.a-1.dbf".
// The folder stays the same, so the later rename is within one folder.
QString withSuffix(const QString& path, const QString& suffix) {
    const QFileInfo f(path);
    return f.path() + QLatin1Char('/') + f.completeBaseName() + suffix;
}

} // namespace

QString fieldName(const QString& column) {
    return column.left(10).toLower();
}

QList<dbf::FieldSpec> fieldsOfColumns(QList<dbf::FieldSpec> fields) {
    for (dbf::FieldSpec& f : fields)
        f.name = fieldName(f.name);
    return fields;
}

void writeWorkTable(const QString& path, const QList<dbf::FieldSpec>& fields,
                    const std::vector<store::Row>& rows, dbf::Variant variant, CodePage cp) {
    const QString aside =
        withSuffix(path, QStringLiteral("-") + QUuid::createUuid().toString(QUuid::Id128).left(12) +
                             QStringLiteral(".dbf"));
    QString memo;
    try {
        {
            // The table lives only in this block: it must be closed before its files are renamed.
            dbf::Table t = dbf::Table::create(aside, fields, variant, cp,
                                              {.access = dbf::Access::Exclusive, .durable = false});
            memo = t.memoPath();
            std::vector<dbf::Record> records;
            records.reserve(rows.size());
            std::vector<std::pair<int, int>> from; // field, column of the rows
            if (!rows.empty()) {
                // The first row's layout stands for all rows, so they must share it. When two
                // columns have the same first ten characters, the field takes the earlier one.
                const store::Layout& columns = *rows.front().layout();
                for (int i = 0; i < int(t.fields().size()); ++i)
                    for (int c = 0; c < columns.size(); ++c)
                        if (fieldName(columns.column(c).name) == t.fields()[i].name) {
                            from.push_back({i, c});
                            break;
                        }
            }
            // A blank record already holds every empty value: only the others are written.
            const dbf::Record blank = t.blank();
            for (const store::Row& r : rows) {
                dbf::Record rec = blank;
                for (auto [field, column] : from)
                    if (const store::Value& v = r.value(column); !store::isEmpty(v)) rec.set(field, toDbf(v));
                records.push_back(std::move(rec));
            }
            if (!records.empty()) t.append(records);
        }
        // The memo file first: the old table never points past a memo file it can live with.
        if (!memo.isEmpty()) {
            // The memo file's extension follows the letter case of the table's: "CNT.DBF" gets
            // "CNT.FPT", "cnt.dbf" and "cnt.Dbf" get "cnt.fpt". An empty suffix equals its own
            // upper case, hence the separate test.
            const QString suffix = QFileInfo(path).suffix();
            const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper();
            dbf::renameOver(memo, withSuffix(path, upper ? QStringLiteral(".FPT") : QStringLiteral(".fpt")));
        }
        dbf::renameOver(aside, path);
    } catch (...) {
        QFile::remove(aside);
        if (!memo.isEmpty()) QFile::remove(memo);
        throw;
    }
}

} // namespace zop::books::stock
