/*
 * Prints the count sheets for the filter's bounds and order, keeping the latest run for lastRun.
 */
#include "windows/stock/invepopi.h"

#include "books/stock/count_sheets.h"
#include "ui/print_run.h"

namespace zop::windows::stock {

Invepopi::Invepopi(books::Station& station, QWidget* parent)
    : ArtiFilter(station, parent) {
    setObjectName(QStringLiteral("invepopi"));
}

// Defined here, where PrintRun is a complete type, as unique_ptr needs it to delete one.
Invepopi::~Invepopi() = default;

const ui::PrintRun& Invepopi::run() {
    report::Input in;
    in.bounds = izfilter().describe();
    // Dropped first, so that lastRun gives null rather than an older run when building the new one
    // throws. A reference from an earlier call ends here.
    run_.reset();
    run_ = std::make_unique<ui::PrintRun>(
        station(), QStringLiteral("invepopi"),
        books::stock::countSheets(station(), bounds(), books::stock::SheetOrder(order())), std::move(in));
    return *run_;
}

// Builds the report on its own and leaves run_ as it was.
report::Report Invepopi::reportOf(report::Medium medium) {
    report::Input in;
    in.bounds = izfilter().describe();
    return ui::PrintRun::reportOf(
        station(), QStringLiteral("invepopi"),
        books::stock::countSheets(station(), bounds(), books::stock::SheetOrder(order())), std::move(in), {},
        medium);
}

void Invepopi::pregled() {
    run().preview(this);
}

void Invepopi::natisni() {
    run().printWithDialog(this);
}

} // namespace zop::windows::stock
