/*
 * Builds a second installation in a temporary folder, writes receipts straight into its tables,
 * and reads the firm's tables back as text so that a test can compare whole rows at once. Rows are
 * written over sc and read over c, so a receipt seen on the firm's side has to have come through
 * an exported file. SetUp must run before the helpers are used, since it makes the sender, its
 * connection and the folder for the exports.
 */
#pragma once
// Two installations: a sender whose receipts are exported, and the firm of FirmTest, which takes
// them in. The firm knows A1 (10.5 in stock, retail 15.25) and A2 (none in stock, retail 1.21).
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/setup/installation.h"
#include "console/firm.h"
#include "store/sqlite_table.h"

#include <QDir>
#include <vector>

namespace zop::books::test {

// Numbers stay text until dec() parses them, so no amount passes through a binary double; the name
// is UTF-8.
struct ReceiptLine {
    const char* sif_ar;
    const char* naz_ar;
    const char* kolicina;
    const char* cena;
    const char* mpcena;
    const char* znesek;
};

inline Decimal dec(const char* s) {
    return Decimal::mustParse(s);
}

class ReceiptsTest : public FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        setup::Options o;
        o.password = QStringLiteral("drugo");
        o.year = QStringLiteral("2026");
        setup::createInstallation(senderDir.path(), o);
        sender = std::make_unique<store::Installation>(senderDir.path());
        sc = sender->connect(senderDir.path() + QStringLiteral("/2026"));
        QDir().mkpath(diskette());
        // The next receipt the firm makes gets 41, unlike the sender's 57 or 12345, so a test can
        // tell whose number it sees.
        c->exec("UPDATE stev SET sif_dok = 40 WHERE sif_tip = 'PREV'");
    }

    // The sender's drive a:, where its exports go.
    QString diskette() const { return sender->devices() + QStringLiteral("/a"); }

    // A receipt of the sender: supplier DOB1, 119 with 19 of VAT, a note in its memo.
    void receipt(std::int64_t n, const std::vector<ReceiptLine>& lines) {
        store::SqliteTable head(*sc, tables::prevpart), arti(*sc, tables::prevarti);
        store::Row h = head.blank(day);
        h.set(col::sif_dok, Decimal(n));
        h.set(col::sif_pp, QStringLiteral("DOB1"));
        h.set(col::sif_up, QStringLiteral("7"));
        h.set(col::datum_dok, day);
        h.set(col::sif_sm, QStringLiteral("2"));
        h.set(col::prevzel, QStringLiteral("Marija Žužek"));
        h.set(col::opombe, QStringLiteral("Dostava v petek.\nPaleta vrnjena."));
        // Total and VAT are fixed and not summed from the lines, so a receipt without lines has
        // them too.
        h.set(col::znesek, dec("119"));
        h.set(col::davek, dec("19"));
        h.set(col::datum_racu, day.addDays(-1));
        h.set(col::stev_racu, QStringLiteral("R-77/2026"));
        // Posted, handed over and partly paid, so that a test can see the import reset all three.
        h.set(col::knjizen, true);
        h.set(col::prenos_jt, true);
        h.set(col::placano, dec("50"));
        head.insert(h);
        for (const ReceiptLine& l : lines) {
            store::Row r = arti.blank(day);
            r.set(col::sif_dok, Decimal(n));
            r.set(col::sif_ar, QString::fromUtf8(l.sif_ar));
            r.set(col::naz_ar, QString::fromUtf8(l.naz_ar));
            r.set(col::kolicina, dec(l.kolicina));
            r.set(col::cena, dec(l.cena));
            r.set(col::rabat, dec("10"));
            // The price without 19 % of VAT: 15.25 / 1.19 = 12.815..., which stored() shows as
            // 12.82 at two decimals.
            r.set(col::pcena, dec(l.mpcena) / dec("1.19"));
            r.set(col::mpcena, dec(l.mpcena));
            r.set(col::sif_da, QStringLiteral("1"));
            r.set(col::stopnja_da, dec("19"));
            r.set(col::davek_n, dec("3.8"));
            r.set(col::znesek, dec(l.znesek));
            arti.insert(r);
        }
    }

    // The firm's rows of a table as text, the columns joined by '|', numbers at their decimals.
    std::vector<QString> stored(const TableDef& def, const QStringList& columns,
                                const store::Select& s = {}) {
        store::SqliteTable t(*c, def);
        std::vector<QString> out;
        for (const store::Row& r : t.select(s)) {
            QStringList cells;
            for (const QString& name : columns) {
                const int i = r.layout()->indexOf(name);
                const store::Value& v = r.value(i);
                // What is not a number, a date or a bool is taken as text; std::get throws if the
                // value holds another type.
                if (auto* d = std::get_if<Decimal>(&v))
                    cells << QString::fromStdString(d->toString(r.layout()->column(i).decimals));
                else if (auto* date = std::get_if<QDate>(&v))
                    cells << date->toString(Qt::ISODate);
                else if (auto* b = std::get_if<bool>(&v))
                    cells << (*b ? "T" : "F");
                else
                    cells << std::get<QString>(v);
            }
            out.push_back(cells.join('|'));
        }
        return out;
    }
    // The result is empty when the firm has no such article, which is how the tests show that none
    // was added.
    std::vector<QString> article(const char* code) {
        store::Select s;
        s.where(col::sif_ar, store::Condition::Eq, QString::fromUtf8(code));
        return stored(tables::arti,
                      {"naz_ar", "sif_da", "ncena_ar", "rabat", "pcena_ar", "mpcena_ar", "sta_ar"}, s);
    }

    const QDate day{2026, 3, 10};
    // Members are destroyed from the last one up: the connection goes first, then the
    // installation, and the folder is deleted after both.
    QTemporaryDir senderDir;
    std::unique_ptr<store::Installation> sender;
    std::unique_ptr<store::Connection> sc;
};

} // namespace zop::books::test
