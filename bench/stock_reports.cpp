// The stock reports on the sample year: from "Pregled" to the first page drawn, the
// stock engine's run included, for the biggest of them (every movement on the stock cards) and
// for turnover; and how long a sale committed at another station waits meanwhile.
#include "windows/stock/stock_reports.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/station.h"
#include "books/stock/analyses.h"
#include "books/stock/movements.h"
#include "report/output.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Figure> measure() {
    SampleStation sample;
    const store::Installation& installation = sample.sample().installation();
    const QString data = sample.data();
    store::Connection* c = &sample.connection();
    books::Station& station = sample.station();

    // Another station sells all the while: one short write transaction after another.
    std::atomic<bool> stop = false;
    std::atomic<double> longest = 0, phase = 0; // over the whole run, and since the last phase began
    auto keepLongest = [](std::atomic<double>& at, double t) {
        for (double was = at; t > was && !at.compare_exchange_weak(was, t);) {
        }
    };
    // Stopped and joined however the measurement ends: a thread still running at its destruction
    // would end the whole bench.
    struct Till {
        std::atomic<bool>& stop;
        std::thread thread;
        ~Till() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    };
    std::exception_ptr tillFailed; // a sale that fails is told after the join, not from the thread
    Till till{stop, std::thread([&] {
                  try {
                      auto other = installation.connect(data);
                      while (!stop) {
                          const auto start = Clock::now();
                          other->exec("BEGIN IMMEDIATE");
                          other->exec("INSERT INTO malopolo (datum_dok) VALUES ('2001-01-01')");
                          other->exec("COMMIT");
                          keepLongest(longest, secondsSince(start));
                          keepLongest(phase, secondsSince(start));
                          std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      }
                  } catch (...) {
                      tillFailed = std::current_exception();
                  }
              })};
    std::vector<Figure> out;
    auto waited = [&](const std::string& what) {
        out.push_back({"stock reports: longest wait of a sale during " + what, phase.exchange(0), "s", ""});
    };
    // What a commit costs here with nothing else running: the disk's own share of the waits.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    waited("3 s with no report running");
    longest = 0;
    for (const char* name : {"skla", "sklastrvcobra", "sklastna"}) {
        std::vector<double> rounds;
        for (int round = 0; round < 3; ++round) {
            const auto start = Clock::now();
            windows::stock::StockReport w(station, QString::fromLatin1(name));
            const report::Report r = w.reportOf(report::Medium::Paper);
            report::pageImage(r, 0, 96);
            rounds.push_back(secondsSince(start));
        }
        out.push_back({std::string("stock report ") + name + ": Pregled to first page", median(rounds), "s",
                       "engine included; median of 3", 3});
        waited(name);
    }
    // "Najslabši artikel" beyond its engine run; the best lists read the documents alone.
    std::vector<double> worst, best;
    double worstWait = 0, bestWait = 0;
    for (int round = 0; round < 3; ++round) {
        const books::stock::EngineFiles files{data + QStringLiteral("/TEMP.DBF"),
                                              data + QStringLiteral("/log.txt"),
                                              data + QStringLiteral("/movements-bench.dbf")};
        books::stock::buildMovements(*c, files, books::stock::movements::stocked);
        auto start = Clock::now();
        books::stock::worst(*c, files.keep, 10);
        worst.push_back(secondsSince(start));
        worstWait = std::max(worstWait, phase.exchange(0));
        start = Clock::now();
        books::stock::best(*c, books::stock::Best::RetailArticles, 10);
        best.push_back(secondsSince(start));
        bestWait = std::max(bestWait, phase.exchange(0));
    }
    out.push_back({"analysis: worst articles beyond the engine", median(worst), "s", "median of 3", 1});
    out.push_back({"analysis: best articles of retail", median(best), "s", "median of 3", 1});
    out.push_back(
        {"stock reports: longest wait of a sale during the engine and the worst list", worstWait, "s", ""});
    out.push_back({"stock reports: longest wait of a sale during the best list", bestWait, "s", ""});
    stop = true;
    till.thread.join();
    if (tillFailed) std::rethrow_exception(tillFailed);
    out.push_back({"stock reports: longest wait of a sale at another station", longest.load(), "s",
                   "over the whole run", 1.5});
    return out;
}

const Registration registered("stock reports", measure);

} // namespace

} // namespace zop::bench
