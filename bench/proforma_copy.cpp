// How long "Uvozi predračun" takes to show its copy window on the delivery note, the proforma lines
// opened for the first time in the note's edit, for the customer with the most of them. The sample
// firm has no proformas: 20,000 lines over its customers are added first. 100,000 movements by
// default, 1,000,000 when named ("zop-bench proforma-copy-1000000").
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/copy_window.h"
#include "windows/sales/doba.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Proformas of ten lines each, their customers and articles taken in turn from the lists.
void addProformas(store::Connection& c, int lines) {
    c.exec("BEGIN IMMEDIATE");
    c.exec("INSERT INTO predpart (sif_dok, sif_pp, datum_dok, sif_up) "
           "SELECT n, (SELECT sif_pp FROM sifranti.part ORDER BY sif_pp LIMIT 1 OFFSET n % "
           "(SELECT count(*) FROM sifranti.part)), '2026-03-01', '1' FROM (WITH RECURSIVE s(n) AS (SELECT 1 "
           "UNION ALL SELECT n + 1 FROM s WHERE n < " +
           std::to_string(lines / 10) + ") SELECT n FROM s)");
    c.exec(
        "INSERT INTO predarti (sif_dok, sif_ar, naz_ar, kolicina, cena, mpcena, znesek, davek, sif_da, "
        "stopnja_da, rabat) SELECT 1 + n / 10, a.sif_ar, a.naz_ar, 5000, a.pcena_ar, a.mpcena_ar, 5 * "
        "a.mpcena_ar, 0, a.sif_da, 1900, 0 FROM (WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 "
        "FROM s WHERE n < " +
        std::to_string(lines - 1) +
        ") SELECT n FROM s) JOIN sifranti.arti a ON a.rowid = 1 + n % (SELECT count(*) FROM sifranti.arti)");
    c.exec("COMMIT");
}

// From the click to the copy window painted, its list filled; or, `everyone`, from the click on
// "Vsi predračuni" to every proforma line painted.
double opening(books::Station& station, const QString& customer, bool everyone) {
    windows::sales::Doba w(station);
    w.resize(1100, 640);
    w.show();
    w.run(ui::Op::New);
    w.header().set(col::sif_pp, customer);
    double took = 0;
    auto start = Clock::now();
    QTimer::singleShot(0, [&] {
        auto* copy = dynamic_cast<ui::CopyWindow*>(QApplication::activeModalWidget());
        if (!copy) return;
        if (everyone) {
            start = Clock::now();
            copy->allOption().click();
        }
        copy->repaint();
        took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        copy->reject();
    });
    w.button(QStringLiteral("Uvozi predračun")).click();
    w.workspace().undo();
    if (took == 0) throw std::runtime_error("no copy window");
    return took;
}

std::vector<Figure> measure(std::int64_t movements) {
    application();
    SampleStation s(movements);
    addProformas(s.connection(), 20000);
    store::Statement st = s.connection().prepare(
        "SELECT h.sif_pp FROM predarti l JOIN predpart h ON h.sif_dok = l.sif_dok GROUP BY h.sif_pp "
        "ORDER BY count(*) DESC");
    const QString busiest = st.step() ? st.text(0) : QString();
    std::vector<Figure> out;
    for (bool everyone : {false, true}) {
        std::vector<double> rounds;
        for (int round = 0; round < 6; ++round)
            rounds.push_back(opening(s.station(), busiest, everyone));
        rounds.erase(rounds.begin()); // the first opening warms the caches
        out.push_back(
            {std::string(everyone ? "copy window: Vsi predračuni, " : "copy window: proforma lines, ") +
                 std::to_string(movements) + " movements, 20000 lines",
             median(rounds), "ms", everyone ? "median of 5" : "median of 5, target 100"});
    }
    return out;
}

const Registration quick("proforma copy", [] { return measure(100000); });
const Registration large(
    "proforma-copy-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
