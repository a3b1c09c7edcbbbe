#include "ui/label_print.h"

#include "books/related_rows.h"
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "core/prompt.h"
#include "report/layout.h"
#include "store/installation.h"
#include "ui/preview_print.h"

#include <QFileInfo>
#include <optional>

namespace zop::ui {

namespace {

// Where the label layouts are: beside the label layout the firm uses, its own copy (in the year's
// folder or common/) before the one shipped; the data folder of a fresh installation holds none.
QString labelFolder(const books::Station& station) {
    const report::Finder finder(station.layoutFolders());
    if (std::optional<QString> found = finder.find(QStringLiteral("nalepke")))
        return QFileInfo(*found).absolutePath();
    return station.installation().resolve(QStringLiteral("common"));
}

// The queue as it stands, under the layout the user picks; none when the dialog was cancelled.
std::optional<report::Report> labelReport(books::Station& station) {
    Prompt ask;
    ask.kind = Prompt::OpenFile;
    ask.title = QStringLiteral("Nalepke");
    ask.filter = QStringLiteral("Nalepke (*.frx)");
    ask.start = labelFolder(station);
    const Reply layout = station.prompter().ask(ask);
    if (!layout || layout.value.isEmpty()) return std::nullopt;
    return labelQueueReport(station, layout.value);
}

} // namespace

report::Report labelQueueReport(books::Station& station, const QString& layout, report::Medium medium) {
    books::stock::LabelQueue queue(station);
    auto rows = std::make_shared<const report::RowVector>(queue.rows(), queue.layout());
    report::Input in;
    in.rows = rows.get();
    in.owned = rows;
    in.related = books::relatedRows(station);
    in.today = station.today();
    return report::Report(report::loadLayout(layout, report::Finder(station.layoutFolders())), std::move(in),
                          medium);
}

bool printLabelQueue(books::Station& station, QWidget* parent) {
    std::optional<report::Report> labels = labelReport(station);
    return labels && printWithDialog(*labels, station.printDialog, parent);
}

void previewLabelQueue(books::Station& station, QWidget* parent) {
    if (std::optional<report::Report> labels = labelReport(station))
        preview(*labels, station.prompter(), station.printDialog, parent);
}

} // namespace zop::ui
