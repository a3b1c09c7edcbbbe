#pragma once
// The pickers of the hand-overs: the invoices not yet handed over in a two-list chooser, each
// number right-aligned in ten characters; the action hands the chosen ones over in number order,
// whatever the order of choosing, and closes. "Prekini" closes with nothing done.
#include "books/transfers/invoice.h"
#include "windows/transfers/hand_over.h"

#include <QDialog>

namespace zop::ui {
class Mpmover;
}

namespace zop::windows::transfers {

class TransferPicker : public QDialog {
public:
    TransferPicker(books::Station& station, Kind kind, books::transfers::Book book, const QString& action);

    ui::Mpmover& mover() const { return *mover_; }
    void handOverChosen(); // the action button

protected:
    // Any documents: `pending` in number order, the window named `name`.
    TransferPicker(books::Station& station, Kind kind, const std::vector<std::int64_t>& pending,
                   const QString& name, const QString& action);
    // After the batch, before the picker closes.
    virtual void afterBatch() {}
    books::Station& station() const { return station_; }

private:
    books::Station& station_;
    Kind kind_;
    ui::Mpmover* mover_;
};

// "Prenos v glavno knjigo": into the ledger's database.
class Orknjigajta : public TransferPicker {
public:
    explicit Orknjigajta(books::Station& station)
        : TransferPicker(station, toLedger(), books::transfers::Book::Ledger, QStringLiteral("Prenesi")) {}
};

// "Prenos v knjigo izdanih računov".
class Orknjigair : public TransferPicker {
public:
    explicit Orknjigair(books::Station& station)
        : TransferPicker(station, toVatBook(), books::transfers::Book::Register, QStringLiteral("Prenos")) {}
};

} // namespace zop::windows::transfers
