#pragma once
// A named layout run over a window's rows, as "Pregled" and "Natisni" of every window do it: the
// layout found in the data folder, along the search path or among the shipped ones (else asked
// for), the related rows and the settings row at hand.
#include "books/related_rows.h"
#include "books/report_rows.h"
#include "report/report.h"

#include <memory>

class QWidget;

namespace zop::ui {

class PrintRun {
public:
    // `ask` titles the file dialog for a layout found nowhere (by default "Iščem NAME.frx").
    PrintRun(books::Station& station, const QString& layout, books::PrintRows rows, report::Input input = {},
             const QString& ask = {});
    const report::Report& report() const { return *report_; }
    const report::Source& rows() const { return *source_; }

    void preview(QWidget* parent) const;         // blocks until the preview is closed
    bool printWithDialog(QWidget* parent) const; // false when the dialog was cancelled

    // The report alone, holding its own rows: it prints what it was given, whatever is written
    // meanwhile.
    static report::Report reportOf(books::Station& station, const QString& layout, books::PrintRows rows,
                                   report::Input input = {}, const QString& ask = {},
                                   report::Medium medium = report::Medium::Paper);

private:
    books::Station& station_;
    std::shared_ptr<const report::Source> source_;
    std::unique_ptr<report::Report> report_;
};

} // namespace zop::ui
