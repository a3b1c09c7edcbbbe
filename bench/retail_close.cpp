// The retail back office on a journal of 1,000,000 lines: the receipt review opened and painted on
// its last line, and a day close of 2,000 open lines (number, stamp and close, the report's rows
// read, the takings to the book of issued invoices), without the printing.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/retail/day_close.h"
#include "books/station.h"
#include "books/transfers/takings.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/review_grid.h"
#include "windows/retail/malopre.h"

#include <QApplication>
#include <stdexcept>

namespace zop::bench {

namespace {

constexpr int journalLines = 1000000, dayLines = 2000;

// 998,000 lines closed and handed over on the days of a year, then a day of 2,000 open ones, in
// place of the sample's own journal and the takings it handed over.
void fill(store::Connection& c) {
    store::Transaction tx(c);
    c.exec("DELETE FROM main.malodnev");
    c.exec("DELETE FROM ulb.knjigair");
    store::Statement add = c.prepare("INSERT INTO main.malodnev (sif_dok, datum_dok, sif_ar, naz_ar, "
                                     "kolicina, mpcena, znesek, davek, sif_da, "
                                     "stopnja_da, davcni_zav, zakljuc, sif_zak, prenos_ir, gotovina) VALUES "
                                     "(?1, ?2, ?3, 'Artikel', 1000, ?4, ?4, "
                                     "?5, ?6, ?7, ?8, ?9, ?10, ?9, ?4)");
    const QDate start(2026, 1, 1);
    const char* codes[] = {"1", "2", "BREZ"};
    const std::int64_t rates[] = {1900, 800, 0}; // stored in hundredths
    for (int i = 0; i < journalLines; ++i) {
        const bool open = i >= journalLines - dayLines;
        const int day = open ? 364 : i / ((journalLines - dayLines) / 364 + 1);
        const std::int64_t amount = 100 + i % 90000, code = i % 3;
        add.bind(1, std::int64_t(i / 3 + 1))
            .bind(2, start.addDays(day).toString(Qt::ISODate))
            .bind(3, QStringLiteral("A%1").arg(i % 5000))
            .bind(4, amount)
            .bind(5, code == 2 ? 0 : amount * (code ? 8 : 19) / (code ? 108 : 119))
            .bind(6, codes[code])
            .bind(7, rates[code])
            .bind(8, std::int64_t(i % 7 == 0 ? 2 : 1))
            .bind(9, std::int64_t(open ? 0 : 1))
            .bind(10, std::int64_t(open ? 0 : day + 1))
            .run();
    }
    c.exec("UPDATE main.stev SET sif_dok = 365 WHERE sif_tip = 'ZAKL'"); // the year's closes so far
    tx.commit();
}

std::vector<Figure> measure() {
    SampleStation sample;
    store::Connection* c = &sample.connection();
    books::Station& station = sample.station();
    fill(*c);

    std::vector<double> opens, closes;
    for (int round = 0; round < 11; ++round) {
        opens.push_back(millisecondsOf([&] {
            windows::retail::Malopre review(station);
            review.resize(1200, 700);
            review.show();
            review.grab();
        }));
        QCoreApplication::processEvents();
    }
    std::size_t taken = 0;
    for (int round = 0; round < 11; ++round) {
        closes.push_back(millisecondsOf([&] {
            const std::int64_t n = books::retail::closeDay(*c, QDate(2026, 12, 31));
            taken = books::retail::closedBy(*c, n).rows.size();
            books::transfers::handOverTakings(*c);
        }));
        if (taken != std::size_t(dayLines)) throw std::runtime_error("the close took other lines");
        // The same day open again for the next round.
        store::Transaction tx(*c);
        c->exec("UPDATE main.malodnev SET zakljuc = 0, sif_zak = 0, prenos_ir = 0, datum_zak = '' "
                "WHERE rowid > (SELECT max(rowid) FROM main.malodnev) - 2000");
        c->exec("DELETE FROM ulb.knjigair");
        tx.commit();
    }
    opens.erase(opens.begin());
    closes.erase(closes.begin());
    return {
        {"receipt review: open and paint on the last of 1,000,000 lines", median(opens), "ms", "median of 10",
         100},
        {"day close of 2,000 lines in 1,000,000, hand-over included, no printing", median(closes), "ms",
         "median of 10", 200},
    };
}

const Registration registered("retail close", measure);

} // namespace

} // namespace zop::bench
