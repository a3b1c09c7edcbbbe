// What a code list's review grid costs on a long list: opened over the window's cursor and
// painted, and Down, PgDn and End followed and painted, on 20,000 and on 200,000 articles; the
// rows it reads and the memory it keeps.
#include "ui/review_grid.h"
#include "bench/figures.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "measure.h"
#include "store/cursor.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/workspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<store::Connection> articles(const QTemporaryDir& dir, int n) {
    auto c = std::make_unique<store::Connection>(dir.filePath("zop.dbc"), store::Connection::Open::Create);
    c->attach(dir.filePath("sifranti.dbc"), "sifranti", store::Connection::Open::Create);
    store::createTable(*c, "sifranti", tables::arti);
    store::Transaction tx(*c);
    store::Statement add = c->prepare("INSERT INTO sifranti.arti (sif_ar, naz_ar, em_ar, mpcena_ar, sta_ar) "
                                      "VALUES (?1, ?2, 'KOS', ?3, ?4)");
    for (int i = 0; i < n; ++i)
        add.bind(1, QStringLiteral("%1").arg(i * 7 % n, 7, 10, QLatin1Char('0')))
            .bind(2, QStringLiteral("Artikel %1").arg(i, 6, 10, QLatin1Char('0')))
            .bind(3, std::int64_t(100 + i % 90000))
            .bind(4, std::int64_t(i % 40))
            .run();
    tx.commit();
    return c;
}

struct Run {
    double open;
    std::map<int, double> keys; // median per key
    std::int64_t rowsRead, rowsHeld;
    long growthKb;
};

Run run(int n) {
    QTemporaryDir dir;
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    std::unique_ptr<store::Connection> c = articles(dir, n);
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
        for (int key : keys)
            for (int i = 0; i < 4; ++i)
                moves[key].push_back(millisecondsOf([&] {
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                    QCoreApplication::sendEvent(&g->view(), &press);
                    g->grab(); // painted for certain, exposed or not
                }));
        QString last = QStringLiteral("Artikel %1").arg(n - 1, 6, 10, QLatin1Char('0'));
        if (cursor.atEnd() || cursor[col::naz_ar] != last)
            throw std::runtime_error("End did not reach the last row");
        read = g->rows().rowsRead() + cursor.rowsRead();
        held = std::int64_t(g->rows().window().size());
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

std::vector<Figure> measure() {
    application();
    Run small = run(20000), big = run(200000);
    auto others = [&](int key) { return "20,000: " + std::to_string(small.keys[key]).substr(0, 5) + " ms"; };
    return {
        {"review grid: open and paint, 200,000 articles", big.open, "ms", "median of 20, target 100"},
        {"  the same, 20,000 articles", small.open, "ms", "should not differ"},
        {"review grid: Down followed and painted, 200,000", big.keys[Qt::Key_Down], "ms",
         "target 16; " + others(Qt::Key_Down)},
        {"review grid: PgDn followed and painted, 200,000", big.keys[Qt::Key_PageDown], "ms",
         "target 16; " + others(Qt::Key_PageDown)},
        {"review grid: End followed and painted, 200,000", big.keys[Qt::Key_End], "ms",
         "target 16; " + others(Qt::Key_End)},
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
