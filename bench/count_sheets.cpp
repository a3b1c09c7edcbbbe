// The count sheets of a code list of 200,000 articles: from "Pregled" to the first page drawn, the
// articles read, INVEPOPI.DBF written aside and renamed, and the report paginated.
#include "books/stock/count_sheets.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/station.h"
#include "report/output.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/print_run.h"

#include <stdexcept>

namespace zop::bench {

namespace {

// Measures the count sheets twice, ordered by code and by name, on one sample station built before
// any timing. Each round first gathers the rows and then turns them into a report, timing the two
// steps apart so that the note can show the share of the first.
constexpr int articles = 200000;

std::vector<Figure> measure() {
    SampleStation sample(articles);
    books::Station& station = sample.station();

    std::vector<Figure> out;
    for (auto [order, what] : {std::pair{books::stock::SheetOrder::Code, "by code"},
                               std::pair{books::stock::SheetOrder::Name, "by name"}}) {
        std::vector<double> rounds;
        int pages = 0;
        std::vector<double> files;
        for (int round = 0; round < 3; ++round) {
            books::PrintRows rows;
            // The rows are declared outside the timed call because the next step moves them into
            // the report, which also means each round must gather them again.
            files.push_back(millisecondsOf([&] { rows = books::stock::countSheets(station, {}, order); }));
            // A round is the sum of both steps: 300 ms of gathering and 200 ms of report give 500.
            // Asking for the page count inside the timed call includes whatever pagination it
            // still needs.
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

const Registration registered("count-sheets", measure);

} // namespace
} // namespace zop::bench
