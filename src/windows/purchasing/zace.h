#pragma once
// The opening balance: one list of lines without a header, number or partner, each an article's
// quantity brought into the year with its prices. A line comes in through its line window and
// raises the article's stock; the list may be long, so its grid reads only the rows in view.
#include "ui/form.h"
#include "ui/line_window.h"

class QPushButton;

namespace zop::report {
class Report;
enum class Medium : unsigned char;
} // namespace zop::report

namespace zop::ui {
class NumberBox;
class ReviewGrid;
} // namespace zop::ui

namespace zop::windows::purchasing {

class Zace : public ui::ZopForm, public ui::LineHost {
public:
    explicit Zace(books::Station& station);

    ZopForm& form() override { return *this; }
    store::Cursor& lines() const override { return *lines_; }
    store::Cursor& article() const override { return *article_; }
    store::Cursor& tax() const override { return *tax_; }
    ui::ReviewGrid& grid() const { return *grid_; }
    Decimal total() const { return total_; }

    // "Dodaj": a blank line, completed by the line window given, or given up.
    bool addLine(const std::function<bool()>& lineWindow);
    // "Briši" on the current line, after the question; its stock effect taken back first.
    void deleteLine();
    void refresh() override;
    QString layout() const; // "ZACE" in retail mode, else "ZACE2"
    report::Report reportOf(const QString& layout, report::Medium medium);

protected:
    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;
    void tisk() override;
    void pregled() override;

private:
    void browse();
    void print(bool onPaper);

    store::Cursor* lines_;
    store::Cursor* article_;
    store::Cursor* tax_;
    ui::ReviewGrid* grid_;
    ui::NumberBox* totalBox_;
    QPushButton* add_;
    QPushButton* remove_;
    Decimal total_;
    std::int64_t year_ = 0; // the business year the edit began in
};

} // namespace zop::windows::purchasing
