/*
 * Makes a report from a layout name and a set of rows, then previews or prints it. Both ways of
 * making one go through build() and differ in who keeps the rows alive: reportOf() hands them to
 * the report, while a PrintRun holds them beside it.
 */
#include "ui/print_run.h"

#include "books/station.h"
#include "report/layout.h"
#include "ui/preview_print.h"

namespace zop::ui {

namespace {

// The rows already in `input`.
report::Report build(books::Station& station, const QString& layout, report::Input input, const QString& ask,
                     report::Medium medium) {
    auto definition =
        report::loadLayout(layout, layoutFinder(station.layoutFolders(), station.prompter(), ask));
    // Related rows given by the caller are kept. The tables are read from the definition, so this
    // must come before it is moved away.
    if (!input.related) input.related = books::relatedRows(station, books::relationTables(*definition));
    input.today = station.today();
    return report::Report(std::move(definition), std::move(input), medium);
}

std::shared_ptr<const report::Source> sourceOf(books::PrintRows rows) {
    if (rows.source) return rows.source;
    return std::make_shared<const report::RowVector>(std::move(rows.rows), rows.layout);
}

} // namespace

report::Report PrintRun::reportOf(books::Station& station, const QString& layout, books::PrintRows rows,
                                  report::Input input, const QString& ask, report::Medium medium) {
    auto source = sourceOf(std::move(rows));
    // A plain pointer; `owned` travels with it so that the rows live on in the returned report.
    input.rows = source.get();
    input.owned = source;
    return build(station, layout, std::move(input), ask, medium);
}

PrintRun::PrintRun(books::Station& station, const QString& layout, books::PrintRows rows, report::Input input,
                   const QString& ask)
    : station_(station)
    , source_(sourceOf(std::move(rows))) {
    // The report points into source_, so source_ is declared before report_ and is destroyed after
    // it.
    input.rows = source_.get();
    report_ = std::make_unique<report::Report>(
        build(station, layout, std::move(input), ask, report::Medium::Paper));
}

void PrintRun::preview(QWidget* parent) const {
    ui::preview(*report_, station_.prompter(), station_.printDialog, parent);
}

bool PrintRun::printWithDialog(QWidget* parent) const {
    return ui::printWithDialog(*report_, station_.printDialog, parent);
}

} // namespace zop::ui
