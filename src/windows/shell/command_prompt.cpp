/*
 * Runs typed lines through a console object and shows the outcome in a read-only pane. The event
 * filter on the line edit turns Return into `enter()`, which echoes the line, runs it and sorts
 * the outcome by its kind. While a line runs, the console calls back into `stillWaiting()`, which
 * puts up the waiting dialog and reports whether to go on. `waiting_` and `stop_` carry the state
 * between the two and belong to one run, so `enter()` resets both around each call.
 */
#include "windows/shell/command_prompt.h"

#include "books/station.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zop::windows::shell {

using books::console::Output;

QFont monospace() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    return f;
}

Command_prompt::Command_prompt(books::Station& station, books::console::Windows windows, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , console_(station, std::move(windows)) {
    setObjectName(QStringLiteral("command_prompt"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    pane_ = new QPlainTextEdit;
    pane_->setObjectName(QStringLiteral("pane"));
    pane_->setReadOnly(true);
    pane_->setFont(monospace());
    pane_->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane_->setFocusPolicy(Qt::ClickFocus);
    line_ = new QLineEdit;
    line_->setObjectName(QStringLiteral("command"));
    line_->setMaxLength(200);
    line_->setFont(monospace());
    line_->installEventFilter(this);
    // The command line stands at the bottom however the window is sized.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pane_, 1);
    layout->addWidget(line_);
    setFocusProxy(line_);
    resize(760, 420);
    console_.whileRunning([this](std::chrono::milliseconds ran) { return stillWaiting(ran); });
}

// A line that takes a while shows that it runs and how to stop it. The wait is modal: nothing else
// may reach the store while the line's statement is in the middle of its work.
bool Command_prompt::stillWaiting(std::chrono::milliseconds ran) {
    // `waiting_` is tested first so that one run gets one dialog: a call at 150 ms shows nothing,
    // the first at 200 ms or more builds it, and later calls reuse it.
    if (!waiting_ && ran >= std::chrono::milliseconds(200)) {
        waiting_ = new QDialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        waiting_->setObjectName(QStringLiteral("waiting"));
        waiting_->setWindowTitle(QStringLiteral("Počakaj trenutek"));
        waiting_->setWindowModality(Qt::ApplicationModal);
        auto* text = new QLabel(QStringLiteral("Ukaz se izvaja ... (Esc ali Prekini ga ustavi)"));
        auto* stop = new QPushButton(QStringLiteral("Prekini"));
        stop->setObjectName(QStringLiteral("prekini"));
        stop->setDefault(true);
        connect(stop, &QPushButton::clicked, waiting_, &QDialog::reject);
        // Both the button and Escape end in `reject()`, so this one connection covers them.
        // Rejecting only hides the dialog; it lives on until `enter()` deletes it.
        connect(waiting_, &QDialog::rejected, this, [this] { stop_ = true; });
        auto* layout = new QVBoxLayout(waiting_);
        layout->addWidget(text);
        layout->addWidget(stop, 0, Qt::AlignHCenter);
        waiting_->setFixedSize(waiting_->sizeHint());
        waiting_->show();
    }
    // The running line occupies the event loop's thread, so the dialog paints and takes its click
    // or Escape only here. `stop_` can therefore change during this call, which is why it is read
    // afterwards.
    if (waiting_) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return !stop_;
}

bool Command_prompt::eventFilter(QObject* watched, QEvent* event) {
    if (watched != line_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enter();
        return true;
    case Qt::Key_Up:
        // At the end of the history no entry comes back and the typed text stays as it is.
        if (auto entry = console_.history().up()) line_->setText(*entry);
        return true;
    case Qt::Key_Down:
        if (auto entry = console_.history().down()) line_->setText(*entry);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void Command_prompt::enter() {
    const QString line = line_->text();
    // This returns before anything is echoed or cleared, so the text stays in the line.
    if (books::console::ignored(line)) return;
    print(QStringLiteral("> ") + line);
    // Without this, a stop given to an earlier line would also end this one at its first callback.
    stop_ = false;
    Output out = console_.enter(line);
    delete waiting_;
    // `stillWaiting()` takes a non-null pointer for a dialog already on screen, so the next slow
    // line needs null here to get its own.
    waiting_ = nullptr;
    switch (out.kind) {
    case Output::Ignored:
        return;
    case Output::Shown:
        if (!out.text.isEmpty()) print(out.text);
        break;
    case Output::Refused:
        print(QStringLiteral("Zavrnjeno: ") + out.text);
        break;
    case Output::Stopped:
        print(out.text);
        break;
    case Output::Failed:
        station_.prompter().message(QStringLiteral("Napaka v ukazni vrstici"), out.text, Buttons::Ok,
                                    Answer::Ok, Icon::Warning);
        break;
    }
    line_->clear();
    line_->setFocus();
}

void Command_prompt::print(const QString& text) {
    pane_->appendPlainText(text);
    pane_->verticalScrollBar()->setValue(pane_->verticalScrollBar()->maximum());
}

} // namespace zop::windows::shell
