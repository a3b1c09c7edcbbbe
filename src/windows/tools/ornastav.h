#pragma once
// "Nastavitev Številk Dokumentov": the last number of each document type, changed in a buffer of
// every row and written by "Zapiši" in one transaction, or not at all.
#include "books/tools/counters.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace zop::books {
class Station;
}

namespace zop::windows::tools {

class Ornastav : public QDialog {
public:
    explicit Ornastav(books::Station& station, QWidget* parent = nullptr);

    QComboBox& types() const { return *types_; }
    QLineEdit& number() const { return *number_; }
    void write(); // "Zapiši"

private:
    void showType(int row);
    void keep(); // the typed number into the buffer of the type shown
    void rebase();

    books::Station& station_;
    std::vector<books::tools::Counter> counters_;
    QComboBox* types_;
    QLineEdit* number_;
    int shown_ = -1;
};

} // namespace zop::windows::tools
