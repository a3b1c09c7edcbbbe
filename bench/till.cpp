// The till on a sample firm: a code scanned with its Enter, then the quantity's Enter, until the
// line stands in the grid and is painted; and "Tisk" until the sale is committed (number, stock
// and journal rows), then the whole of it with the receipt made into a PDF.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_station.h"
#include "books/retail/sale.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "windows/retail/malo.h"
#include "windows/retail/malovnos.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

struct NoQuestions : Prompter {
    Reply ask(const Prompt&) override { return {Answer::Ok, {}}; }
};

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void keys(QWidget* w, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(w, Qt::Key_Return);
}

std::vector<Figure> measure() {
    NoQuestions prompts;
    SampleStation sample(prompts);
    books::Station& station = sample.station();
    store::Connection* c = &sample.connection();

    QStringList codes;
    store::Statement st =
        c->prepare("SELECT sif_ar FROM sifranti.arti WHERE veljaven_ar = 1 AND vnos_teze = 0 "
                   "AND length(sif_ar) <> 13 ORDER BY sif_ar LIMIT 40");
    while (st.step())
        codes << st.text(0);

    windows::retail::Malo till(station);
    till.resize(1200, 700);
    till.show();
    QApplication::setActiveWindow(&till);
    (void)QTest::qWaitForWindowExposed(&till);
    std::vector<double> scans, commits, prints;
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 5; ++i) {
            const QString code = codes[(round * 5 + i) % codes.size()];
            auto start = Clock::now();
            keys(&till.code().box(), code);
            keys(&till.quantity(), QStringLiteral("1"));
            till.grid().viewport()->repaint();
            scans.push_back(since(start));
        }
        // What "Tisk" does before it prints, on the rows the till holds.
        std::vector<store::Row> lines = till.receipt();
        if (lines.size() != 5) throw std::runtime_error("the till did not take the scanned codes");
        books::retail::Payment paid;
        paid.gotovina = Decimal(100000);
        auto start = Clock::now();
        books::retail::recordSale(*c, lines, paid);
        commits.push_back(since(start));
        // And the whole of "Tisk": stored, the receipt made (a PDF here, with no printer), the till empty.
        keys(&till.code().box(), codes[round % codes.size()]);
        keys(&till.quantity(), QStringLiteral("1"));
        windows::retail::Malovnos payment(till);
        start = Clock::now();
        payment.print();
        prints.push_back(since(start));
        till.workspace().undo();
    }
    return {{"till: scan to line on screen", median(scans), "ms", "median of 40", 16},
            {"till: \"Tisk\" to committed sale, 5 lines", median(commits), "ms", "median of 8", 20},
            {"till: \"Tisk\" with the receipt printed to PDF", median(prints), "ms", "for comparison"}};
}

const Registration registered("till", measure);

} // namespace

} // namespace zop::bench
