/*
 * Lets the user pick document numbers from a list and hands them to the `act` of a derived class.
 * The numbers travel through the mover as padded text and are turned back into integers by
 * `chosen`, so the padding and the parsing belong together. The dialog closes as accepted only
 * when `act` returns true.
 */
#include "ui/batch_picker.h"

#include "ui/icons.h"
#include "ui/mover.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zop::ui {

namespace {

// `picture` must not be null: an empty string means a button without an icon. Auto-default is off
// so that Enter elsewhere in the dialog does not press the button.
QPushButton* button(QWidget* parent, const char* picture, const QString& caption, const char* name) {
    auto* b = *picture ? new QPushButton(icon(QString::fromLatin1(picture)), caption, parent)
                       : new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

BatchPicker::BatchPicker(const QString& caption, const QString& name,
                         const std::vector<std::int64_t>& documents, const Action& action, QWidget* parent)
    : QDialog(parent)
    , mover_(new Mpmover(this)) {
    setWindowTitle(caption);
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    QStringList items;
    for (std::int64_t n : documents)
        items << QString::number(n).rightJustified(10);
    mover_->fill(items);
    // The numbers stand at the right edge of either list, in a column, units under units.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QListWidget* list : {&mover_->lstSource(), &mover_->lstSelected()})
        list->setFont(fixed);
    mover_->alignItems(Qt::AlignRight | Qt::AlignVCenter);

    QPushButton* go = button(this, action.picture, action.caption, action.name);
    QPushButton* cancel = button(this, *action.picture ? "cancel" : "", QStringLiteral("Prekini"), "prekini");
    connect(go, &QPushButton::clicked, this, &BatchPicker::runAction);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mover_);
    layout->addLayout(buttons);
}

std::vector<std::int64_t> BatchPicker::chosen() const {
    std::vector<std::int64_t> out;
    for (const QString& item : mover_->chosen())
        out.push_back(item.trimmed().toLongLong());
    // Sorted as numbers, whatever order the mover's list has.
    std::sort(out.begin(), out.end());
    return out;
}

void BatchPicker::runAction() {
    const std::vector<std::int64_t> numbers = chosen();
    if (numbers.empty()) return;
    if (act(numbers)) accept();
}

} // namespace zop::ui
