// The delivery note over the sample firm: the window opened and painted, and one scanned code
// turned into an article on the line window, painted.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/form.h"
#include "ui/lookup.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobavnos.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Opens a delivery note six times and, in each, enters up to 40 article codes on its line window,
// timing every entry with its repaint. The codes are read once beforehand, and without any the run
// ends with an exception. The first opening is dropped from the median, but the scans of all
// rounds count, so 40 codes give up to 240 timings.
std::vector<Figure> measure() {
    SampleStation sample;
    books::Station& station = sample.station();
    store::Connection* c = &sample.connection();
    QStringList codes;
    {
        store::Statement st = c->prepare("SELECT sif_ar FROM sifranti.arti WHERE skl_ar = 0 LIMIT 40");
        while (st.step())
            codes << st.text(0);
    }
    if (codes.isEmpty()) throw std::runtime_error("no article to scan");

    std::vector<double> opens, scans;
    for (int round = 0; round < 6; ++round) {
        // Declared outside the timed call so that the window survives it for the scans.
        std::unique_ptr<windows::sales::Doba> w;
        opens.push_back(millisecondsOf([&] {
            w = std::make_unique<windows::sales::Doba>(station);
            w->resize(1000, 640);
            w->show();
            w->repaint();
        }));
        w->run(ui::Op::New);
        // Queued before the click because the click does not return while the modal line window is
        // open; the timer fires inside that window's event loop.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<windows::sales::Dobavnos*>(QApplication::activeModalWidget());
            // With no such window open, the round adds no scans, which is why the slowest scan
            // below allows for an empty list.
            if (!d) return;
            for (const QString& code : codes)
                scans.push_back(millisecondsOf([&] {
                    d->code().enter(code);
                    d->repaint();
                }));
            // Closing the line window lets the click return and the round go on to save.
            d->reject();
        });
        w->button(QStringLiteral("Dodaj")).click();
        w->run(ui::Op::Save);
        w.reset();
        // Handles pending events here, so that they do not fall into the next timed opening.
        QCoreApplication::processEvents();
    }
    opens.erase(opens.begin()); // the first opening warms the caches
    return {
        {"delivery note: open and paint", median(opens), "ms", "median of 5", 100},
        {"delivery note: a scanned code on the line, painted", median(scans), "ms",
         "median of " + std::to_string(scans.size()), 16},
        {"delivery note: the slowest scan", scans.empty() ? 0 : *std::max_element(scans.begin(), scans.end()),
         "ms", ""},
    };
}

const Registration registered("delivery note", measure);

} // namespace

} // namespace zop::bench
