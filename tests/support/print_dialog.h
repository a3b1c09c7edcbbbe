#pragma once
// The station's print dialog answered by a test for as long as the answer lives, and the one before
// it back whatever happens meanwhile (a failed assertion returns early): no later test prints
// through it.
#include "books/station.h"
#include "ui/preview_print.h"

#include <utility>

namespace zop::testing {

class PrintDialogAnswered {
public:
    PrintDialogAnswered(books::Station& station, ui::PrintDialog answer)
        : station_(station)
        , saved_(std::exchange(station.printDialog, std::move(answer))) {}
    ~PrintDialogAnswered() { station_.printDialog = std::move(saved_); }
    PrintDialogAnswered(const PrintDialogAnswered&) = delete;
    PrintDialogAnswered& operator=(const PrintDialogAnswered&) = delete;

private:
    books::Station& station_;
    ui::PrintDialog saved_;
};

} // namespace zop::testing
