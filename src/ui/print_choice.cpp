/*
 * Shows a modal window with one round button for each caption, numbered from 1, and returns the
 * number picked. run() blocks until the window closes and then reads the choice.
 */
#include "ui/print_choice.h"

#include "ui/binding.h"
#include "ui/option_group.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zop::ui {

PrintChoice::PrintChoice(const std::vector<QString>& captions, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("izbira"));
    setWindowTitle(QStringLiteral("Izbira"));
    // CustomizeWindowHint drops the default title bar buttons, which leaves the title alone.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    std::vector<OptionGroup::Option> options;
    for (size_t i = 0; i < captions.size(); ++i)
        options.push_back({captions[i], int(i + 1)});
    // The bound value starts at 1, so load() marks the first option.
    options_ = new OptionGroup(Binding::number(std::make_shared<store::Value>(Decimal(1)), 1, 0),
                               std::move(options));
    options_->load();
    auto* ok = new QPushButton(QStringLiteral("V redu"));
    ok->setObjectName(QStringLiteral("v_redu"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options_);
    layout->addLayout(buttons);
}

PrintChoice::~PrintChoice() = default;

int PrintChoice::chosen() const {
    // At least 1 even when the group has nothing chosen.
    return std::max(options_->chosen(), 1);
}

int PrintChoice::run() {
    // With no captions there is no first button to focus.
    if (QRadioButton* first = options_->button(1)) first->setFocus();
    exec();
    return chosen();
}

} // namespace zop::ui
