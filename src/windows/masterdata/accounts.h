#pragma once
// The chart of accounts: each account tied to a synthetic account of the general ledger, whose list
// is read from the ledger's database. Without that database the chart opens, says so and can be
// read; a synthetic account is then typed.
#include "ui/code_list.h"

#include <memory>

class QLabel;

namespace zop::books {
struct Hit;
}

namespace zop::ui {
class ListBox;
class Lookup;
} // namespace zop::ui

namespace zop::windows::masterdata {

class Sikopl : public ui::CodeListWindow {
public:
    explicit Sikopl(books::Station& station);

    ui::Lookup& accountBox() const { return *account_; }
    ui::ListBox& syntheticList() const { return *synthetic_; }
    // What the window says is missing, empty when the ledger's list was read.
    QString missing() const;
    void refresh() override;

protected:
    void new_() override;
    bool save() override;

private:
    void syntheticAccounts();
    bool findOrAdd(const books::Hit& hit);
    bool required(const store::Row& account);

    std::shared_ptr<store::Value> nekaj_;
    ui::Lookup* account_ = nullptr;
    ui::ListBox* synthetic_ = nullptr;
    QLabel* missing_ = nullptr;
};

} // namespace zop::windows::masterdata
