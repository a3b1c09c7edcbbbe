/*
 * Replaces the contents of chosen tables with the rows of backup files in DBF format. restore
 * first reads and checks every file into memory through readBackup, then takes all the tables
 * exclusively, and only then deletes and refills them in one transaction. A missing or unfitting
 * file is therefore found before anything is changed. schemaOf decides which attached database a
 * table belongs to.
 */
#include "books/tools/restore.h"

#include "core/error.h"
#include "store/dbf_table.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace zop::books::tools {

using store::Row;

namespace {

// One table's refill, complete in memory before the first delete. The target is held by pointer,
// so its address stays the same when the Refill is moved within a vector.
struct Refill {
    QString table, schema, file;
    std::unique_ptr<store::SqliteTable> target;
    std::vector<Row> rows;
};

// The message must begin with "Datoteka ": readBackup knows by that start that an error already
// names its file.
Error badFile(const QString& file, const QString& why) {
    return Error(ErrorCode::File, QStringLiteral("Datoteka %1: %2").arg(QDir::toNativeSeparators(file), why),
                 QStringLiteral("restore ") + QFileInfo(file).fileName());
}

// For "Kopl" both "Kopl.MP" and "KOPL.mp" are found, also where file names are case sensitive.
// When there is none, the expected path is returned so that the caller's error can name it.
QString backupFile(const QString& folder, const QString& table) {
    const QString want = table + QStringLiteral(".MP");
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(want, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return dir.filePath(want);
}

// For each column of the table, the file's column of that name (of the ten characters a DBF name
// keeps) and kind; the file may have no other.
std::vector<int> matchColumns(const store::Layout& table, const store::Layout& file, const QString& path) {
    // The equal count is what rules out extra columns, since the loop below only looks for the
    // table's own.
    if (file.size() != table.size())
        throw badFile(path, QStringLiteral("ima %1 stolpcev, tabela %2 pa %3")
                                .arg(file.size())
                                .arg(table.table())
                                .arg(table.size()));
    std::vector<int> from;
    for (const store::Column& c : table.columns()) {
        const int i = file.indexOf(c.name.left(10));
        if (i < 0) throw badFile(path, QStringLiteral("nima stolpca %1").arg(c.name));
        if (file.column(i).kind != c.kind)
            throw badFile(path, QStringLiteral("stolpec %1 je druge vrste").arg(c.name));
        // The result is indexed by the table's column: for a table (a, b) and a file (b, a) it is
        // {1, 0}.
        from.push_back(i);
    }
    return from;
}

Refill readBackup(store::Connection& c, const QString& folder, const QString& table) {
    Refill r;
    r.table = table;
    r.schema = schemaOf(c, table);
    if (r.schema.isEmpty())
        throw Error(ErrorCode::General, QStringLiteral("Tabele %1 ni").arg(table), QStringLiteral("restore"));
    r.file = backupFile(folder, table);
    if (!QFileInfo(r.file).isFile()) throw badFile(r.file, QStringLiteral("je ni"));
    r.target = std::make_unique<store::SqliteTable>(c, r.schema, table.toLower());
    const store::LayoutPtr to = r.target->layout();
    const QDate today = QDate::currentDate();
    try {
        store::DbfTable source(r.file);
        const std::vector<int> from = matchColumns(*to, *source.layout(), r.file);
        for (const Row& s : source.select({})) {
            Row row = Row::blank(to, today);
            // A column marked foreign keeps the value of the blank row, although matchColumns
            // still requires it in the file.
            for (int i = 0; i < to->size(); ++i)
                if (!to->column(i).foreign) row.setValue(i, s.value(from[size_t(i)]));
            r.rows.push_back(std::move(row));
        }
    } catch (const Error& e) {
        // Errors from matchColumns already name the file and pass unchanged; the others, from
        // opening or reading it, are wrapped so that the user learns which file failed.
        if (e.message().startsWith(QStringLiteral("Datoteka "))) throw;
        throw badFile(r.file, e.message());
    }
    return r;
}

} // namespace

// The first text is the table's name, the form in which schemaOf and backupFile can take it, as
// both ignore letter case; the second is its description. The list is built once, so the reference
// stays valid.
const std::vector<LedgerTable>& ledgerTables() {
    static const std::vector<LedgerTable> boxes = {
        {QStringLiteral("Obdo"), QStringLiteral("Podatki o obdobjih")},
        {QStringLiteral("Part"), QStringLiteral("Podatki o partnerjih")},
        {QStringLiteral("siKopl"), QStringLiteral("Podatki o sintetičnih kontih")},
        {QStringLiteral("Valu"), QStringLiteral("Podatki o valutah")},
        {QStringLiteral("Kopl"), QStringLiteral("Podatki o kontih")},
        {QStringLiteral("Promsa"), QStringLiteral("Podatki o prometu")},
        {QStringLiteral("Upor"), QStringLiteral("Podatki o uporabnikih")},
        {QStringLiteral("Promjt"), QStringLiteral("Podatki o prometu")},
    };
    return boxes;
}

QString schemaOf(store::Connection& c, const QString& table) {
    // The order matters: a table present in both is taken from "jt". A schema that is not attached
    // is passed over, and an empty result means that neither has the table.
    for (const QString& schema : {QStringLiteral("jt"), QStringLiteral("sifranti")}) {
        if (!c.hasSchema(schema)) continue;
        store::Statement st = c.prepare(("SELECT 1 FROM " + store::quoted(schema) +
                                         ".sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                                            .toStdString());
        st.bind(1, table);
        if (st.step()) return schema;
    }
    return {};
}

void restore(store::Connection& c, const QString& folder, const QStringList& tables,
             const std::function<void(int)>& done) {
    std::vector<Refill> refills;
    for (const QString& t : tables)
        refills.push_back(readBackup(c, folder, t));
    // Filled only after refills is complete; the pointers are borrowed and refills keeps
    // ownership.
    std::vector<store::Table*> all;
    for (Refill& r : refills)
        all.push_back(r.target.get());
    store::useExclusively(all);
    // Declared before the transaction and so destroyed after it: the tables are released only once
    // the commit or the rollback is over, also when an exception leaves the function.
    struct Release {
        std::vector<store::Table*>& all;
        ~Release() {
            for (store::Table* t : all)
                t->release();
        }
    } release{all};

    store::Transaction tx(c);
    int i = 0;
    for (Refill& r : refills) {
        c.exec(("DELETE FROM " + store::quoted(r.schema) + '.' + store::quoted(r.table.toLower()))
                   .toStdString());
        for (Row& row : r.rows)
            r.target->insert(row);
        // Called with 1, 2, 3 and so on as tables are filled, still before the commit: an error in
        // a later table undoes those already reported.
        if (done) done(++i);
    }
    tx.commit();
}

} // namespace zop::books::tools
