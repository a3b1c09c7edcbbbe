/*
 * Turns a view's name into its SELECT text and puts the view into the database. makeProgramView
 * finds the text in constant tables, or computes it for MALOTRDE, and hands it to keep() when the
 * view reads outside zop.dbc, otherwise to store(). makeWebView builds its text from the layouts
 * of the code lists and stores the view in sifranti. Both paths check that the view opens and
 * throw a Schema error if it does not. The program's CENIKWEB reads the web view of that name, so
 * makeWebView must have made that one first.
 */
#include "books/schema/views.h"

#include "books/schema/changes.h"
#include "core/error.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/stored.h"
#include "store/views.h"
#include "store/workspace_table.h"
#include "tables.h"

#include <QStringList>

namespace zop::books::schema {

using namespace zop::store;

namespace {

// The result points into the array's bytes. A temporary, as in sv((...).toUtf8()), lives to the
// end of the full expression and so covers the call it stands in.
std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

// A document's lines with their header and the header's partner. Both joins are inner: a line
// without a header, or whose partner is not in the list, is not in the view.
struct DocumentView {
    std::string_view name, lines, header;
    std::string_view lineColumns; // empty: every column of the lines table, in its order
    std::string_view headerColumns;
    std::string_view order; // l. the line, h. the header
    bool copy = false;      // a copy view: carries the line's rowid and writes some columns back
};

// columns() splits these lists at the commas and quotes each piece, so a blank after a comma would
// become part of a column name. Their order is the order of the columns in the view.
constexpr std::string_view headerReceipt = "sif_pp,sif_up,datum_dok,sif_sm";
constexpr std::string_view deliveryLines = "sif_dok,sif_ar,naz_ar,kolicina,cena,rabat,davek,znesek,date";
constexpr std::string_view proformaLines =
    "sif_dok,sif_ar,naz_ar,kolicina,cena,mpcena,znesek,davek,sif_da,stopnja_da,rabat";
constexpr std::string_view loanHeader = "sif_pp,datum_dok,sif_sm,prevzel";

// DOBAIZAR carries the seller too: the delivery-note review filters by it.
constexpr DocumentView documentViews[] = {
    {"PREVIZAR", "prevarti", "prevpart", {}, headerReceipt, "l.sif_ar"},
    {"PREVIZDO", "prevarti", "prevpart", {}, headerReceipt, "l.sif_dok"},
    {"PREVIZPP", "prevarti", "prevpart", {}, headerReceipt, "h.sif_pp"},
    {"NAROIZAR",
     "naroarti",
     "naropart",
     {},
     "sif_pp,sif_up,datum_dok,opombe,narocil,izjava,rok_dobave,veza,knjizen",
     "l.sif_dok"},
    {"NAROIZDO", "naroarti", "naropart", {}, "sif_pp,datum_dok", "l.sif_dok", true},
    {"KONSIZDO", "konsarti", "konspart", {}, headerReceipt, "l.sif_dok", true},
    {"DOBAIZAR", "dobaarti", "dobapart", {}, "sif_pp,sif_up,datum_dok,sif_sm,prevzel", "l.sif_ar"},
    {"DOBAIZDO", "dobaarti", "dobapart", deliveryLines, headerReceipt, "l.sif_dok"},
    {"DOBAIZPP", "dobaarti", "dobapart", deliveryLines, headerReceipt, "h.sif_pp"},
    {"PREDIZAR", "predarti", "predpart", proformaLines, "sif_pp,datum_dok,sif_up", "l.sif_ar"},
    {"PREDIZDO", "predarti", "predpart", proformaLines, "sif_pp,datum_dok,sif_up", "l.sif_dok", true},
    {"PREDIZPP", "predarti", "predpart", proformaLines, "sif_pp,datum_dok,sif_up", "h.sif_pp"},
    {"REVEIZAR", "revearti", "revepart", {}, loanHeader, "l.sif_ar"},
    {"REVEIZPP", "revearti", "revepart", {}, loanHeader, "h.sif_pp"},
    {"REVEIZDO", "revearti", "revepart", {}, loanHeader, "l.sif_dok", true},
    {"PREJIZDO", "prejarti", "prejpart", {}, "sif_pp,datum_dok,sif_sm", "l.sif_dok", true},
};

// Views of one file, stored in zop.dbc itself. NALOIZDO names the material's columns with _mat,
// since the work order has columns of the same names.
struct StoredView {
    std::string_view name, select;
};
// Tables are named without a schema: a view stored in a file looks for them in that same file.
// NALOIZDO pairs rows by sif_dok, so two order rows and three material rows give six, and an order
// without material gives none.
constexpr StoredView journalViews[] = {
    {"MALOIZAR", "SELECT * FROM malodnev ORDER BY sif_ar, rowid"},
    {"MALOIZKA", "SELECT * FROM malodnev ORDER BY kartica_vr, rowid"},
    {"MALOTEMP", "SELECT * FROM malodnev WHERE sif_dok = -1"}, // an empty work cursor of the journal's shape
    {"NALOIZDO", "SELECT d.*, m.sif_ar AS sif_ar_mat, m.naz_ar AS naz_ar_mat, m.kolicina AS kolicina_mat, "
                 "m.cena AS cena_mat FROM dobaproi d JOIN prevproi m ON m.sif_dok = d.sif_dok "
                 "ORDER BY d.sif_dok, d.rowid, m.rowid"},
};

// Kept in zop.dbc although they read only the code lists: the program opens them there.
constexpr StoredView codeListViews[] = {
    {"kopija arti", "SELECT sif_ar, naz_ar, ean_ar, sif_gr, em_ar FROM sifranti.arti ORDER BY sif_ar"},
    {"CENIKWEB", "SELECT * FROM sifranti.\"CENIKWEB\""},
};

// The movement table's documents, a row per date and number: what came in and went out at cost.
// Its sums carry the decimals of `cena`, whatever the quantities' decimals. A computed column has no
// stored type, so an empty first arm gives the sums `cena`'s: a reader takes them as money.
QString movementsByDocument() {
    const ColumnDef& quantity = declaredColumn(tables::temp, "prejem");
    // Quantity and price are stored as whole numbers times a power of ten, so their product
    // carries the decimals of both; dividing by 10^d takes the quantity's away. With 3 decimals,
    // 2500 (2.500) times 1234 (12.34) is 3085000, and (3085000 + 500) / 1000 gives 3085, that is
    // 30.85. The decimals of prejem serve for izdaja too.
    auto sum = [&](const char* column) {
        QString s = QStringLiteral("sum(%1 * cena)").arg(QLatin1String(column));
        if (quantity.decimals == 0) return s;
        qint64 d = 1;
        for (int i = 0; i < quantity.decimals; ++i)
            d *= 10;
        // Whole-number division in SQLite cuts towards zero, so half the divisor goes on by sign
        // to round halves away from zero. With 1000, -1500 becomes (-1500 - 500) / 1000 = -2,
        // where adding 500 would give -1.
        return QStringLiteral("CASE WHEN %1 >= 0 THEN (%1 + %2) / %3 ELSE (%1 - %2) / %3 END")
            .arg(s)
            .arg(d / 2)
            .arg(d);
    };
    const QString select = QStringLiteral(
        "SELECT tip_dok, sif_dok, sif_sm, sif_pp, sif_ar, naz_ar, cena, pcena, %1 AS prejem, %2 AS izdaja, "
        "datum_dok, sif_gr, stopnja_da FROM temp.\"temp\"");
    // GROUP BY belongs to the second arm alone, ORDER BY to the whole union. Columns neither
    // grouped nor summed, such as sif_pp or naz_ar, show the value of one row of the group, which
    // SQLite picks.
    return select.arg(QStringLiteral("cena"), QStringLiteral("cena")) +
           QStringLiteral(" WHERE 0 UNION ALL ") + select.arg(sum("prejem"), sum("izdaja")) +
           QStringLiteral(" GROUP BY datum_dok, sif_dok ORDER BY datum_dok, sif_dok");
}

QString columns(std::string_view list, const QString& alias) {
    QStringList out;
    for (const QString& c : qs(list).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << alias + '.' + quoted(c);
    return out.join(QStringLiteral(", "));
}

QString selectOf(const DocumentView& v) {
    QString s = QStringLiteral("SELECT ");
    // l.* does not bring the rowid, so a copy view asks for it by name; copyView() gives this
    // column as the line's identity.
    if (v.copy) s += QStringLiteral("l.rowid AS %1, ").arg(QLatin1String(lineIdentity));
    s += v.lineColumns.empty() ? QStringLiteral("l.*") : columns(v.lineColumns, QStringLiteral("l"));
    s += QStringLiteral(", ") + columns(v.headerColumns, QStringLiteral("h"));
    // The partner comes from sifranti, and SQLite lets only a temporary view reach into another
    // attached database; hence keep() and not store(). The closing l.rowid gives lines with equal
    // sort keys a fixed order.
    s += QStringLiteral(
             ", p.naz_pp, p.nas_pp, p.posta_pp, p.kraj_pp FROM main.%1 l JOIN main.%2 h ON h.sif_dok = "
             "l.sif_dok JOIN sifranti.part p ON p.sif_pp = h.sif_pp ORDER BY %3, l.rowid")
             .arg(quoted(qs(v.lines)), quoted(qs(v.header)), qs(v.order));
    return s;
}

void keep(Connection& c, const QString& name, const QString& select) {
    // makeViewsTemporary reports the views that failed, not just this one. Only a failure under
    // this name, in any letter case, is an error here, so one broken view does not stop another
    // from being made.
    putView(c, name, select);
    for (const auto& [failed, why] : makeViewsTemporary(c))
        if (failed.compare(name, Qt::CaseInsensitive) == 0)
            throw Error(ErrorCode::Schema, QStringLiteral("Pogleda %1 ni mogoče narediti: %2").arg(name, why),
                        {}, name);
}

// Replaces a view stored in `schema`; SQLite looks at its tables only when it is read, so it is read once.
void store(Connection& c, const QString& schema, const QString& name, const QString& select) {
    QString view = quoted(schema) + '.' + quoted(name);
    // Drop, create and trial share one scope. The prepare compiles the view and so resolves its
    // tables and columns; when it throws, commit() is not reached.
    WriteScope scope(c);
    c.exec(sv(("DROP VIEW IF EXISTS " + view).toUtf8()));
    c.exec(sv(("CREATE VIEW " + view + " AS " + select).toUtf8()));
    c.prepare(sv(("SELECT * FROM " + view + " LIMIT 0").toUtf8()));
    scope.commit();
}

// A column as an outside reader should see it: numbers in their true value, not times 10^d.
QString trueValue(const Column& col, const QString& alias = {}) {
    QString ref = (alias.isEmpty() ? QString() : alias + '.') + quoted(col.name);
    // 1e2 is a real number in SQL, so 1234 with two decimals comes out as 12.34; dividing by the
    // integer 100 would cut it to 12. The AS keeps the column's own name, which an expression
    // would lose.
    if (col.foreign || col.kind != Kind::Numeric || col.decimals == 0) return ref;
    return QStringLiteral("%1 / 1e%2 AS %3").arg(ref).arg(col.decimals).arg(quoted(col.name));
}

LayoutPtr codeList(Connection& c, const char* table) {
    LayoutPtr l = readLayout(c, QStringLiteral("sifranti"), QLatin1String(table));
    if (!l)
        throw Error(ErrorCode::Schema, QStringLiteral("V šifrantih ni tabele %1").arg(QLatin1String(table)),
                    {}, QLatin1String(table));
    return l;
}

QString allTrue(const Layout& l, const QString& alias = {}) {
    QStringList out;
    for (const Column& col : l.columns())
        out << trueValue(col, alias);
    return out.join(QStringLiteral(", "));
}

const Column& columnOfLayout(const Layout& l, const char* name) {
    int i = l.indexOf(QLatin1String(name));
    if (i < 0)
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Tabela %1 nima stolpca %2").arg(l.table(), QLatin1String(name)), {},
                    l.table());
    return l.column(i);
}

QString scale(const Column& col) {
    return col.decimals == 0 ? QStringLiteral("1.0") : QStringLiteral("1e%1").arg(col.decimals);
}

QString webGroups(Connection& c, bool main) {
    LayoutPtr g = codeList(c, "grup");
    // The two selections overlap at length 2: a code 1 is only in the main view, 123 only in the
    // other, and 12 in both. They also place exp_5 differently, last in the main view and first in
    // the other.
    const QString codeLength = QStringLiteral("length(trim(sif_gr))");
    if (main)
        return QStringLiteral(
                   "SELECT %1, %2 AS exp_5 FROM grup WHERE web_gr <> 0 AND %2 <= 2 ORDER BY rang_gr, sif_gr")
            .arg(allTrue(*g), codeLength);
    return QStringLiteral(
               "SELECT %2 AS exp_5, %1 FROM grup WHERE web_gr <> 0 AND %2 > 1 ORDER BY rang_gr, sif_gr")
        .arg(allTrue(*g), codeLength);
}

QString b2bArticles(Connection& c) {
    LayoutPtr a = codeList(c, "arti"), d = codeList(c, "davk");
    const char* before[] = {"sif_ar", "sif_gr", "naz_ar", "em_ar", "pcena_ar"};
    const char* after[] = {"mpcena_ar", "sta_ar",    "prenos_ce",  "opombe_ar", "slika_ar",
                           "akcija_ar", "slika_arv", "webcena_ar", "popust_ar"};
    QStringList out;
    for (const char* n : before)
        out << trueValue(columnOfLayout(*a, n), QStringLiteral("a"));
    const Column& web = columnOfLayout(*a, "webcena_ar");
    const Column& rate = columnOfLayout(*d, "stopnja_da");
    // The web price divided by one plus the rate: 12200 with two decimals is 122.00, a rate of
    // 2200 with two decimals is 22, and 122 / 1.22 gives 100. It is not rounded. It stands between
    // pcena_ar and mpcena_ar, hence the two lists of names.
    out << QStringLiteral("(a.webcena_ar / %1) / (1 + (d.stopnja_da / %2) / 100) AS wpcena_ar")
               .arg(scale(web), scale(rate));
    for (const char* n : after)
        out << trueValue(columnOfLayout(*a, n), QStringLiteral("a"));
    out << trueValue(rate, QStringLiteral("d"));
    // The join is inner: an article whose sif_da is not in davk is missing from the view.
    return QStringLiteral("SELECT %1 FROM arti a JOIN davk d ON d.sif_da = a.sif_da WHERE a.prenos_ce <> 0 "
                          "ORDER BY a.sif_ar")
        .arg(out.join(QStringLiteral(", ")));
}

QString priceList(Connection& c) {
    LayoutPtr a = codeList(c, "arti");
    return QStringLiteral("SELECT %1 FROM arti WHERE prenos_ce <> 0 ORDER BY sif_gr, %2, rowid")
        .arg(allTrue(*a), nameKeyExpression(QStringLiteral("naz_ar")));
}

} // namespace

void makeProgramView(Connection& c, std::string_view name) {
    for (const DocumentView& v : documentViews)
        if (v.name == name) return keep(c, qs(name), selectOf(v));
    for (const StoredView& v : journalViews)
        if (v.name == name) return store(c, QStringLiteral("main"), qs(name), qs(v.select));
    for (const StoredView& v : codeListViews)
        if (v.name == name) return keep(c, qs(name), qs(v.select));
    if (name == "MALOTRDE") return keep(c, qs(name), movementsByDocument());
    throw Error(ErrorCode::Schema, QStringLiteral("Pogled %1 ni opisan").arg(qs(name)), {}, qs(name));
}

std::vector<std::string_view> programViews() {
    std::vector<std::string_view> out;
    for (const DocumentView& v : documentViews)
        out.push_back(v.name);
    for (const StoredView& v : journalViews)
        out.push_back(v.name);
    for (const StoredView& v : codeListViews)
        out.push_back(v.name);
    // Its select is computed, so it stands in none of the tables and has to be named both here and
    // in makeProgramView.
    out.push_back("MALOTRDE");
    return out;
}

void makeWebView(Connection& c, std::string_view name) {
    const QString schema = QStringLiteral("sifranti");
    // The select is built before store() is entered, so a missing code list or column throws while
    // the old view still stands.
    if (name == "WEBSGRUP") return store(c, schema, qs(name), webGroups(c, true));
    if (name == "WEBAGRUP") return store(c, schema, qs(name), webGroups(c, false));
    if (name == "B2BARTI") return store(c, schema, qs(name), b2bArticles(c));
    if (name == "CENIKWEB") return store(c, schema, qs(name), priceList(c));
    throw Error(ErrorCode::Schema, QStringLiteral("Pogled %1 ni opisan").arg(qs(name)), {}, qs(name));
}

std::vector<CopyView> copyViews() {
    const QString id = QLatin1String(lineIdentity);
    const QStringList lines = {QStringLiteral("kolicina"), QStringLiteral("znesek")};
    const QStringList taken = {QStringLiteral("odprema")};
    // These are the same five views that documentViews marks as copy; without that mark a view
    // would have no lineIdentity column to write back by.
    return {
        {"KONSIZDO", {QStringLiteral("konsarti"), id, lines}},
        {"REVEIZDO", {QStringLiteral("revearti"), id, lines}},
        {"PREDIZDO", {QStringLiteral("predarti"), id, lines}},
        {"PREJIZDO", {QStringLiteral("prejarti"), id, taken}},
        {"NAROIZDO", {QStringLiteral("naroarti"), id, taken}},
    };
}

store::ViewDef copyView(std::string_view name) {
    for (const CopyView& v : copyViews())
        if (v.view == name) {
            const TableDef* lines = tables::find(v.updates.table.toStdString());
            return {qs(name), QStringLiteral("temp"), v.updates.identity, lines, v.updates.updatable};
        }
    throw Error(ErrorCode::Schema, QStringLiteral("Pogled %1 ni pogled za prenos").arg(qs(name)), {},
                qs(name));
}

void storeCopyViewUpdates(Connection& c) {
    for (const CopyView& v : copyViews())
        putViewUpdates(c, qs(v.view), v.updates);
}

} // namespace zop::books::schema
