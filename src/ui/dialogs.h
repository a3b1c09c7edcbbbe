#pragma once
// The real Prompter: Qt's message boxes and system dialogs, with Slovenian buttons.
#include "core/prompt.h"

class QWidget;

namespace zop::ui {

class DialogPrompter final : public Prompter {
public:
    explicit DialogPrompter(QWidget* parent = nullptr)
        : parent_(parent) {}
    Reply ask(const Prompt& prompt) override;

private:
    QWidget* parent_;
};

} // namespace zop::ui
