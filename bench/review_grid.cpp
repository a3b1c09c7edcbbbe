// What a code list's review grid costs on a long list: opened over the window's cursor and
// painted, and Down, PgDn and End followed and painted, on 20,000 and on 200,000 articles; the
// rows it reads and the memory it keeps.
#include "ui/review_grid.h"
#include "bench/figures.h"
#include "bench/sample_installation.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "measure.h"
#include "store/cursor.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/workspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// What one list length gives: the times are medians, while the two row counts are the last round's
// alone, each round overwriting the one before.
struct Run {
    double open;
    std::map<int, double> keys; // median per key
    std::int64_t rowsRead, rowsHeld;
    long growthKb;
};

// Opens a new grid in each of 21 rounds over one copy of the sample and sends it 12 keys. The
// first opening is left out of the median, leaving 20, but its key times stay in, so each key has
// 84.
Run run(int n) {
    const SampleInstallation sample(n);
    std::unique_ptr<store::Connection> c = sample.connect();
    // Kept to check by name, after the keys, that End landed on the last row in the cursor's
    // order.
    store::Statement lastName = c->prepare("SELECT max(naz_ar) FROM sifranti.arti");
    lastName.step();
    const QString last = lastName.text(0);
    const int keys[] = {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End};
    std::vector<double> opens;
    std::map<int, std::vector<double>> moves;
    std::int64_t read = 0, held = 0;
    long before = 0;
    for (int round = 0; round < 21; ++round) {
        if (round == 1) before = residentKb(); // after the first, which loads what any run loads
        store::Workspace ws(*c);
        store::Cursor& cursor = ws.open(tables::arti).orderBy(QStringLiteral("naz_ar"));
        std::unique_ptr<ui::ReviewGrid> g;
        // g is declared outside the timed lambda, so the same grid takes the keys afterwards.
        opens.push_back(millisecondsOf([&] {
            g = std::make_unique<ui::ReviewGrid>(cursor);
            g->column(QStringLiteral("Šifra"), col::sif_ar);
            g->column(QStringLiteral("Naziv"), col::naz_ar);
            g->column(QStringLiteral("EM"), col::em_ar);
            g->column(QStringLiteral("Zaloga"), col::sta_ar);
            g->column(QStringLiteral("Prodajna cena"), col::mpcena_ar);
            g->resize(700, 500);
            g->show();
            g->grab();
        }));
        // End is last in the list, so the cursor should rest on the last row for the check; three
        // keys, four times each, make the 12 the row figure names.
        for (int key : keys)
            for (int i = 0; i < 4; ++i)
                moves[key].push_back(millisecondsOf([&] {
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                    // sendEvent returns once the event is handled, so the time covers the move
                    // itself, not its queueing.
                    QCoreApplication::sendEvent(&g->view(), &press);
                    g->grab(); // painted for certain, exposed or not
                }));
        if (cursor.atEnd() || cursor[col::naz_ar] != last)
            throw std::runtime_error("End did not reach the last row");
        // The grid's own reads and the cursor's are added, those of the opening included.
        read = g->rows().rowsRead() + cursor.rowsRead();
        held = std::int64_t(g->rows().window().size());
        // The grid goes while its cursor and workspace still live, and pending events are handled
        // before the next round is timed.
        g.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    long growth = residentKb() - before;
    Run r{median(opens), {}, read, held, growth};
    for (auto& [key, times] : moves)
        r.keys[key] = median(times);
    return r;
}

// Widgets need a QApplication, hence application() before either run.
std::vector<Figure> measure() {
    application();
    Run small = run(20000), big = run(200000);
    // Cuts the six decimals of to_string to five characters: 1.234567 gives 1.234, and 12.345678
    // gives 12.34.
    auto others = [&](int key) { return "20,000: " + std::to_string(small.keys[key]).substr(0, 5) + " ms"; };
    return {
        {"review grid: open and paint, 200,000 articles", big.open, "ms", "median of 20", 100},
        {"review grid: open and paint, 20,000 articles", small.open, "ms", "should not differ"},
        {"review grid: Down followed and painted, 200,000", big.keys[Qt::Key_Down], "ms",
         others(Qt::Key_Down), 16},
        {"review grid: PgDn followed and painted, 200,000", big.keys[Qt::Key_PageDown], "ms",
         others(Qt::Key_PageDown), 16},
        {"review grid: End followed and painted, 200,000", big.keys[Qt::Key_End], "ms", others(Qt::Key_End),
         16},
        {"review grid: rows read to open and follow 12 keys, 200,000", double(big.rowsRead), "rows",
         "the same for 20,000: " + std::to_string(small.rowsRead)},
        {"review grid: rows held", double(big.rowsHeld), "rows", "the rows in view"},
        {"review grid: memory after 20 openings, 200,000", double(big.growthKb), "KiB",
         "20,000: " + std::to_string(small.growthKb) + " KiB"},
    };
}

const Registration registered("review", measure);

} // namespace

} // namespace zop::bench
