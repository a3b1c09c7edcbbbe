#include "ui/print_run.h"

#include "books/station.h"
#include "store/installation.h"
#include "ui/preview_print.h"

namespace zop::ui {

PrintRun::PrintRun(books::Station& station, const QString& layout, books::PrintRows rows, report::Input input,
                   const QString& ask)
    : station_(station)
    , source_(std::move(rows.rows), rows.layout) {
    report::Finder finder = layoutFinder(station.layoutFolders(), station.prompter(), ask);
    input.rows = &source_;
    auto definition = report::loadLayout(layout, finder);
    if (!input.related) input.related = books::relatedRows(station, books::relationTables(*definition));
    input.today = station.today();
    report_ = std::make_unique<report::Report>(std::move(definition), std::move(input));
}

void PrintRun::preview(QWidget* parent) const {
    ui::preview(*report_, station_.prompter(), parent);
}

bool PrintRun::printWithDialog(QWidget* parent) const {
    return ui::printWithDialog(*report_, parent);
}

} // namespace zop::ui
