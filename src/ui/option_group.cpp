#include "ui/option_group.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace zop::ui {

OptionGroup::OptionGroup(Binding binding, std::vector<Option> options, Qt::Orientation orientation,
                         QWidget* parent)
    : QWidget(parent)
    , Field(this, std::move(binding)) {
    QBoxLayout* layout = orientation == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    // A group of its own, so that none need be chosen (a stored 0) and the buttons stay exclusive.
    auto* group = new QButtonGroup(this);
    for (const Option& o : options) {
        auto* b = new QRadioButton(o.caption, this);
        b->setObjectName(QStringLiteral("%1_%2").arg(binding_.name()).arg(o.value));
        group->addButton(b, o.value);
        layout->addWidget(b);
        buttons_.emplace_back(b, o.value);
    }
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on) return;
        takeTabStop();
        if (binding_.available() && chosen() != stored()) leave();
    });
    takeTabStop();
}

QRadioButton* OptionGroup::button(int value) const {
    for (auto [b, v] : buttons_)
        if (v == value) return b;
    return nullptr;
}

int OptionGroup::chosen() const {
    for (auto [b, v] : buttons_)
        if (b->isChecked()) return v;
    return 0;
}

int OptionGroup::stored() const {
    store::Value v = binding_.get();
    return std::holds_alternative<Decimal>(v) ? int(std::get<Decimal>(v).toInt64()) : 0;
}

void OptionGroup::load() {
    if (buttons_.empty()) return;
    int value = stored();
    // An exclusive group cannot show none chosen, so it stops being one while it is set.
    QButtonGroup* group = buttons_.front().first->group();
    group->setExclusive(false);
    for (auto [b, v] : buttons_) {
        QSignalBlocker quiet(b);
        b->setChecked(v == value);
    }
    group->setExclusive(true);
    takeTabStop();
}

bool OptionGroup::commit() {
    if (int v = chosen()) binding_.set(Decimal(v));
    return true;
}

// Only the chosen button (or the first) is a tab stop; the arrow keys reach the others.
void OptionGroup::takeTabStop() {
    int value = chosen();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto [b, v] = buttons_[i];
        bool stop = value ? v == value : i == 0;
        b->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

} // namespace zop::ui
