/*
 * Gives the hand-over tests a fixture that seeds articles, a payment term, partners and settings,
 * writes invoices straight into the tables, and reads results back as text. A test calls invoice()
 * for its data, runs the code under test, then checks the flag with marked() and the written
 * records with rows(). Both rows() forms end in text(), so SQLite tables and DBF files are
 * compared in the same notation. The shared state is the inherited connection and installation,
 * the fixed day, and a running note number.
 */
#pragma once
// Invoices as the invoice window stores them: a header, delivery notes carrying its number and
// their lines, on a fresh installation whose settings name the five ledger accounts.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "console/firm.h"
#include "store/sqlite_table.h"

#include <vector>

namespace zop::books::test {

// One delivery note line, with amounts as text so that a test states 10.40 exactly and not as a
// double literal.
struct Line {
    const char* article; // "S" stocked, "U" not stocked, anything else not in the list
    const char* kolicina;
    const char* cena;
    const char* rabat;
    const char* sif_da;
    const char* stopnja_da;
};

class InvoiceTest : public FirmTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the statements below already use the connection and
        // the installation.
        FirmTest::SetUp();
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) VALUES ('S', 'Blago', 1), ('U', "
                "'Storitev', 0)");
        // The 30 days of T30 give the due date the tests expect: 2026-03-10 becomes 2026-04-09.
        c->exec("INSERT INTO sifranti.valu (sif_va, naz_va, dni_va) VALUES ('T30', '30 dni', 30)");
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp, davcna_st, davcni_zav) VALUES "
                "('K1', 'Kupec d.o.o.', 'SI12345678', 1), ('K2', 'Janez Novak', '87654321', 0)");
        setting("racu_kon1", QStringLiteral("1200"));
        setting("racu_kon2", QStringLiteral("2600"));
        setting("racu_kon3", QStringLiteral("2610"));
        setting("racu_kon4", QStringLiteral("7600"));
        setting("racu_kon5", QStringLiteral("7610"));
        decimals(2);
    }
    void setting(const char* column, const store::Value& v) {
        // The settings record is opened anew for each write and the column is found by name, so
        // the name must be one that poda has.
        SettingsRecord poda(installation->poda());
        poda.write(poda.indexOf(QString::fromLatin1(column)), v);
    }
    void decimals(int n) { setting("nicle", Decimal(n)); }

    // One invoice of `partner`, dated 2026-03-10, with one delivery note per group of lines.
    void invoice(std::int64_t n, const char* partner, const char* term,
                 const std::vector<std::vector<Line>>& notes) {
        store::SqliteTable racu(*c, tables::racu), head(*c, tables::dobapart), arti(*c, tables::dobaarti);
        store::Row r = racu.blank(day);
        r.set(col::sif_dok, Decimal(n));
        r.set(col::sif_pp, QString::fromUtf8(partner));
        r.set(col::sif_va, QString::fromUtf8(term));
        r.set(col::datum_dok, day);
        racu.insert(r);
        for (const std::vector<Line>& lines : notes) {
            store::Row h = head.blank(day);
            // Counts on across all invoices of a test, so two notes don't share a number; the
            // first one is 101.
            h.set(col::sif_dok, Decimal(++note));
            h.set(col::sif_pp, QString::fromUtf8(partner));
            h.set(col::sif_ra, Decimal(n));
            head.insert(h);
            for (const Line& l : lines) {
                store::Row a = arti.blank(day);
                // Lines hang on the note's number, and only the note carries the invoice's, so a
                // line reaches its invoice through the note.
                a.set(col::sif_dok, Decimal(note));
                a.set(col::sif_ar, QString::fromUtf8(l.article));
                a.set(col::kolicina, Decimal::mustParse(l.kolicina));
                a.set(col::cena, Decimal::mustParse(l.cena));
                a.set(col::rabat, Decimal::mustParse(l.rabat));
                a.set(col::sif_da, QString::fromUtf8(l.sif_da));
                a.set(col::stopnja_da, Decimal::mustParse(l.stopnja_da));
                arti.insert(a);
            }
        }
    }
    // The flag is put into the SQL as a column name, so it must be a column of racu; a result
    // other than the text 1 counts as unmarked.
    bool marked(std::int64_t n, const char* flag) {
        return one(QStringLiteral("SELECT %1 FROM racu WHERE sif_dok = %2")
                       .arg(QLatin1String(flag))
                       .arg(n)
                       .toUtf8()
                       .constData()) == QLatin1String("1");
    }
    // Every row of a table in record order, the named columns joined by '|', as a person reads them.
    std::vector<QString> rows(store::Table& t, const QStringList& columns) {
        std::vector<QString> out;
        for (const store::Row& r : t.select({})) {
            QStringList cells;
            // Names are looked up in the table's own layout, so a DBF file has to be asked for its
            // own spelling, such as sif_proti instead of sif_protikon.
            for (const QString& name : columns)
                cells << text(r.value(t.layout()->indexOf(name)));
            out.push_back(cells.join('|'));
        }
        return out;
    }
    std::vector<QString> rows(const TableDef& def, const QStringList& columns) {
        store::SqliteTable t(*c, def);
        return rows(t, columns);
    }
    static QString text(const store::Value& v) {
        if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString());
        // An invalid date gives an empty string, which shows as an empty cell between two bars.
        if (auto* t = std::get_if<QDate>(&v)) return t->toString(Qt::ISODate);
        if (auto* b = std::get_if<bool>(&v)) return *b ? QStringLiteral("T") : QStringLiteral("F");
        // What is left must be a QString; std::get throws for another type, so a new kind of value
        // needs its own branch above.
        return std::get<QString>(v);
    }

    const QDate day{2026, 3, 10};
    std::int64_t note = 100;
};

} // namespace zop::books::test
