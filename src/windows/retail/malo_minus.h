#pragma once
// "Vnos Uporabnika" at the till: a return of goods needs the password of a level-3 user, asked
// anew for every negative quantity.
#include "books/login.h"
#include "store/row.h"

#include <QDialog>
#include <memory>

namespace zop::ui {
class ListBox;
class TextBox;
} // namespace zop::ui

namespace zop::windows::retail {

class MaloMinus : public QDialog {
public:
    MaloMinus(books::Station& station, QWidget* parent = nullptr);
    // Opens the window and answers whether the return was granted.
    static bool grants(books::Station& station, QWidget* parent);
    bool granted() const { return granted_; }

private:
    void showName();
    void confirm();

    books::Station& station_;
    std::vector<books::login::Listed> users_;
    std::shared_ptr<store::Value> code_, typed_;
    ui::ListBox* list_;
    QWidget* name_;
    bool granted_ = false;
};

} // namespace zop::windows::retail
