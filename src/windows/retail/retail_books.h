#pragma once
// The shop's statutory books: the retail trade book TDR and the cash book for a date range, the
// services book TS and the wholesale book TDE over the whole year. Each builds its rows for the
// run it prints, shows or prints them, and closes.
#include "ui/date_range_report.h"

#include <functional>

namespace zop::windows::retail {

class BookBars;

// "Izpis trgovske knjige": only its buttons close it.
class Malotrgo : public ui::DateRangeReport {
public:
    explicit Malotrgo(books::Station& station, QWidget* parent = nullptr);

private:
    books::PrintRows rows(const books::Filter& range) override;
    void reject() override;
    BookBars* bars_;
};

// "Izpis blagajniškega dnevnika": the layout reads the balance brought forward in prej1 and izda1.
class Maloblag : public ui::DateRangeReport {
public:
    explicit Maloblag(books::Station& station, QWidget* parent = nullptr);

private:
    books::PrintRows rows(const books::Filter& range) override;
    std::map<QString, store::Value> variables() const override;
    BookBars* bars_;
    Decimal prej1_, izda1_;
};

// A book of the whole year: "Pregled" and "Natisni", and only they close it.
class WholeYearBook : public QDialog {
public:
    const ui::PrintRun* lastRun() const { return run_.get(); }
    ~WholeYearBook() override;

protected:
    WholeYearBook(books::Station& station, const QString& name, const QString& caption, QString layout,
                  QWidget* parent);
    books::Station& station() const { return station_; }
    virtual books::PrintRows rows() = 0;
    // Above the buttons: a book's own controls.
    void addAboveButtons(QWidget* w);

private:
    void act(bool print);
    void reject() override;

    books::Station& station_;
    QString layout_;
    std::unique_ptr<ui::PrintRun> run_;
};

// "Izpis trgovske knjige za storitve".
class Malots : public WholeYearBook {
public:
    explicit Malots(books::Station& station, QWidget* parent = nullptr);

private:
    books::PrintRows rows() override;
    BookBars* bars_;
};

// "Izpis trgovske knjige na debelo": the stock engine runs first, then the book sums its movements
// per date and document.
class Malotrde : public WholeYearBook {
public:
    explicit Malotrde(books::Station& station, QWidget* parent = nullptr);

private:
    books::PrintRows rows() override;
};

} // namespace zop::windows::retail
