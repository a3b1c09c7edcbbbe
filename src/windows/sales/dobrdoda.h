#pragma once
// The picker of the partner's delivery-note lines that a credit or debit note can correct. The
// line taken fills the note's new line, which the note has just appended.
#include "books/report_rows.h"

#include <QDialog>

class QTableView;

namespace zop::ui {
class DocumentWindow;
}

namespace zop::windows::sales {

class Dobrdoda : public QDialog {
public:
    Dobrdoda(ui::DocumentWindow& note, const QString& partner);
    ~Dobrdoda() override;

    QTableView& list() const { return *list_; }
    std::size_t offered() const { return lines_.rows.size(); }
    // Shows the picker until it closes; true when a line was taken.
    bool run();
    void izberi();

private:
    ui::DocumentWindow& note_;
    books::PrintRows lines_;
    QTableView* list_;
    bool shrani_ = false;
};

} // namespace zop::windows::sales
