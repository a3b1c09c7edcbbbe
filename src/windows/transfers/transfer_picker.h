#pragma once
// The pickers of the hand-overs: the invoices not yet handed over in a two-list chooser, each
// number right-aligned in ten characters; the action hands the chosen ones over in number order,
// whatever the order of choosing, and closes. "Prekini" closes with nothing done.
#include "books/transfers/invoice.h"
#include "ui/batch_picker.h"
#include "windows/transfers/hand_over.h"

namespace zop::windows::transfers {

class TransferPicker : public ui::BatchPicker {
public:
    TransferPicker(books::Station& station, Kind kind, books::transfers::Book book, const QString& action);

protected:
    // Any documents: `pending` in number order, the window named `name`.
    TransferPicker(books::Station& station, Kind kind, const std::vector<std::int64_t>& pending,
                   const QString& name, const QString& action);
    // After the batch, before the picker closes.
    virtual void afterBatch() {}
    books::Station& station() const { return station_; }

private:
    bool act(const std::vector<std::int64_t>& chosen) override;
    books::Station& station_;
    Kind kind_;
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
