/*
 * Writes a goods receipt to a single DBF table with its memo file, and reads such a table back as
 * a header and lines for a new receipt. The file is flat: each record holds a line's columns
 * followed by the header's, repeated on each line. fileColumns defines that order and the names,
 * and the writer, the layout and the reader all go by its index. On reading, the header comes from
 * the first record that is not deleted, and quantities and amounts change sign. receiptFileIn only
 * looks at which receipt a file holds, and fingerprintOf condenses the table and its memo into one
 * hash.
 */
#include "books/transfers/receipt_file.h"

#include "books/schema/columns.h"
#include "books/schema/dbf_fields.h"
#include "books/schema/tables.h"
#include "books/stock/work_table.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zop::books::transfers {

namespace {

QString nameOf(const ColumnDef& c) {
    return QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
}

// A column of the file: where it comes from and what it is called there.
struct FileColumn {
    const ColumnDef* def;
    QString name;
    bool header;
};

// Built once, line columns first and header columns after them. The vectors made in fieldsOf,
// fileLayout and writeReceiptFile run parallel to this one, so a column added or moved here shifts
// them all alike.
const std::vector<FileColumn>& fileColumns() {
    static const std::vector<FileColumn> columns = [] {
        std::vector<FileColumn> out;
        for (const ColumnDef& c : tables::prevarti.columns)
            out.push_back({&c, nameOf(c), false});
        for (const ColumnDef& c : tables::prevpart.columns) {
            QString name = nameOf(c);
            if (name == QLatin1String("sif_dok")) continue; // the line carries it
            // One table cannot hold two columns of the same name, so the header's znesek becomes
            // znesek_s and its davek becomes davek_s.
            if (name == QLatin1String("znesek") || name == QLatin1String("davek"))
                name += QStringLiteral("_s");
            out.push_back({&c, name, true});
        }
        return out;
    }();
    return columns;
}

store::LayoutPtr fileLayout() {
    static const store::LayoutPtr layout = [] {
        std::vector<store::Column> columns;
        for (const FileColumn& f : fileColumns())
            columns.push_back({f.name, f.def->kind, f.def->width, f.def->decimals, false, f.def});
        return std::make_shared<const store::Layout>(QStringLiteral("prev"), std::move(columns));
    }();
    return layout;
}

// A file of that name in the folder in whatever letter case it has there; as given when none.
QString inFolder(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (const QString& found : dir.entryList(QDir::Files))
        if (found.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(found);
    return dir.filePath(name);
}

// Its text "uvoz prevzemnice" also serves as a mark: readReceiptFile recognises an Error raised
// here by it and passes it on without wrapping it again.
[[noreturn]] void badFile(const QString& path, const QString& why) {
    throw Error(ErrorCode::FileFormat,
                QStringLiteral("Datoteke %1 ni mogoče uvoziti: %2").arg(QFileInfo(path).fileName(), why),
                QStringLiteral("uvoz prevzemnice"), path);
}

bool kindFits(const dbf::Field& f, Kind kind) {
    switch (kind) {
    case Kind::Char:
        return f.type == 'C';
    case Kind::Numeric:
        // DBF has two numeric field types, N and F, and either will do for a number.
        return f.type == 'N' || f.type == 'F';
    case Kind::Date:
        return f.type == 'D';
    case Kind::Logical:
        return f.type == 'L';
    case Kind::Memo:
        return f.type == 'M';
    }
    return false;
}

store::Value toStore(const dbf::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v)) return *d;
    if (auto* d = std::get_if<QDate>(&v)) return *d;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    // A value of none of the four types above goes on as an empty string.
    return QString();
}

// The file's field of each column, by name; a column missing or of another kind refuses the file.
std::vector<int> fieldsOf(const dbf::Table& t) {
    // Entry i is the field number of fileColumns()[i], whatever order the file has its fields in.
    // Fields beyond the expected ones are ignored.
    std::vector<int> at;
    for (const FileColumn& c : fileColumns()) {
        const int i = t.indexOf(c.name);
        if (i < 0) badFile(t.path(), QStringLiteral("ni stolpca %1").arg(c.name));
        if (!kindFits(t.fields()[i], c.def->kind))
            badFile(t.path(), QStringLiteral("stolpec %1 ni prave vrste").arg(c.name));
        at.push_back(i);
    }
    return at;
}

// The header columns a new receipt takes from the file; the rest stay empty, so that it is neither
// posted nor handed over.
bool copied(const FileColumn& c) {
    static const QStringList names{"sif_pp",     "sif_sm",    "sif_up", "datum_dok", "prevzel",
                                   "datum_racu", "stev_racu", "znesek", "davek"};
    // Compared by the definition's name, not the file's: the column znesek_s is found here as
    // znesek.
    return names.contains(nameOf(*c.def));
}

// One value of the file into a column of ours, which checks its width.
void put(store::Row& row, const QString& column, const dbf::Record& r, int field) {
    const int i = row.layout()->indexOf(column);
    // A column that the row's layout lacks is passed over.
    if (i >= 0) row.setValue(i, toStore(r.value(field)));
}

} // namespace

QList<dbf::FieldSpec> receiptFileFields() {
    QList<dbf::FieldSpec> out;
    for (const FileColumn& c : fileColumns()) {
        dbf::FieldSpec f = schema::fieldOf(*c.def);
        // fieldOf works from the definition, which knows nothing of the _s names, so the file's
        // name is put in afterwards.
        f.name = c.name;
        out << f;
    }
    return out;
}

QString receiptFileName(std::int64_t receipt) {
    // Keeps the name to eight characters: 57 gives PREV57.DBF and 12345 gives PREV1234.DBF.
    // Receipts whose first four digits agree share a name, so the name alone does not tell which
    // receipt is inside; receiptFileIn reads the number from the file.
    return QStringLiteral("PREV%1.DBF").arg(QString::number(receipt).left(4));
}

QString memoFileName(const QString& table) {
    const QFileInfo f(table);
    // The memo's suffix follows the table's letter case: PREV57.DBF goes with PREV57.FPT and
    // prev57.dbf with prev57.fpt. A mixed suffix such as Dbf counts as lower case.
    const bool upper = f.suffix() == f.suffix().toUpper();
    return table.left(table.size() - f.fileName().size()) + f.completeBaseName() +
           (upper ? QStringLiteral(".FPT") : QStringLiteral(".fpt"));
}

std::vector<std::int64_t> receiptNumbers(store::Connection& c) {
    std::vector<std::int64_t> out;
    store::Statement st = c.prepare("SELECT sif_dok FROM main.prevpart ORDER BY sif_dok");
    while (st.step())
        out.push_back(st.integer(0));
    return out;
}

FileHolds receiptFileIn(const QString& folder, std::int64_t receipt) {
    FileHolds h;
    h.path = inFolder(folder, receiptFileName(receipt));
    // With no such file, `kind` keeps its initial value and only the path is filled in.
    if (!QFileInfo::exists(h.path)) return h;
    try {
        dbf::Table t = dbf::Table::open(h.path, {.access = dbf::Access::Shared, .readOnly = true});
        // Holds until a record that is not deleted turns up, so a table of nothing but deleted
        // records counts as empty too.
        h.kind = FileHolds::Empty;
        const int number = t.indexOf(u"sif_dok");
        if (number < 0) {
            h.kind = FileHolds::Unreadable;
            return h;
        }
        // Returning true goes on to the next record and false ends the scan: the first record
        // still standing decides the number, and the rest are not read.
        t.scan([&](const dbf::Record& r) {
            if (r.isDeleted()) return true;
            h.kind = FileHolds::Receipt;
            h.receipt = std::get<Decimal>(r.value(number)).toInt64();
            return false;
        });
    } catch (const Error&) {
        // A damaged file is an answer here and not a failure, so the caller gets a kind instead of
        // an exception. The handler below does the same for a sif_dok that holds no number.
        h.kind = FileHolds::Unreadable;
    } catch (const std::bad_variant_access&) {
        h.kind = FileHolds::Unreadable;
    }
    return h;
}

WrittenFile writeReceiptFile(store::Connection& c, std::int64_t receipt, const QString& folder) {
    store::SqliteTable headers(c, tables::prevpart), lines(c, tables::prevarti);
    store::Select mine;
    mine.where(col::sif_dok, store::Condition::Eq, Decimal(receipt));
    std::vector<store::Row> head, rows;
    {
        store::ReadTransaction read(c); // the header and its lines as one moment left them
        head = headers.select(mine);
        rows = lines.select(mine);
    }
    // Thrown before anything is written. A header without lines does pass and gives a table
    // without records, which readReceiptFile refuses as empty.
    if (head.empty())
        throw Error(ErrorCode::Value, QStringLiteral("Prevzemnice št. %1 ni").arg(receipt),
                    QStringLiteral("izvoz prevzemnice"), headers.name());
    std::vector<store::Row> out;
    for (const store::Row& line : rows) {
        std::vector<store::Value> values;
        for (const FileColumn& f : fileColumns()) {
            // The one header row is the source for its columns on each line, so three lines carry
            // the same header values three times.
            const store::Row& from = f.header ? head.front() : line;
            const int i = from.layout()->indexOf(nameOf(*f.def));
            // Looked up by the definition's name, as the stored tables know no _s names. A column
            // the stored row lacks gets the empty value of its kind, so that the values stay in
            // step with the layout.
            values.push_back(i >= 0 ? from.value(i) : store::emptyValue(f.def->kind));
        }
        out.emplace_back(fileLayout(), 0, std::move(values));
    }
    WrittenFile w;
    // An existing file keeps its letter case, so a second export goes to the same file and not to
    // one beside it.
    w.table = inFolder(folder, receiptFileName(receipt));
    w.memo = memoFileName(w.table);
    stock::writeWorkTable(w.table, receiptFileFields(), out);
    return w;
}

QByteArray fingerprintOf(const QString& table) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& path : {table, memoFileName(table)}) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) hash.addData(&f);
        // The separator marks where each file ends: "ab" and "c" hash as "ab|c|", while "a" and
        // "bc" hash as "a|bc|". A file that cannot be opened adds only its separator.
        hash.addData("|");
    }
    return hash.result();
}

ReceiptFile readReceiptFile(store::Connection& c, const QString& path) {
    store::SqliteTable headers(c, tables::prevpart), lines(c, tables::prevarti);
    ReceiptFile f;
    f.path = path;
    f.header = headers.blank(QDate::currentDate());
    try {
        dbf::Table t = dbf::Table::open(path, {.access = dbf::Access::Exclusive});
        // Settled before the first record, so that a file of the wrong shape is refused before any
        // line is built.
        const std::vector<int> at = fieldsOf(t);
        if (t.memoPath().isEmpty())
            badFile(path, QStringLiteral("ni datoteke %1").arg(QFileInfo(memoFileName(path)).fileName()));
        bool first = true;
        t.scan([&](const dbf::Record& r) {
            if (r.isDeleted()) return true;
            store::Row line = lines.blank(QDate::currentDate());
            for (size_t i = 0; i < fileColumns().size(); ++i) {
                const FileColumn& column = fileColumns()[i];
                if (!column.header)
                    put(line, column.name, r, at[i]);
                else if (first && copied(column))
                    put(f.header, nameOf(*column.def), r, at[i]);
            }
            const std::int64_t number = line[col::sif_dok].toInt64();
            // The first record sets the receipt number and each later one has to agree with it;
            // otherwise lines of several receipts would end up under one header.
            if (first)
                f.receipt = number;
            else if (number != f.receipt)
                badFile(path, QStringLiteral("vrstice so z več prevzemnic"));
            first = false;
            // A line of quantity 5 and amount 100 comes in as -5 and -100. The header's amount is
            // turned once, after the scan, so that it agrees with the lines.
            line.set(col::kolicina, -line[col::kolicina]);
            line.set(col::znesek, -line[col::znesek]);
            f.lines.push_back(std::move(line));
            return true;
        });
        if (f.lines.empty()) badFile(path, QStringLiteral("datoteka je prazna"));
        f.header.set(col::znesek, -f.header[col::znesek]); // the VAT keeps its sign
        f.fingerprint = fingerprintOf(path);
    } catch (const Error& e) {
        // Errors from badFile already carry the user's wording and pass unchanged. A file in use
        // keeps its own code, so that a caller can tell it from a bad file; anything else becomes
        // a bad file with the original message as its reason.
        if (e.attempted() == QLatin1String("uvoz prevzemnice")) throw;
        if (e.code() == ErrorCode::InUse)
            throw Error(ErrorCode::InUse,
                        QStringLiteral("Datoteko %1 ima odprto druga postaja ali program")
                            .arg(QFileInfo(path).fileName()),
                        QStringLiteral("uvoz prevzemnice"), path);
        QString why = e.message();
        // The 2 covers the colon and the blank after the path: "x.dbf: reason" leaves "reason".
        if (why.startsWith(path + QStringLiteral(": "))) why = why.mid(path.size() + 2); // named already
        badFile(path, why);
    }
    return f;
}

} // namespace zop::books::transfers
