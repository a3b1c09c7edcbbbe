#include "ui/boxes.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace zop::ui {
namespace {

template <class T> T valueAs(const store::Value& v) {
    if (auto* p = std::get_if<T>(&v)) return *p;
    return T{};
}

} // namespace

int widthFor(const QWidget* w, int characters) {
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 16;
}

TextBox::TextBox(Binding binding, QWidget* parent)
    : QLineEdit(parent)
    , Field(this, std::move(binding)) {
    int width = binding_.shape().width;
    if (binding_.shape().kind == Kind::Char && width > 0) setMaxLength(width);
    setMinimumWidth(widthFor(this, std::min(width > 0 ? width : 20, 40)));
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
    selectAllOnEntry_ = true;
    return *this;
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!selectAllOnEntry_) return;
    selectAll();
    // A click places the cursor after this: select again once it has.
    if (e->reason() == Qt::MouseFocusReason) QTimer::singleShot(0, this, [this] { selectAll(); });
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
    static const QRegularExpression allowed(QStringLiteral("[-\u2212+ 0-9.,]*"));
    setValidator(new QRegularExpressionValidator(allowed, this));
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

bool NumberBox::commit() {
    auto v = readNumber(text());
    if (!v && text().trimmed().isEmpty()) v = Decimal(0);
    if (!v || v->integerDigits() > mask_.integerDigits) return false;
    if (nonZero_ && v->isZero()) return false;
    binding_.set(v->rounded(mask_.decimals));
    load();
    return true;
}

void NumberBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Typing replaces the number. From the keyboard at once, so that a scanner's next digit cannot
    // arrive first; after a click once the click has placed the cursor.
    if (e->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    else if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        selectAll();
}

DateBox::DateBox(Binding binding, QWidget* parent)
    : QLineEdit(parent)
    , Field(this, std::move(binding)) {
    setMinimumWidth(widthFor(this, 11));
}

void DateBox::load() {
    setText(formatDate(valueAs<QDate>(binding_.get())));
}

bool DateBox::commit() {
    auto d = readDate(text());
    if (!d) return false;
    binding_.set(*d);
    load();
    return true;
}

CheckBox::CheckBox(const QString& caption, Binding binding, QWidget* parent)
    : QCheckBox(caption, parent)
    , Field(this, std::move(binding)) {
    connect(this, &QCheckBox::toggled, this, [this] {
        if (binding_.available() && valueAs<bool>(binding_.get()) != isChecked()) leave();
    });
}

void CheckBox::load() {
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
    setTabChangesFocus(true);
    setMinimumHeight(fontMetrics().height() * 3 + 8);
}

void MemoBox::load() {
    QString text = valueAs<QString>(binding_.get());
    if (toPlainText() != text) setPlainText(text);
}

bool MemoBox::commit() {
    binding_.set(toPlainText());
    return true;
}

} // namespace zop::ui
