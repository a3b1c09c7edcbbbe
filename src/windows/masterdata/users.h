#pragma once
// The users who may log in: code, name, level and a password kept only as its hash. The window
// never shows a stored password; a password field left empty keeps the one stored.
#include "ui/code_list.h"

#include <memory>

namespace zop::ui {
class TextBox;
}

namespace zop::windows::masterdata {

class Siupor : public ui::CodeListWindow {
public:
    explicit Siupor(books::Station& station);
    ui::TextBox& passwordBox() const { return *password_; }
    void refresh() override;

protected:
    void new_() override;
    void uredi() override;
    void fillNew(store::Row& row) override;

private:
    std::shared_ptr<QString> typed_; // what was typed since the edit began; never the stored hash
    ui::TextBox* password_ = nullptr;
};

} // namespace zop::windows::masterdata
