/*
 * Asks for a record number with a spinner and two buttons. The dialog moves no cursor itself: its
 * accepted or rejected result says whether the number is wanted, and recordNumber() hands it over.
 */
#include "ui/goto_dialog.h"

#include "ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zop::ui {

GotoDialog::GotoDialog(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("mpgoto"));
    setWindowTitle(QStringLiteral("Skoči na"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* picture = new QLabel;
    picture->setPixmap(icon(QStringLiteral("find")).pixmap(32, 32));
    auto* caption = new QLabel(QStringLiteral("Skoči na zapis št."));
    number_ = new QSpinBox;
    number_->setObjectName(QStringLiteral("recno"));
    number_->setRange(1, 999999999); // ten digits would pass the spinner's own limit
    number_->setValue(1);
    caption->setBuddy(number_);
    auto* jump = new QPushButton(QStringLiteral("&Skoči"));
    auto* cancel = new QPushButton(QStringLiteral("&Prekini"));
    jump->setDefault(true);
    connect(jump, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* entry = new QHBoxLayout;
    entry->addWidget(picture);
    entry->addWidget(caption);
    entry->addWidget(number_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(jump);
    buttons->addWidget(cancel);
    // The labels, spinner and buttons were made without a parent; they get the dialog as theirs
    // when their layouts join this one, and are deleted with it.
    auto* all = new QVBoxLayout(this);
    all->addLayout(entry);
    all->addLayout(buttons);
    // The preset 1 is selected so that the first digit typed replaces it: typing 25 gives 25, not
    // 251.
    number_->selectAll();
}

std::int64_t GotoDialog::recordNumber() const {
    return number_->value();
}

} // namespace zop::ui
