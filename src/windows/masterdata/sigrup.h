#pragma once
// The main article groups: a group's web discount goes into its articles with the group's own row.
#include "ui/code_list.h"

namespace zop::windows::masterdata {

class Sigrup : public ui::CodeListWindow {
public:
    explicit Sigrup(books::Station& station);

protected:
    store::SaveResult write() override;

private:
    store::Cursor* articles_;
};

} // namespace zop::windows::masterdata
