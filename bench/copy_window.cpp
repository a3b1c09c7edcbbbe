// How long "Uvozi naročilo" and "Uvozi konsignacijo" take to show their copy window over the sample
// firm, the source lines opened for the first time in the receipt's edit: for the supplier with the
// most order lines. 100,000 movements by default, 1,000,000 when named ("zop-bench copy-window-1000000").
#include "ui/copy_window.h"
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/window_figures.h"
#include "books/sample/sample.h"
#include "books/schema/columns.h"
#include "books/setup/installation.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/workspace.h"
#include "windows/purchasing/prev.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

double opening(books::Station& station, const QString& supplier, const char* button, bool everyone = false) {
    windows::purchasing::Prev w(station);
    return copyOpensIn(w, supplier, QString::fromUtf8(button), everyone);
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
    const QString data = dir.filePath(fresh.year);
    auto c = installation.connect(data);
    NoQuestions prompts;
    books::Station station(installation, data, *c, prompts);
    station.logIn({QStringLiteral("1"), QStringLiteral("B"), 5});
    auto busiest = [&](const char* lines, const char* headers) {
        store::Statement st = c->prepare(QStringLiteral("SELECT h.sif_pp FROM %1 l JOIN %2 h ON h.sif_dok = "
                                                        "l.sif_dok GROUP BY h.sif_pp ORDER BY count(*) DESC")
                                             .arg(QLatin1String(lines), QLatin1String(headers))
                                             .toStdString());
        return st.step() ? st.text(0) : QString();
    };
    auto count = [&](const char* table) {
        store::Statement st = c->prepare(std::string("SELECT count(*) FROM ") + table);
        return st.step() ? std::to_string(st.integer(0)) : std::string("?");
    };

    std::vector<Figure> out;
    auto figure = [&](const char* what, const QString& supplier, const char* button, const char* table,
                      bool everyone = false) {
        std::vector<double> rounds;
        for (int round = 0; round < 6; ++round)
            rounds.push_back(opening(station, supplier, button, everyone));
        rounds.erase(rounds.begin()); // the first opening warms the caches
        out.push_back(
            {std::string(what) + ", " + std::to_string(movements) + " movements, " + count(table) + " lines",
             median(rounds), "ms", everyone ? "median of 5" : "median of 5, target 100"});
    };
    figure("copy window: order lines", busiest("naroarti", "naropart"), "Uvozi naročilo", "naroarti");
    figure("copy window: consignment lines", busiest("konsarti", "konspart"), "Uvozi konsignacijo",
           "konsarti");
    figure("copy window: Vse prevzemnice, order lines", busiest("naroarti", "naropart"), "Uvozi naročilo",
           "naroarti", true);
    figure("copy window: Vse prevzemnice, consignment lines", busiest("konsarti", "konspart"),
           "Uvozi konsignacijo", "konsarti", true);
    return out;
}

const Registration quick("copy window", [] { return measure(100000); });
const Registration large(
    "copy-window-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
