#pragma once
// "Pregled računov": the retail journal line by line, the buyer lines corrected where they stand
// (written at once), a copy of the current line's receipt printed or previewed, and the day
// report of the current line's date on the toolbar's "Pregled" and "Tiskaj".
#include "books/report_rows.h"
#include "ui/form.h"

class QPushButton;

namespace zop::ui {
class ReviewGrid;
}

namespace zop::windows::retail {

class Malopre : public ui::ZopForm {
public:
    explicit Malopre(books::Station& station, QWidget* parent = nullptr);

    store::Cursor& journal() const { return *journal_; }
    ui::ReviewGrid& grid() const { return *grid_; }

    enum class Copy { Customer, Payer, Preview };
    void copy(Copy kind);
    bool supplies(ui::Op op) const override;
    void refresh() override; // the grid follows the toolbar's moves
    // The day report's lines: every line of the current line's date, closed or not.
    books::PrintRows dayRows();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void pregled() override;
    void tisk() override;

private:
    void dayReport(bool print);

    store::Cursor* journal_;
    ui::ReviewGrid* grid_;
};

} // namespace zop::windows::retail
