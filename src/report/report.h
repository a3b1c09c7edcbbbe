#pragma once
// A layout run over its rows and cut into pages once; the preview, the printer, PDF and plain text
// all read these pages. A page is drawn when it is asked for, from where it starts.
#include "report/definition.h"
#include "report/source.h"

#include <QDate>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QPainter;

namespace zop::report {

// A related row: the article of a line, the partner of a header, the settings row (key empty).
using Related = std::function<std::optional<store::Row>(const QString& relation, const store::Value& key)>;

// What the caller gives a run; the rows and the callback must outlive the report, which reads them
// again for each page it draws.
struct Input {
    const Source* rows = nullptr;
    std::shared_ptr<const Source> owned; // keeps `rows` alive as long as the report, when the caller does not
    std::map<QString, store::Value> variables; // the caller's values by name: psif_dok, datum1, prej1, ...
    Related related;
    bool totalsOnly = false; // group and report totals without the rows ("Kumulativno")
    QStringList bounds;      // the filter's bounds, one line each, printed under the title
    QDate today = QDate::currentDate();
};

enum class Medium : unsigned char {
    Paper, // measured in the layout's fonts, for the preview, a printer or PDF
    Text,  // characters, for plain text
};

class Run;

class Report {
public:
    // Checks the layout against the rows' columns and the variables, runs it and cuts it into
    // pages. A fault is an Error naming the layout's file and line; then nothing is printed.
    Report(std::unique_ptr<Definition> layout, Input input, Medium medium = Medium::Paper);
    ~Report();
    Report(Report&&) noexcept;

    const Definition& layout() const;
    Medium medium() const;
    int pageCount() const;
    QSizeF pageSize(int page) const; // mm; a roll's page is as long as what it holds
    // Draws a page with `dotsPerMm` device pixels to the millimetre, from the painter's origin.
    void paint(int page, QPainter& painter, double dotsPerMm) const;
    // The pages as plain text, columns padded to their widths; pages apart by a form feed.
    QString text() const;

private:
    std::unique_ptr<Run> run_;
};

} // namespace zop::report
