#pragma once
// The print dialog answered by a test for as long as the answer lives, and the one before it back
// whatever happens meanwhile (a failed assertion returns early): no later test prints through it.
#include "ui/preview_print.h"

#include <utility>

namespace zop::testing {

class PrintDialogAnswered {
public:
    explicit PrintDialogAnswered(ui::PrintDialog answer)
        : saved_(std::exchange(ui::printDialog(), std::move(answer))) {}
    ~PrintDialogAnswered() { ui::printDialog() = std::move(saved_); }
    PrintDialogAnswered(const PrintDialogAnswered&) = delete;
    PrintDialogAnswered& operator=(const PrintDialogAnswered&) = delete;

private:
    ui::PrintDialog saved_;
};

} // namespace zop::testing
