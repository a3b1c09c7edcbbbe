/*
 * A plain text editor with line numbers down its left side and one line that can be marked. The
 * numbers are drawn on a child widget that hands its size hint and painting back to the editor,
 * which knows the text blocks and the scroll position. The viewport's left margin and that
 * widget's width both come from marginWidth(), so the numbers stay beside the text.
 */
#include "ui/code_editor.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlock>

namespace zop::ui {

class LineNumbers : public QWidget {
public:
    explicit LineNumbers(CodeEditor& editor)
        : QWidget(&editor)
        , editor_(editor) {}
    QSize sizeHint() const override { return {editor_.marginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* e) override { editor_.paintMargin(e); }

private:
    CodeEditor& editor_;
};

namespace {
const QColor markColour(0xff, 0xd0, 0xd0);
}

CodeEditor::CodeEditor(QWidget* parent)
    : QPlainTextEdit(parent)
    , margin_(new LineNumbers(*this)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
    // A non-zero dy means the text has scrolled, and the margin's pixels move with it; otherwise
    // only the strip beside the changed text is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
        if (dy)
            margin_->scroll(0, dy);
        else
            margin_->update(0, r.y(), margin_->width(), r.height());
    });
    // Set once by hand, as blockCountChanged comes only when the count changes.
    setViewportMargins(marginWidth(), 0, 0, 0);
}

int CodeEditor::marginWidth() const {
    const int digits = QString::number(std::max(1, blockCount())).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

void CodeEditor::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    const QRect r = contentsRect();
    margin_->setGeometry(r.left(), r.top(), marginWidth(), r.height());
}

void CodeEditor::paintMargin(QPaintEvent* e) {
    QPainter p(margin_);
    p.fillRect(e->rect(), palette().color(QPalette::AlternateBase));
    // Starting at the first block in view keeps the work to the rows on screen, however long the
    // text.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= e->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        const int number = block.blockNumber() + 1;
        if (block.isVisible() && top + height >= e->rect().top()) {
            if (number == marked_) p.fillRect(0, top, margin_->width(), height, markColour.darker(115));
            p.setPen(number == marked_ ? Qt::black : palette().color(QPalette::PlaceholderText));
            p.drawText(0, top, margin_->width() - 4, height, Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(number));
        }
        block = block.next();
        top += height;
    }
}

void CodeEditor::markLine(int line) {
    // Lines count from 1, so 0 stands for no mark and matches no number in paintMargin. A line
    // outside the text clears the mark.
    marked_ = line > 0 && line <= blockCount() ? line : 0;
    QList<QTextEdit::ExtraSelection> marks;
    if (marked_) {
        QTextEdit::ExtraSelection s;
        s.format.setBackground(markColour);
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        s.cursor = QTextCursor(document()->findBlockByNumber(marked_ - 1));
        marks << s;
    }
    // This replaces the whole set, so an empty list removes the earlier mark.
    setExtraSelections(marks);
    margin_->update();
}

void CodeEditor::goToLine(int line) {
    // Zero or less goes to the first line; a line past the end gives an invalid block and leaves
    // the cursor where it was.
    const QTextBlock block = document()->findBlockByNumber(std::max(0, line - 1));
    if (!block.isValid()) return;
    setTextCursor(QTextCursor(block));
    centerCursor();
}

} // namespace zop::ui
