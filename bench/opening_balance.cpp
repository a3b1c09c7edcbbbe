// The opening balance of a big year: 20,000 lines over the sample firm. The window opened and painted, and
// refreshed and painted again after a line was written through its line window, the total over all lines
// worked out anew.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/schema/columns.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/lookup.h"
#include "windows/purchasing/zace.h"
#include "windows/purchasing/zacevnos.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace zop::bench {

namespace {

namespace col = zop::col;

// Two figure names in measure() spell this number out as text, so change them together.
constexpr int lineCount = 20000;

void addLines(store::Connection& c) {
    c.exec("DELETE FROM zacearti");
    c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(lineCount) +
           "), a AS (SELECT sif_ar, naz_ar, ncena_ar, mpcena_ar, sif_da, row_number() OVER () AS k, "
           "count(*) OVER () AS m FROM sifranti.arti) "
           "INSERT INTO zacearti (sif_dok, sif_ar, naz_ar, kolicina, cena, rabat, davek_n, znesek, mpcena, "
           "sif_da, stopnja_da) SELECT 0, a.sif_ar, a.naz_ar, 1000 * (1 + n.i % 17), a.ncena_ar, "
           "100 * (n.i % 5), 0, (1 + n.i % 17) * a.ncena_ar, a.mpcena_ar, a.sif_da, 1900 "
           "FROM n JOIN a ON a.k = 1 + n.i % a.m");
}

std::vector<Figure> measure() {
    SampleStation sample;
    store::Connection* c = &sample.connection();
    books::Station& station = sample.station();
    addLines(*c);
    QString code;
    {
        // The braces end the statement before the rounds begin. If no article has a price above
        // zero, code stays empty.
        store::Statement st = c->prepare("SELECT sif_ar FROM sifranti.arti WHERE ncena_ar > 0 LIMIT 1");
        if (st.step()) code = st.text(0);
    }

    std::vector<double> opens, refreshes;
    std::int64_t read = 0;
    for (int round = 0; round < 6; ++round) {
        // Declared outside the timed lambda so that the window outlives the timing.
        std::unique_ptr<windows::purchasing::Zace> w;
        opens.push_back(millisecondsOf([&] {
            w = std::make_unique<windows::purchasing::Zace>(station);
            w->resize(1000, 640);
            w->show();
            w->repaint();
        }));
        // Taken before the new line is entered, so it counts the opening alone; the last round's
        // count is reported.
        read = w->lines().rowsRead();
        w->run(ui::Op::New);
        // Queued before the click, since a modal line window would hold up the click until it
        // closes; this then runs from that window's own event loop.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<windows::purchasing::Zacevnos*>(QApplication::activeModalWidget());
            if (!d) return;
            d->code().enter(code);
            d->line().set(col::kolicina, Decimal(2));
            d->zapisiButton().click();
            if (d->isVisible()) d->reject(); // refused: no line, and the run goes on
        });
        w->findChild<QPushButton*>(QStringLiteral("Dodaj"))->click();
        // Only the refresh and the paint are timed; entering the line stays outside the figure.
        refreshes.push_back(millisecondsOf([&] {
            w->refresh();
            w->repaint();
        }));
        w->run(ui::Op::Undo);
        w.reset();
        // Runs what the closed window left queued, outside the timings and before the next round.
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    refreshes.erase(refreshes.begin());
    return {
        {"opening balance, 20,000 lines: open and paint", median(opens), "ms", "median of 5", 200},
        {"opening balance, 20,000 lines: refresh after a line", median(refreshes), "ms", "median of 5", 200},
        {"opening balance: rows read to open", double(read), "rows",
         "the grid pages; the total reads every line"},
    };
}

const Registration registered("opening-balance", measure);

} // namespace

} // namespace zop::bench
