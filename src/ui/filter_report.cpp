#include "ui/filter_report.h"

#include "books/station.h"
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
    for (int k = books::ArBounds::Partner; k <= books::ArBounds::Group; ++k)
        if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) switchOff(books::ArBounds::Kind(k));
}

void FilterReport::charts(books::Documents documents) {
    chart_ = documents;
}

const PrintRun& FilterReport::run() {
    const Print& p = prints_.at(size_t(std::clamp(order(), 1, int(prints_.size())) - 1));
    books::Filter filter = izfilter();
    report::Input in;
    in.totalsOnly = totalsOnly();
    in.bounds = filter.describe();
    run_.reset(); // the last run's rows go before the next are read
    run_ = std::make_unique<PrintRun>(station(), p.layout, rowsOf(p, filter), in);
    return *run_;
}

books::PrintRows FilterReport::rowsOf(const Print& print, const books::Filter& filter) {
    return books::selectRows(station().connection(), print.select, filter, print.order);
}

void FilterReport::pregled() {
    run().preview(this);
}

void FilterReport::natisni() {
    run().printWithDialog(this);
}

void FilterReport::graf() {
    if (!chart_) return;
    openChart(this, monthlyChart(books::maxi(station().connection(), *chart_, izfilter())));
}

} // namespace zop::ui
