#pragma once
// The filter report: a print window built on the report-filter dialog. A member says which layout
// each order option prints over which rows, which bounds those rows carry, and what "Graf po
// mesecih" charts; the family does the rest: "Pregled" previews (with "Kumulativno" the totals
// only) and holds until the preview is closed, "Natisni" prints after the print dialog, the chart
// sums the lines by month.
#include "books/report_rows.h"
#include "report/report.h"
#include "ui/chart_data.h"
#include "ui/report_filter_dialog.h"

#include <functional>

namespace zop::ui {

class PrintRun;

// MAXI as chart columns: value the month's znesek, label its number, title "Graf po mesecih".
ChartData monthlyChart(const std::vector<books::MonthSum>& maxi);

class FilterReport : public ArFilter {
public:
    ~FilterReport() override;
    // The run of the last "Pregled" or "Natisni": its rows and its report.
    const PrintRun* lastRun() const { return run_.get(); }
    // The report of the print of `layout` under the bounds as they stand.
    report::Report reportOf(const QString& layout, report::Medium medium);

protected:
    FilterReport(books::Station& station, QWidget* parent = nullptr);

    struct Print {
        QString layout;      // none: that order prints nothing
        QString source;      // its rows, by name (books/printing/row_sources.h); the filter narrows them
        QStringList order{}; // columns of the rows; none: as the source gives them
    };
    // One print per order option, in the options' order; a single one switches the option off.
    void prints(std::vector<Print> byOrder);
    // The bounds the rows carry; the others are switched off.
    void uses(std::initializer_list<books::ArBounds::Kind> kinds);
    // "Graf po mesecih" over these lines and headers; without it the button does nothing.
    void charts(books::Documents documents);
    // Or over MAXI as the member's rule sums it under the filter (lines that carry no amount).
    using Months = std::function<std::vector<books::MonthSum>(const books::Filter&)>;
    void charts(Months months);
    // The rows a print runs over, read anew for every "Pregled" and "Natisni": by default those of
    // its source that pass the filter. A member whose rows come from elsewhere says how.
    virtual books::PrintRows rowsOf(const Print& print, const books::Filter& filter);
    // The filter the rows and the heading take: by default the bounds as they stand.
    virtual books::Filter rowFilter() const { return izfilter(); }

    void pregled() override;
    void natisni() override;

private:
    void graf() override;
    const PrintRun* run(); // none where the order prints nothing
    books::PrintRows rowsFor(const Print& p, report::Input& in);

    std::vector<Print> prints_;
    Months chart_;
    std::unique_ptr<PrintRun> run_;
};

} // namespace zop::ui
