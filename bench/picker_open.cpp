// What a picker costs on a long list: the article picker opened and painted, and one keystroke of
// its search followed and painted, on 20,000 and on 200,000 articles; the rows it reads and holds;
// and, for comparison, what counting the list once would take.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "measure.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/picker.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double open, key, keyWorst, count;
    std::int64_t rowsRead, rowsHeld;
    long growthKb;
};

Run run(int n) {
    SampleStation a(n);
    // The first twelve letters of the name halfway down the list, as a clerk types them.
    store::Statement middle = a.connection().prepare(
        "SELECT upper(substr(naz_ar, 1, 12)) FROM sifranti.arti ORDER BY naz_ar LIMIT 1 OFFSET " +
        std::to_string(n / 2));
    if (!middle.step()) throw std::runtime_error("no article halfway down the list");
    const QString typed = middle.text(0);
    std::vector<double> opens, keys;
    std::int64_t read = 0, held = 0;
    long before = 0;
    for (int round = 0; round < 21; ++round) {
        if (round == 1) before = residentKb(); // after the first, which loads what any run loads
        std::unique_ptr<ui::Picker> p;
        opens.push_back(millisecondsOf([&] {
            p = std::make_unique<ui::Isci_ar>(a.station());
            p->show();
            p->repaint();
        }));
        QWidget& search = p->grid().search();
        for (QChar ch : typed) {
            keys.push_back(millisecondsOf([&] {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(&search, &press);
                p->grid().grid().viewport()->repaint();
            }));
        }
        read = p->grid().rows().rowsRead();
        held = std::int64_t(p->grid().rows().window().size());
        p->close();
        p.reset();
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    long growth = residentKb() - before;
    double count = millisecondsOf([&] {
        store::Statement s =
            a.connection().prepare("SELECT count(*) FROM sifranti.arti WHERE veljaven_ar = 1");
        s.step();
    });
    return {median(opens), median(keys), *std::max_element(keys.begin(), keys.end()), count, read,
            held,          growth};
}

std::vector<Figure> measure() {
    application();
    Run small = run(20000), big = run(200000);
    std::string keys = "median of every key, one search text typed 21 times";
    return {
        {"picker: open and paint, 200,000 articles", big.open, "ms", "median of 20", 100},
        {"picker: open and paint, 20,000 articles", small.open, "ms", "should not differ"},
        {"picker: a keystroke followed and painted, 200,000", big.key, "ms", keys, 16},
        {"picker: the slowest keystroke, 200,000", big.keyWorst, "ms", ""},
        {"picker: a keystroke, 20,000 articles", small.key, "ms", "should not differ"},
        {"picker: rows read to open and follow 12 keys, 200,000", double(big.rowsRead), "rows",
         "the same for 20,000: " + std::to_string(small.rowsRead)},
        {"picker: rows held", double(big.rowsHeld), "rows", "the rows in view"},
        {"picker: memory after 20 openings, 200,000", double(big.growthKb), "KiB",
         "20,000: " + std::to_string(small.growthKb) + " KiB"},
        {"counting the active articles once, 200,000", big.count, "ms", "not done: the scroll bar estimates"},
    };
}

const Registration registered("picker", measure);

} // namespace

} // namespace zop::bench
