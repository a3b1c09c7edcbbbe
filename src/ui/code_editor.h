#pragma once
// A plain text editor for files such as layouts: line numbers in a margin, a font that keeps
// columns, and one line that can be marked (the line of a fault).
#include <QPlainTextEdit>

namespace zop::ui {

class CodeEditor : public QPlainTextEdit {
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Marks line `line` (from 1); 0 takes the mark away.
    void markLine(int line);
    int markedLine() const { return marked_; }
    void goToLine(int line);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class LineNumbers;
    int marginWidth() const;
    void paintMargin(QPaintEvent* e);

    QWidget* margin_;
    int marked_ = 0;
};

} // namespace zop::ui
