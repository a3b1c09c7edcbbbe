#pragma once
// The date-range report: "Datum dokumenta" from one date "do" another, both included, and
// "Pregled" and "Natisni", after either of which the window closes. A member names its caption,
// its layout and its rows; the layout reads datum1 and datum2, and whatever else the member adds.
#include "books/report_rows.h"

#include <QDialog>
#include <map>
#include <memory>

namespace zop::store {
class Workspace;
}

namespace zop::ui {

class PrintRun;

class DateRangeReport : public QDialog {
public:
    ~DateRangeReport() override;
    books::Station& station() const { return station_; }
    QDate datum1() const;
    QDate datum2() const;
    const PrintRun* lastRun() const { return run_.get(); }

protected:
    DateRangeReport(books::Station& station, const QString& name, const QString& caption, QWidget* parent);

    // The layout over the rows of the source (books/printing/row_sources.h) dated within the range
    // (their column datum_dok), ordered by `order`.
    void prints(QString layout, QString source, QStringList order = {});
    // Without title-bar buttons and deaf to Escape: only "Pregled" and "Natisni" close the window.
    void closedByItsButtonsOnly();
    void reject() override;
    // A member's own controls, between the dates and the buttons (a book's progress bars).
    void addBelowDates(QWidget* w);
    // Before the rows are read: a member's work table made anew (the cash book).
    virtual void prepare() {}
    // The rows the layout runs over: those of the source within the range, or a member's own, built
    // for the run (a book).
    virtual books::PrintRows rows(const books::Filter& range);
    // The layout's variables, asked after the rows: datum1 and datum2, and a member's own (prej1, izda1).
    virtual std::map<QString, store::Value> variables() const;

private:
    void act(bool print);
    const PrintRun& run();

    books::Station& station_;
    std::unique_ptr<store::Workspace> workspace_;
    std::shared_ptr<store::Value> datum1_, datum2_;
    QString layout_, source_;
    QStringList order_;
    std::unique_ptr<PrintRun> run_;
    bool buttonsOnly_ = false;
};

} // namespace zop::ui
