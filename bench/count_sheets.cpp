// The count sheets of a code list of 200,000 articles: from "Pregled" to the first page drawn, the
// articles read, INVEPOPI.DBF written aside and renamed, and the report paginated. Only when named
// ("zop-bench count-sheets"): making the list takes a while.
#include "books/stock/count_sheets.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "books/station.h"
#include "report/output.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/print_run.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace zop::bench {

namespace {

constexpr int articles = 200000;

std::vector<Figure> measure() {
    application();
    QTemporaryDir dir;
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir.path(), fresh);
    store::Installation installation(dir.path());
    books::sample::addSample(installation, fresh.year, 10000);
    const QString data = dir.filePath(fresh.year);
    auto c = installation.connect(data);
    // The firm's articles copied over and over under new codes, names and shelves kept.
    c->exec("BEGIN");
    c->exec(
        "CREATE TEMP TABLE pattern AS SELECT row_number() OVER (ORDER BY sif_ar) - 1 AS k, naz_ar, em_ar, "
        "sif_da, sif_gr, polica, skl_ar FROM sifranti.arti");
    c->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(articles) +
            ") INSERT INTO sifranti.arti (sif_ar, naz_ar, em_ar, sif_da, sif_gr, polica, skl_ar) "
            "SELECT printf('P%012d', n.i), p.naz_ar, p.em_ar, p.sif_da, p.sif_gr, p.polica, p.skl_ar "
            "FROM n JOIN pattern AS p ON p.k = n.i % (SELECT count(*) FROM pattern)");
    c->exec("COMMIT");
    NoQuestions prompts;
    books::Station station(installation, data, *c, prompts);
    station.logIn({QStringLiteral("1"), QStringLiteral("B"), 5});

    std::vector<Figure> out;
    for (auto [order, what] : {std::pair{books::stock::SheetOrder::Code, "by code"},
                               std::pair{books::stock::SheetOrder::Name, "by name"}}) {
        std::vector<double> rounds;
        int pages = 0;
        std::vector<double> files;
        for (int round = 0; round < 3; ++round) {
            books::PrintRows rows;
            files.push_back(millisecondsOf([&] { rows = books::stock::countSheets(station, {}, order); }));
            rounds.push_back(files.back() + millisecondsOf([&] {
                                 report::Report r = ui::PrintRun::reportOf(
                                     station, QStringLiteral("invepopi"), std::move(rows));
                                 report::pageImage(r, 0, 96);
                                 pages = r.pageCount();
                             }));
        }
        out.push_back({std::string("count sheets of 200,000 articles ") + what + ": to the first page",
                       median(rounds), "ms",
                       "median of 3; the articles read and INVEPOPI written " +
                           std::to_string(int(median(files))) + " ms; " + std::to_string(pages) + " pages"});
    }
    return out;
}

const Registration registered("count-sheets", measure, false);

} // namespace
} // namespace zop::bench
