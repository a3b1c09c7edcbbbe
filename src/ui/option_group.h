#pragma once
// An option group: round buttons of which one is chosen, bound to a number column (1, 2, ...).
// Choosing one writes its value at once, like a check box; the group is one stop in the tab order,
// and the arrow keys move within it. A stored value that no button has shows none chosen.
#include "ui/field.h"

#include <QWidget>
#include <vector>

class QRadioButton;

namespace zop::ui {

class OptionGroup : public QWidget, public Field {
public:
    struct Option {
        QString caption;
        int value;
    };
    OptionGroup(Binding binding, std::vector<Option> options, Qt::Orientation orientation = Qt::Vertical,
                QWidget* parent = nullptr);

    void load() override;
    bool commit() override;
    QRadioButton* button(int value) const; // nullptr when no button has that value
    int chosen() const;                    // 0 when none is chosen

private:
    int stored() const;
    void takeTabStop();

    std::vector<std::pair<QRadioButton*, int>> buttons_;
};

} // namespace zop::ui
