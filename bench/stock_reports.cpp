// The stock reports on a year of 1,000,000 movements: from "Pregled" to the first page drawn, the
// stock engine's run included, for the biggest of them (every movement on the stock cards) and
// for turnover; and how long a sale committed at another station waits meanwhile.
#include "windows/stock/stock_reports.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "books/station.h"
#include "books/stock/analyses.h"
#include "books/stock/movements.h"
#include "report/output.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <thread>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<Figure> measure(std::int64_t movements) {
    application();
    QTemporaryDir dir;
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir.path(), fresh);
    store::Installation installation(dir.path());
    books::sample::addSample(installation, fresh.year, movements);
    const QString data = installation.resolve(fresh.year);
    auto c = installation.connect(data);
    NoQuestions prompts;
    books::Station station(installation, data, *c, prompts);
    station.logIn({QStringLiteral("1"), QStringLiteral("Bench"), 5});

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
                          keepLongest(longest, since(start));
                          keepLongest(phase, since(start));
                          std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      }
                  } catch (...) {
                      tillFailed = std::current_exception();
                  }
              })};
    std::vector<Figure> out;
    const std::string year = " (" + std::to_string(movements) + " movements)";
    auto waited = [&](const std::string& what) {
        out.push_back({"  longest wait of a sale during " + what, phase.exchange(0), "s", ""});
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
            rounds.push_back(since(start));
        }
        out.push_back({std::string("stock report ") + name + ": Pregled to first page" + year, median(rounds),
                       "s", "engine included; median of 3; target 3"});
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
        worst.push_back(since(start));
        worstWait = std::max(worstWait, phase.exchange(0));
        start = Clock::now();
        books::stock::best(*c, books::stock::Best::RetailArticles, 10);
        best.push_back(since(start));
        bestWait = std::max(bestWait, phase.exchange(0));
    }
    out.push_back(
        {"analysis: worst articles beyond the engine" + year, median(worst), "s", "median of 3; target 1"});
    out.push_back({"analysis: best articles of retail" + year, median(best), "s", "median of 3; target 1"});
    out.push_back({"  longest wait of a sale during the engine and the worst list", worstWait, "s", ""});
    out.push_back({"  longest wait of a sale during the best list", bestWait, "s", ""});
    stop = true;
    till.thread.join();
    if (tillFailed) std::rethrow_exception(tillFailed);
    out.push_back({"stock reports: longest wait of a sale at another station" + year, longest.load(), "s",
                   "target 1.5"});
    return out;
}

const Registration quick("stock reports", [] { return measure(100000); });
const Registration large(
    "stock-reports-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
