/*
 * Writes documents as plain SQL inserts, so a test can spell out an article's stock history in a
 * few short calls. A call that makes a document first has header() take the next number and date,
 * and then inserts its line under that same number. The counter doc_ ties the two together, so a
 * line must follow its own header before another one is begun. Articles and the opening balance
 * need no header and leave the counter alone.
 */
#pragma once
// A small year for the year transfer and the sweep: documents written straight into a fresh
// installation, values as the store keeps them (quantities in thousandths, prices in hundredths).
#include "console/firm.h"

#include <QDate>
#include <string>

namespace zop::books::test {

class YearFirm : public FirmTest {
protected:
    void run(const std::string& sql) { c->exec(sql); }

    // A stocked article at rate 19 % ("1"); `retail` in hundredths.
    void article(const char* code, int retail = 0, bool stocked = true) {
        // The retail price is in hundredths, so 11900 is 119.00. With stocked false the article is
        // a service, and prenos_ce starts at 0 until a test changes it.
        run(std::string("INSERT INTO sifranti.arti (sif_ar, naz_ar, sif_da, skl_ar, mpcena_ar, prenos_ce) "
                        "VALUES ('") +
            code + "', 'Artikel " + code + "', '1', " + (stocked ? "1" : "0") + ", " +
            std::to_string(retail) + ", 0)");
    }
    // Each document a number of its own, on its own day, in the order written.
    void receipt(const char* code, int quantity, int price) {
        header("prevpart", true);
        line("prevarti", code, quantity, price);
    }
    void consignment(const char* code, int quantity, int price) {
        header("konspart");
        line("konsarti", code, quantity, price);
    }
    // The line's own price is fixed at 1.00, which makes it easy to tell from the cost: 10
    // received at 2.00 less 4 delivered must leave 6 at 2.00.
    void delivery(const char* code, int quantity) {
        header("dobapart", true);
        run("INSERT INTO dobaarti (sif_dok, sif_ar, naz_ar, kolicina, cena) VALUES (" + number() + ", '" +
            code + "', 'x', " + std::to_string(quantity) + ", 100)");
    }
    void loan(const char* code, int quantity) {
        header("revepart");
        line("revearti", code, quantity, 100);
    }
    // The counted quantity goes into prejem and the book quantity into izdaja, so 8000 against
    // 10000 records a shortage of 2.
    void inventory(const char* code, int counted, int book, int price) {
        header("invepart");
        run("INSERT INTO invearti (sif_dok, sif_ar, naz_ar, prejem, izdaja, cena) VALUES (" + number() +
            ", '" + code + "', 'x', " + std::to_string(counted) + ", " + std::to_string(book) + ", " +
            std::to_string(price) + ")");
    }
    // Opening lines carry document number 0, which the transfer's own lines are expected to carry
    // too.
    void opening(const char* code, int quantity, int price) {
        run(std::string("INSERT INTO zacearti (sif_dok, sif_ar, naz_ar, kolicina, cena) VALUES (0, '") +
            code + "', 'x', " + std::to_string(quantity) + ", " + std::to_string(price) + ")");
    }
    void customerOrder(const char* code) {
        header("prejpart");
        line("prejarti", code, 1000, 100);
    }
    // Inserted here instead of through line(), which would also fill in a name and a price.
    void serviceOrder(const char* code) {
        header("servpart");
        run("INSERT INTO servarti (sif_dok, sif_ar, kolicina) VALUES (" + number() + ", '" + code +
            "', 1000)");
    }
    void proforma(const char* code) {
        header("predpart");
        run("INSERT INTO predarti (sif_dok, sif_ar, kolicina) VALUES (" + number() + ", '" + code +
            "', 1000)");
    }

private:
    std::string number() const { return std::to_string(doc_); }
    // The number is raised before use, so the first document is 1 on 2 January 2026 and the second
    // is 2 on 3 January. One sequence serves all tables, which gives documents of different kinds
    // a definite order in time.
    void header(const char* table, bool partner = false) {
        ++doc_;
        const std::string day = QDate(2026, 1, 1).addDays(doc_).toString(Qt::ISODate).toStdString();
        run(std::string("INSERT INTO ") + table + " (sif_dok, datum_dok" + (partner ? ", sif_pp" : "") +
            ") VALUES (" + number() + ", '" + day + "'" + (partner ? ", 'P1'" : "") + ")");
    }
    void line(const char* table, const char* code, int quantity, int price) {
        run(std::string("INSERT INTO ") + table + " (sif_dok, sif_ar, naz_ar, kolicina, cena) VALUES (" +
            number() + ", '" + code + "', 'x', " + std::to_string(quantity) + ", " + std::to_string(price) +
            ")");
    }
    // Number of the latest header written, 0 while there is none.
    int doc_ = 0;
};

} // namespace zop::books::test
