#pragma once
// The about box "Vizitka": the program's title and the version of the running program.
#include <QDialog>

class QLineEdit;

namespace zop::windows::shell {

class Zopvizi : public QDialog {
public:
    explicit Zopvizi(QWidget* parent = nullptr);
    QLineEdit* version() const { return version_; }

private:
    QLineEdit* version_;
};

// The running program's version: the application's, as the start-up sets it, else the build's.
QString programVersion();

// Opens the box, never modal, on top of everything and centred.
Zopvizi* openAbout(QWidget* parent = nullptr);

} // namespace zop::windows::shell
