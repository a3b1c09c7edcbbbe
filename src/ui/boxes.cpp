/*
 * Ties Qt's input widgets to a `Binding`: `load` shows the bound value and `commit` writes the
 * widget's content back. A `commit` that returns false has written nothing, and the number and
 * date boxes refuse text they cannot read. Those two also load again after writing, so the field
 * shows the value in its standard form. Focus handling, shared by several boxes, selects the
 * content so that typing replaces it.
 */
#include "ui/boxes.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace zop::ui {
namespace {

// A value of another type gives T's default, such as an empty string, zero or false, instead of
// throwing.
template <class T> T valueAs(const store::Value& v) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    return T{};
}

// Typing replaces what the field holds. From the keyboard at once, so that a scanner's next key
// cannot arrive first; after a click once the click has placed the cursor.
template <class W> void selectOnFocus(W* w, QFocusEvent* e) {
    if (e->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, w, &W::selectAll);
    else if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        w->selectAll();
}

} // namespace

int widthFor(const QWidget* w, int characters) {
    // Measured by the digit zero, plus 16 pixels for frame and margins: 10 characters at 8 pixels
    // each give 96.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 16;
}

TextBox::TextBox(Binding binding, QWidget* parent)
    : QLineEdit(parent)
    , Field(this, std::move(binding)) {
    int width = binding_.shape().width;
    // Only text columns limit the length; a width of 0 means no limit.
    if (binding_.shape().kind == Kind::Char && width > 0) setMaxLength(width);
    setMinimumWidth(widthFor(this, std::min(width > 0 ? width : 20, 40)));
    // `textEdited` comes from the user's edits only, so the `setText` below does not call this
    // again. `setText` moves the cursor to the end, hence the saved position: without it, typing
    // in the middle of a word would jump.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!upper_ || text == text.toUpper()) return;
        int at = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(at);
    });
}

TextBox& TextBox::upperCase() {
    upper_ = true;
    return *this;
}

TextBox& TextBox::password() {
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*', whatever the style draws
    selectOnEntry_ = true;
    return *this;
}

TextBox& TextBox::selectOnEntry() {
    selectOnEntry_ = true;
    return *this;
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (selectOnEntry_) selectOnFocus(this, e);
}

void TextBox::load() {
    setText(valueAs<QString>(binding_.get()));
}

bool TextBox::commit() {
    binding_.set(text());
    return true;
}

NumberBox::NumberBox(Binding binding, QWidget* parent)
    : QLineEdit(parent)
    , Field(this, std::move(binding)) {
    const store::Column& c = binding_.shape();
    mask_ = NumberMask::ofColumn(c.width, c.decimals);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Limits which characters can be typed, not their order: "1-2" gets through here and is judged
    // in `commit`. The typographic minus, U+2212, is let in beside the hyphen.
    static const QRegularExpression allowed(QStringLiteral("[-\u2212+ 0-9.,]*"));
    setValidator(new QRegularExpressionValidator(allowed, this));
    // Room for the digits, group separators, decimals, sign and decimal mark: 9 digits with 2
    // decimals give 9 + 3 + 2 + 2 = 16 characters, and 24 is the most.
    setMinimumWidth(
        widthFor(this, std::min(mask_.integerDigits + mask_.integerDigits / 3 + mask_.decimals + 2, 24)));
}

NumberBox& NumberBox::mask(const QString& mask) {
    mask_ = NumberMask::parse(mask);
    return *this;
}

NumberBox& NumberBox::nonZero() {
    nonZero_ = true;
    return *this;
}

void NumberBox::load() {
    setText(formatNumber(valueAs<Decimal>(binding_.get()), mask_));
}

// A number left as shown keeps what is held, also the decimals the field does not show: a price
// held to ten decimals is not cut to the two on the screen by passing through its field.
bool NumberBox::commit() {
    const Decimal held = valueAs<Decimal>(binding_.get());
    if (text() == formatNumber(held, mask_)) return !(nonZero_ && held.isZero());
    const QString typed = text().trimmed();
    auto v = readNumber(text());
    // An emptied field counts as zero, which `nonZero_` may still refuse below.
    if (!v && typed.isEmpty()) v = Decimal(0);
    if (!v) return refuse(QStringLiteral("%1 ni število").arg(typed));
    // Checked before anything is written. With 3 digits and 2 decimals, 1000 is refused and the
    // message gives 999,99 as the largest.
    if (v->integerDigits() > mask_.integerDigits) {
        const QString most = QString(mask_.integerDigits, u'9') +
                             (mask_.decimals ? u',' + QString(mask_.decimals, u'9') : QString());
        return refuse(QStringLiteral("Število %1 je preveliko; največ je %2").arg(typed, most));
    }
    if (nonZero_ && v->isZero()) return refuse(QStringLiteral("Vrednost ne sme biti 0"));
    binding_.set(v->rounded(mask_.decimals));
    // Shows the rounded number in the mask's form, so that a second `commit` finds the text
    // unchanged and writes nothing.
    load();
    return true;
}

void NumberBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    selectOnFocus(this, e); // typing replaces the number
}

DateBox::DateBox(Binding binding, QWidget* parent)
    : QLineEdit(parent)
    , Field(this, std::move(binding)) {
    setMinimumWidth(widthFor(this, 11));
}

void DateBox::load() {
    setText(formatDate(valueAs<QDate>(binding_.get())));
}

// A date that cannot be read leaves the bound value as it was.
bool DateBox::commit() {
    auto d = readDate(text());
    if (!d) return refuse(QStringLiteral("Datum %1 ne obstaja").arg(text().trimmed()));
    binding_.set(*d);
    load();
    return true;
}

CheckBox::CheckBox(const QString& caption, Binding binding, QWidget* parent)
    : QCheckBox(caption, parent)
    , Field(this, std::move(binding)) {
    connect(this, &QCheckBox::toggled, this, [this] {
        // A tick counts at once, without waiting for the focus to move. The comparison skips a
        // toggle that only brings the box level with the bound value, and nothing is done where
        // there is no row.
        if (binding_.available() && valueAs<bool>(binding_.get()) != isChecked()) leave();
    });
}

void CheckBox::load() {
    // Showing the bound value is not a click: without the blocker, `toggled` would go out on
    // loading.
    QSignalBlocker quiet(this);
    setChecked(valueAs<bool>(binding_.get()));
}

bool CheckBox::commit() {
    binding_.set(isChecked());
    return true;
}

MemoBox::MemoBox(Binding binding, QWidget* parent)
    : QPlainTextEdit(parent)
    , Field(this, std::move(binding)) {
    // Tab goes on to the next field instead of typing a tab character into the text.
    setTabChangesFocus(true);
    setMinimumHeight(fontMetrics().height() * 3 + 8);
}

MemoBox& MemoBox::oneParagraph(int lines) {
    oneParagraph_ = true;
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QMargins m = contentsMargins();
    setFixedHeight(fontMetrics().lineSpacing() * lines + 2 * int(document()->documentMargin()) + m.top() +
                   m.bottom() + 4);
    // Wide enough that a full column fits in the lines even in letters wider than digits.
    int width = binding_.shape().width;
    // A fifth more than the column's width, shared among the lines: width 70 over 2 lines gives
    // 420 / 10 = 42 characters. The cap is 48, and 30 serves a column without a width.
    setMinimumWidth(widthFor(this, std::min(width > 0 ? width * 6 / (5 * lines) : 30, 48)));
    return *this;
}

MemoBox& MemoBox::selectOnEntry() {
    selectOnEntry_ = true;
    return *this;
}

void MemoBox::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    if (selectOnEntry_) selectOnFocus(this, e);
}

void MemoBox::insertFromMimeData(const QMimeData* source) {
    if (!oneParagraph_ || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = source->text();
    // A run of line breaks becomes one blank, so a path copied with its line end pastes as a
    // single line.
    text.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    insertPlainText(text.trimmed());
}

void MemoBox::load() {
    QString text = valueAs<QString>(binding_.get());
    // `setPlainText` resets the cursor and the undo history, so equal text is left alone.
    if (toPlainText() != text) setPlainText(text);
}

bool MemoBox::commit() {
    QString text = toPlainText();
    // Text that was loaded may hold line breaks that never passed through the paste above, so they
    // are taken out here too.
    if (oneParagraph_) text.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    binding_.set(text);
    return true;
}

} // namespace zop::ui
