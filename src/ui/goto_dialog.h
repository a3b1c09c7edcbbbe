#pragma once
// "Skoči na": moves the calling window to a record by its number.
#include <QDialog>

class QSpinBox;

namespace zop::ui {

class GotoDialog : public QDialog {
public:
    explicit GotoDialog(QWidget* parent = nullptr);
    std::int64_t recordNumber() const;

private:
    QSpinBox* number_;
};

} // namespace zop::ui
