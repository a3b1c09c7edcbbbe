/*
 * Turns the bounds set in the filter dialog into a printed report or a monthly chart. prints() and
 * charts() store what the buttons later read, so prints() has to come before "Pregled" or
 * "Natisni". Both of these go through run(), which picks the print by the order option, reads its
 * rows and keeps the result in run_; reportOf() and the chart read afresh and leave run_ alone.
 */
#include "ui/filter_report.h"

#include "books/printing/row_sources.h"
#include "books/station.h"
#include "core/error.h"
#include "ui/print_run.h"

namespace zop::ui {

ChartData monthlyChart(const std::vector<books::MonthSum>& maxi) {
    ChartData d;
    d.title = QStringLiteral("Graf po mesecih");
    for (const books::MonthSum& m : maxi)
        d.columns.push_back(
            {QString::fromStdString(m.znesek.toString()).toDouble(), QString::number(m.mesec)});
    return d;
}

FilterReport::FilterReport(books::Station& station, QWidget* parent)
    : ArFilter(station, parent) {}

FilterReport::~FilterReport() = default;

void FilterReport::prints(std::vector<Print> byOrder) {
    prints_ = std::move(byOrder);
    if (prints_.size() == 1) switchOffOrder();
}

void FilterReport::uses(std::initializer_list<books::ArBounds::Kind> kinds) {
    // Switches off the kinds not listed and turns none back on, so a second call can only narrow
    // the choice further.
    for (int k = books::ArBounds::Partner; k <= books::ArBounds::Group; ++k)
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) switchOff(books::ArBounds::Kind(k));
}

void FilterReport::charts(books::Documents documents) {
    charts([this, documents](const books::Filter& filter) {
        return books::maxi(station().connection(), documents, filter);
    });
}

void FilterReport::charts(Months months) {
    chart_ = std::move(months);
}

// The rows of a print under the bounds as they stand, and what the run shows of them.
books::PrintRows FilterReport::rowsFor(const Print& p, report::Input& in) {
    books::Filter filter = rowFilter();
    in.totalsOnly = totalsOnly();
    in.bounds = filter.describe();
    return rowsOf(p, filter);
}

const PrintRun* FilterReport::run() {
    // order() counts from 1 and is clamped to the list: with three prints, 0 gives the first and 5
    // the third.
    const Print& p = prints_.at(size_t(std::clamp(order(), 1, int(prints_.size())) - 1));
    // Returns before the reset, so lastRun() still gives the earlier run after an order that
    // prints nothing.
    if (p.layout.isEmpty()) return nullptr;
    run_.reset(); // the last run's rows go before the next are read
    report::Input in;
    books::PrintRows rows = rowsFor(p, in);
    run_ = std::make_unique<PrintRun>(station(), p.layout, std::move(rows), in);
    return run_.get();
}

report::Report FilterReport::reportOf(const QString& layout, report::Medium medium) {
    // Found by layout name, whatever order is selected; where two orders share a layout, the first
    // one's source and columns are used.
    for (const Print& p : prints_)
        if (p.layout.compare(layout, Qt::CaseInsensitive) == 0) {
            report::Input in;
            books::PrintRows rows = rowsFor(p, in);
            return PrintRun::reportOf(station(), p.layout, std::move(rows), in, {}, medium);
        }
    throw Error(ErrorCode::General, QStringLiteral("Okno ne tiska ") + layout);
}

books::PrintRows FilterReport::rowsOf(const Print& print, const books::Filter& filter) {
    return books::printing::readRows(station().connection(), print.source,
                                     {filter, print.order, station().today()});
}

void FilterReport::pregled() {
    if (const PrintRun* r = run()) r->preview(this);
}

void FilterReport::natisni() {
    if (const PrintRun* r = run()) r->printWithDialog(this);
}

void FilterReport::graf() {
    if (!chart_) return;
    openChart(this, monthlyChart(chart_(rowFilter())));
}

} // namespace zop::ui
