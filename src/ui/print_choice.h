#pragma once
// "Izbira": which of a document's prints to run. Round buttons, the first chosen, and "V redu";
// no close box, so that a choice is always made.
#include <QDialog>
#include <vector>

namespace zop::ui {

class OptionGroup;

class PrintChoice : public QDialog {
public:
    explicit PrintChoice(const std::vector<QString>& captions, QWidget* parent = nullptr);
    ~PrintChoice() override;

    OptionGroup& options() const { return *options_; }
    int chosen() const; // 1, 2, ... in the captions' order
    // Shows the window until "V redu"; the value chosen.
    int run();

protected:
    void reject() override {} // Escape chooses nothing: "V redu" closes it

private:
    OptionGroup* options_;
};

} // namespace zop::ui
