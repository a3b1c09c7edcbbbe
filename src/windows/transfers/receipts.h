#pragma once
// Goods receipts between installations: the picker of receipts to export, the export window of one
// receipt (to a folder or by mail) and the import window.
#include "ui/batch_picker.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace zop::books {
class Station;
}

namespace zop::windows::transfers {

// orprev, "Prenos prevzemnic": every receipt, each number right-aligned in ten characters.
// "Prenesi" closes it with the chosen ones to export, in number order; "Prekini" with none.
class Orprev : public ui::BatchPicker {
public:
    explicit Orprev(books::Station& station);
    const std::vector<std::int64_t>& toExport() const { return chosen_; }

private:
    bool act(const std::vector<std::int64_t>& chosen) override;
    std::vector<std::int64_t> chosen_;
};

// prenos_prevd, "Izvoz prevzemnice": one receipt into a chosen folder ("Shrani") or into a mail
// ("Pošlji"); the close box closes it without exporting. Windows of one batch stand side by side.
class Prenos_prevd : public QWidget {
public:
    Prenos_prevd(books::Station& station, std::int64_t receipt);
    std::int64_t receipt() const { return receipt_; }

    void shrani();
    void poslji();

private:
    QString startFolder() const;
    books::Station& station_;
    std::int64_t receipt_;
};

// The receipt number a window's argument gives; an Error when it gives none.
std::int64_t receiptArgument(const QString& argument);

// orprevuvoz, "Uvoz prevzemnice": "Prenos" takes a receipt file in as a new receipt.
class Orprevuvoz : public QWidget {
public:
    explicit Orprevuvoz(books::Station& station);
    void prenos();

private:
    books::Station& station_;
};

} // namespace zop::windows::transfers
