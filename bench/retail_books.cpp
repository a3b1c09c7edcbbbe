// The trade book TDR and the cash book over the sample year with a retail journal of 1,000,000 lines
// beside its own: 2,000 articles, half of them kept in stock, every tenth line discounted, a deposit
// a day, in a year after the sample's, so that the quarter printed holds these alone. Built
// as "Natisni" builds them: the rows, then the layout over them; target 2 s each.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/retail/cash_book.h"
#include "books/retail/trade_book.h"
#include "books/station.h"
#include "report/report.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/print_run.h"

namespace zop::bench {

namespace {

void fillYear(store::Connection& c, int lines) {
    store::Transaction t(c);
    c.exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
        "INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar) SELECT 'B' || i, 'Artikel ' || i, i % 2 FROM n");
    const std::string journal =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(lines - 1) +
        ") INSERT INTO malodnev (sif_dok, datum_dok, sif_ar, kolicina, mpcena, znesek, rabat, stopnja_da) "
        "SELECT i / 3 + 1, date('2026-01-01', '+' || (i * 365 / " +
        std::to_string(lines) +
        ") || ' days'), 'B' || (i * 7 % 2000), 1000, 12200, "
        "CASE WHEN i % 10 = 0 THEN 10980 ELSE 12200 END, CASE WHEN i % 10 = 0 THEN 1000 ELSE 0 END, 2200 "
        "FROM n";
    c.exec(journal);
    c.exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 364) "
        "INSERT INTO malopolo (datum_dok, pologgot, pologkart, polog_dr1, polog_dr1n) "
        "SELECT date('2026-01-01', '+' || i || ' days'), 30000000, 500000, CASE WHEN i % 30 = 0 THEN 50000 "
        "ELSE 0 END, 'Najemnina' FROM n");
    t.commit();
}

std::vector<Figure> measure() {
    SampleStation sample;
    store::Connection* c = &sample.connection();
    books::Station& station = sample.station();
    const int lines = 1000000;
    fillYear(*c, lines);

    const QDate from(2026, 4, 1), to(2026, 6, 30);
    std::size_t tdrRows = 0, cashRows = 0;
    // The window's bars hear every stage and every so many rows; here they are only counted.
    std::int64_t heard = 0;
    books::retail::BookProgress bars;
    bars.stage = [&](int) { ++heard; };
    bars.read = [&](std::int64_t, std::int64_t) { ++heard; };
    auto tdr = [&] {
        books::PrintRows rows = books::retail::retailTradeBook(*c, from, to, bars);
        tdrRows = rows.rows.size();
        report::Input in;
        in.variables = {{QStringLiteral("datum1"), from}, {QStringLiteral("datum2"), to}};
        (void)ui::PrintRun(station, QStringLiteral("MALOTRGO"), std::move(rows), in).report().pageCount();
    };
    auto cash = [&] {
        books::retail::CashBook book = books::retail::cashBook(*c, from, to, bars);
        cashRows = book.rows.rows.size();
        report::Input in;
        in.variables = {{QStringLiteral("datum1"), from},
                        {QStringLiteral("datum2"), to},
                        {QStringLiteral("prej1"), book.prej1},
                        {QStringLiteral("izda1"), book.izda1}};
        (void)ui::PrintRun(station, QStringLiteral("MALOBLAG"), std::move(book.rows), in)
            .report()
            .pageCount();
    };
    std::vector<double> t1, t2;
    for (int round = 0; round < 3; ++round) {
        t1.push_back(millisecondsOf(tdr));
        t2.push_back(millisecondsOf(cash));
    }
    const std::string journal = "1,000,000 journal lines";
    return {{"trade book TDR built and laid out, " + journal, median(t1), "ms",
             std::to_string(tdrRows) + " rows for a quarter", 2000},
            {"cash book built and laid out, " + journal, median(t2), "ms",
             std::to_string(cashRows) + " rows for a quarter", 2000}};
}

const Registration books("retail-books", measure);

} // namespace

} // namespace zop::bench
