// How long "Uvozi predračun" takes to show its copy window on the delivery note, the proforma lines
// opened for the first time in the note's edit, for the customer with the most of them. The sample
// firm has no proformas: 20,000 lines over its customers are added first.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "bench/window_figures.h"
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
    auto codes = [&](const char* sql) {
        std::vector<QString> out;
        store::Statement st = c.prepare(sql);
        while (st.step())
            out.push_back(st.text(0));
        return out;
    };
    const std::vector<QString> partners = codes("SELECT sif_pp FROM sifranti.part ORDER BY sif_pp");
    const std::vector<QString> articles = codes("SELECT sif_ar FROM sifranti.arti ORDER BY sif_ar");
    if (partners.empty() || articles.empty()) throw std::runtime_error("no partners or articles");
    c.exec("BEGIN IMMEDIATE");
    store::Statement header = c.prepare(
        "INSERT INTO predpart (sif_dok, sif_pp, datum_dok, sif_up) VALUES (?1, ?2, '2026-03-01', '1')");
    store::Statement line = c.prepare(
        "INSERT INTO predarti (sif_dok, sif_ar, naz_ar, kolicina, cena, mpcena, znesek, sif_da, stopnja_da) "
        "SELECT ?1, sif_ar, naz_ar, 5000, pcena_ar, mpcena_ar, 5 * mpcena_ar, sif_da, 1900 FROM "
        "sifranti.arti "
        "WHERE sif_ar = ?2");
    for (int n = 0; n < lines; ++n) {
        const std::int64_t number = 1 + n / 10;
        if (n % 10 == 0) header.bind(1, number).bind(2, partners[size_t(number) % partners.size()]).run();
        line.bind(1, number).bind(2, articles[size_t(n) % articles.size()]).run();
    }
    c.exec("COMMIT");
}

double opening(books::Station& station, const QString& customer, bool everyone) {
    windows::sales::Doba w(station);
    return copyOpensIn(w, customer, QStringLiteral("Uvozi predračun"), everyone);
}

std::vector<Figure> measure() {
    application();
    SampleStation s;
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
        out.push_back({everyone ? "copy window: Vsi predračuni" : "copy window: proforma lines",
                       median(rounds), "ms", "median of 5, 20000 lines", everyone ? 0.0 : 100.0});
    }
    return out;
}

const Registration registered("proforma copy", measure);

} // namespace

} // namespace zop::bench
