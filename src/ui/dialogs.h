#pragma once
// The real Prompter: Qt's message boxes and system dialogs, with Slovenian buttons.
#include "core/prompt.h"

class QApplication;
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

// Qt's own texts of its dialogs (file, folder, printer) in Slovenian, from Qt's catalogue; the
// standard buttons it lacks the message boxes name themselves. Once per run is enough.
void speakSlovenian(QApplication& app);

} // namespace zop::ui
