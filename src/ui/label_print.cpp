#include "ui/label_print.h"

#include "books/related_rows.h"
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "core/prompt.h"
#include "report/layout.h"
#include "ui/preview_print.h"

namespace zop::ui {

bool printLabelQueue(books::Station& station, QWidget* parent) {
    Prompt ask;
    ask.kind = Prompt::OpenFile;
    ask.title = QStringLiteral("Nalepke");
    ask.filter = QStringLiteral("Nalepke (*.frx)");
    ask.start = station.layoutFolders().value(0);
    const Reply layout = station.prompter().ask(ask);
    if (!layout || layout.value.isEmpty()) return false;
    books::stock::LabelQueue queue(station);
    report::RowVector rows(queue.rows(), queue.layout());
    report::Input in;
    in.rows = &rows;
    in.related = books::relatedRows(station);
    in.today = station.today();
    report::Report labels(report::loadLayout(layout.value, report::Finder(station.layoutFolders())),
                          std::move(in));
    return printWithDialog(labels, parent);
}

} // namespace zop::ui
