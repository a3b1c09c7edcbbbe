/*
 * Shows one file of the data folder in a read-only text view and searches it. The constructor
 * finds the file and reads it once, so later changes to it do not appear in an open window. Enter
 * in the find line, the button and F3 all lead to findNext, which keeps no position of its own but
 * goes on from the view's text cursor. The status line first holds the file's path or the message
 * that it is missing, and then the outcome of the latest search.
 */
#include "windows/shell/text_window.h"

#include "books/station.h"
#include "windows/shell/command_prompt.h"
#include "windows/shell/place.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace zop::windows::shell {

namespace {
// Goes through the folder's entries because the file system itself may tell letter case apart.
// Without a match the name comes back as given, so opening it fails and the constructor reports
// the file as missing.
QString inFolder(const QString& folder, const QString& name) {
    for (const QString& e : QDir(folder).entryList(QDir::Files))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(e);
    return QDir(folder).filePath(name);
}
} // namespace

TextWindow::TextWindow(books::Station& station, const QString& file, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("besedilo"));
    setWindowTitle(file);
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("vsebina"));
    text_->setReadOnly(true);
    // Has to follow setReadOnly, which sets these flags itself. Selecting by keyboard gives the
    // reader a cursor to move, and findNext starts from it.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setFont(monospace());
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    find_ = new QLineEdit;
    find_->setObjectName(QStringLiteral("isci"));
    find_->setPlaceholderText(QStringLiteral("besedilo, ki ga iščeš"));
    auto* label = new QLabel(QStringLiteral("&Najdi:"));
    label->setBuddy(find_);
    auto* next = new QPushButton(QStringLiteral("Naslednji (F3)"));
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("stanje"));

    QFile f(inFolder(station.dataFolder(), file));
    if (f.open(QIODevice::ReadOnly)) {
        text_->setPlainText(QString::fromUtf8(f.readAll()));
        status_->setText(QDir::toNativeSeparators(f.fileName()));
    } else {
        status_->setText(QStringLiteral("Datoteke %1 v podatkovni mapi ni.").arg(file));
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(label);
    bar->addWidget(find_, 1);
    bar->addWidget(next);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(bar);
    layout->addWidget(status_);
    connect(find_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    auto* toFind = new QShortcut(QKeySequence::Find, this);
    connect(toFind, &QShortcut::activated, this, [this] {
        find_->setFocus();
        find_->selectAll();
    });
    auto* again = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(again, &QShortcut::activated, this, [this] { findNext(); });
    setFocusProxy(text_);
    resize(820, 520);
}

bool TextWindow::findNext() {
    const QString what = find_->text();
    if (what.isEmpty()) return false;
    // A match is selected and the cursor moves to it, so the same call next time finds the
    // following one.
    bool found = text_->find(what);
    if (!found) {
        // Nothing further down: search once more from the top. With a single match in the file, a
        // second F3 comes back to that same match.
        QTextCursor start = text_->textCursor();
        start.movePosition(QTextCursor::Start);
        text_->setTextCursor(start);
        found = text_->find(what);
    }
    status_->setText(found ? QString() : QStringLiteral("»%1« ni najdeno.").arg(what));
    return found;
}

TextWindow* openTextFile(books::Station& station, const QString& file, QWidget* parent) {
    auto* w = new TextWindow(station, file);
    place(w, parent);
    return w;
}

} // namespace zop::windows::shell
