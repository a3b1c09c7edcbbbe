#pragma once
// The login "Vnos Uporabnika": the users in code order, the chosen one's name, the password. Its only
// ways out are a right password, which logs the user in for the whole run, and the end of the run.
#include "books/login.h"
#include "store/row.h"

#include <QDialog>
#include <memory>

class QLineEdit;

namespace zop::ui {
class ListBox;
class TextBox;
} // namespace zop::ui

namespace zop::app {

class Login : public QDialog {
public:
    enum Outcome { LoggedIn = QDialog::Accepted, Cancelled = QDialog::Rejected, Refused = 2 };

    Login(books::Station& station, std::vector<books::login::Listed> users, QWidget* parent = nullptr);

    ui::ListBox& users() const { return *list_; }
    ui::TextBox& password() const { return *password_; }

private:
    void showName();
    void confirm();

    books::Station& station_;
    std::vector<books::login::Listed> users_;
    std::shared_ptr<store::Value> code_, typed_;
    ui::ListBox* list_;
    QLineEdit* nameBox_;
    ui::TextBox* password_;
};

} // namespace zop::app
