#pragma once
// The stock, stock-value, turnover and margin reports of "Izpisi": one filter report over a table of
// members, each a name, the stock engine's parameter, its layouts, the bounds it uses and the kinds
// of movement it prints. Every "Pregled" and "Natisni" runs the engine afresh (the live stock reads
// the article list instead) and prints the rows of that run.
#include "report/report.h"
#include "ui/filter_report.h"

#include <QStringList>

namespace zop::windows::stock {

struct StockMember;

// The windows of the table, by name.
QStringList stockReportNames();

class StockReport : public ui::FilterReport {
public:
    // `name` one of stockReportNames(); any other is an Error.
    StockReport(books::Station& station, const QString& name);

    // What the current options print, as "Natisni" would, in `medium`: the engine runs for it.
    report::Report reportOf(report::Medium medium);

protected:
    books::PrintRows rowsOf(const Print& print, const books::Filter& filter) override;
    books::Filter rowFilter() const override;

private:
    // The live stock by name, by group, by code: the article list in that order.
    static std::vector<Print> livePrints(const StockMember& m);

    const StockMember& member_;
};

} // namespace zop::windows::stock
