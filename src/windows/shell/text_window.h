#pragma once
// A text file of the data folder (log.txt of the stock engine, errors.txt of the posting check)
// shown read-only in a font that keeps columns, with a find line: Ctrl+F to it, Enter or F3 for
// the next match.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zop::books {
class Station;
}

namespace zop::windows::shell {

class TextWindow : public QWidget {
public:
    // `file` is a name in the data folder, found in any letter case.
    TextWindow(books::Station& station, const QString& file, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return text_; }
    QLineEdit* find() const { return find_; }
    bool findNext(); // from the cursor on, wrapping once; false when there is none

private:
    QPlainTextEdit* text_;
    QLineEdit* find_;
    QLabel* status_;
};

TextWindow* openTextFile(books::Station& station, const QString& file, QWidget* parent = nullptr);

} // namespace zop::windows::shell
