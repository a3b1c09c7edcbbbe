#pragma once
// The batch picker: documents in a two-list chooser, each number right-aligned in ten characters,
// an action button and "Prekini", no close box. The action takes the chosen numbers in number
// order, whatever the order of choosing; with none chosen it does nothing and the picker stays.
#include <QDialog>
#include <cstdint>
#include <vector>

namespace zop::ui {

class Mpmover;

class BatchPicker : public QDialog {
public:
    struct Action {
        QString caption;
        const char* name;         // the button's object name, for tests
        const char* picture = ""; // an icon's name, or none
    };
    BatchPicker(const QString& caption, const QString& name, const std::vector<std::int64_t>& documents,
                const Action& action, QWidget* parent = nullptr);

    Mpmover& mover() const { return *mover_; }
    std::vector<std::int64_t> chosen() const; // in number order
    void runAction();                         // what the action button does

protected:
    // The member's work with the chosen numbers; true closes the picker.
    virtual bool act(const std::vector<std::int64_t>& chosen) = 0;

private:
    Mpmover* mover_;
};

} // namespace zop::ui
