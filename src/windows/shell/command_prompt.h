#pragma once
// The command console (Ctrl+F12): a command line with its history over an output pane. Each press
// of the key makes a new one, for any user; what a line may do is the console rules' business.
#include "books/console/console.h"

#include <QWidget>

class QDialog;
class QLineEdit;
class QPlainTextEdit;

namespace zop::windows::shell {

class Command_prompt : public QWidget {
public:
    Command_prompt(books::Station& station, books::console::Windows windows, QWidget* parent = nullptr);

    QLineEdit* commandLine() const { return line_; }
    QPlainTextEdit* pane() const { return pane_; }
    books::console::History& history() { return console_.history(); }
    // While a long line runs: the wait, modal, with "Prekini" (Escape too); null otherwise.
    QDialog* waiting() const { return waiting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter();
    void print(const QString& text);
    bool stillWaiting(std::chrono::milliseconds ran);

    books::Station& station_;
    books::console::Console console_;
    QLineEdit* line_;
    QPlainTextEdit* pane_;
    QDialog* waiting_ = nullptr;
    bool stop_ = false;
};

// The font of the console, the text window and the table tools' grids: one that keeps columns.
QFont monospace();

} // namespace zop::windows::shell
