/*
 * Builds and prints the shop's books, each class supplying its rows() to a base that turns them
 * into a print run. Two of them take a date range from DateRangeReport; the other two derive from
 * WholeYearBook, whose act() builds the run, shows or prints it and then closes the dialog. Where
 * closing is restricted, the existence of a run is what lets reject() through.
 */
#include "windows/retail/retail_books.h"

#include "books/retail/cash_book.h"
#include "books/retail/trade_book.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "core/errhand.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "ui/print_run.h"
#include "windows/retail/book_bars.h"
#include "windows/stock/stock_jobs.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::retail {

namespace {

// No close button: the window closes itself once it has produced its book.
void closedByItsButtons(QDialog* d) {
    // These flags replace the whole set. CustomizeWindowHint turns the default title bar buttons
    // off, so with only the title hint added no close button remains. Changing flags hides a
    // visible widget, hence the calls from constructors, before the dialog is shown.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

} // namespace

Malotrgo::Malotrgo(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("malotrgo"), QStringLiteral("Izpis trgovske knjige"), parent) {
    prints(QStringLiteral("MALOTRGO"), {});
    closedByItsButtons(this);
    addBelowDates(bars_ = new BookBars(7, this));
}

// The filter argument is unused: the range is read from the two date fields directly.
books::PrintRows Malotrgo::rows(const books::Filter&) {
    return books::retail::retailTradeBook(station().connection(), datum1(), datum2(), bars_->progress());
}

// Escape also arrives here, and is ignored until a run exists.
void Malotrgo::reject() {
    if (lastRun()) DateRangeReport::reject();
}

Maloblag::Maloblag(books::Station& station, QWidget* parent)
    : DateRangeReport(station, QStringLiteral("maloblag"), QStringLiteral("Izpis blagajniškega dnevnika"),
                      parent) {
    prints(QStringLiteral("MALOBLAG"), {});
    addBelowDates(bars_ = new BookBars(2, this));
}

books::PrintRows Maloblag::rows(const books::Filter&) {
    books::retail::CashBook book =
        books::retail::cashBook(station().connection(), datum1(), datum2(), bars_->progress());
    // The balances are kept aside for variables(), which therefore returns those of the latest
    // rows() call and has to be asked after it.
    prej1_ = book.prej1;
    izda1_ = book.izda1;
    // A member of a local is not moved implicitly on return, so without std::move the rows would
    // be copied.
    return std::move(book.rows);
}

std::map<QString, store::Value> Maloblag::variables() const {
    std::map<QString, store::Value> v = DateRangeReport::variables();
    v[QStringLiteral("prej1")] = prej1_;
    v[QStringLiteral("izda1")] = izda1_;
    return v;
}

WholeYearBook::WholeYearBook(books::Station& station, const QString& name, const QString& caption,
                             QString layout, QWidget* parent)
    : QDialog(parent)
    , station_(station)
    , layout_(std::move(layout)) {
    setObjectName(name);
    setWindowTitle(caption);
    closedByItsButtons(this);
    auto* buttons = new QHBoxLayout;
    for (auto [text, print] : {std::pair{"Pregled", false}, std::pair{"Natisni", true}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setAutoDefault(true);
        b->setMinimumWidth(120);
        // The init-capture gives the lambda its own copy of the flag; C++17 does not allow a
        // structured binding to be captured by plain name.
        connect(b, &QPushButton::clicked, this, [this, print = print] { act(print); });
        buttons->addWidget(b);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(buttons);
}

WholeYearBook::~WholeYearBook() = default;

// Relies on the constructor having installed a QVBoxLayout, as the cast is unchecked. Index 0 puts
// the widget on top, so a second call would place its widget above the first.
void WholeYearBook::addAboveButtons(QWidget* w) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, w);
}

void WholeYearBook::act(bool print) {
    try {
        // Dropped before rows() is called: if building the book throws, run_ stays null and
        // reject() goes on refusing. If only the printing throws, the new run is already in place,
        // the dialog stays open and Escape can then close it.
        run_.reset();
        run_ = std::make_unique<ui::PrintRun>(station_, layout_, rows());
        if (print)
            run_->printWithDialog(this);
        else
            run_->preview(this);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
        return;
    }
    close();
}

// close() in act() passes through here as well, because QDialog's close event calls reject(). That
// is why run_ must be set before act() closes the dialog.
void WholeYearBook::reject() {
    if (run_) QDialog::reject();
}

Malots::Malots(books::Station& station, QWidget* parent)
    : WholeYearBook(station, QStringLiteral("malots"), QStringLiteral("Izpis trgovske knjige za storitve"),
                    QStringLiteral("MALOTS"), parent) {
    addAboveButtons(bars_ = new BookBars(2, this));
}

books::PrintRows Malots::rows() {
    return books::retail::servicesTradeBook(station().connection(), bars_->progress());
}

Malotrde::Malotrde(books::Station& station, QWidget* parent)
    : WholeYearBook(station, QStringLiteral("malotrde"), QStringLiteral("Izpis trgovske knjige na debelo"),
                    QStringLiteral("malotrde"), parent) {}

books::PrintRows Malotrde::rows() {
    // Must come before the connection below is made, since the book is summed from what the engine
    // writes.
    stock::runStockEngine(station(), 0, parentWidget());
    // The movements as the engine has just written them, through a connection that opens them anew.
    static const TableDef* const movements[] = {&tables::temp};
    auto fresh = station().installation().connect(station().dataFolder(), movements);
    return books::retail::wholesaleTradeBook(*fresh);
}

} // namespace zop::windows::retail
