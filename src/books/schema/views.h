#pragma once
// The views of the program database and the web views of the code lists, made anew by the upgrades.
// A view across two files is kept as a definition in zop.dbc and made a temporary view by every
// connection; one over a single file is stored in that file.
#include "store/view_updates.h"

#include <QString>
#include <string_view>
#include <vector>

namespace zop::store {
class Connection;
struct ViewDef;
} // namespace zop::store

namespace zop::books::schema {

using store::Connection;

// The column of a copy view that carries its lines table's rowid, the line's identity.
inline constexpr const char* lineIdentity = "zop_vrstica";

// Makes (or replaces) the named view of the program database; an Error when it cannot be read.
void makeProgramView(Connection& c, std::string_view name);
std::vector<std::string_view> programViews(); // every one, in no particular order

// The web views of sifranti.dbc: WEBSGRUP, WEBAGRUP, B2BARTI and CENIKWEB. Outside programs read
// them, so numbers show their true values.
void makeWebView(Connection& c, std::string_view name);

// The copy views and what each writes back.
struct CopyView {
    std::string_view view;
    store::ViewUpdates updates;
};
std::vector<CopyView> copyViews();
void storeCopyViewUpdates(Connection& c);
// How a workspace opens the named copy view: its lines table, the line's identity and the columns
// written back.
store::ViewDef copyView(std::string_view name);

} // namespace zop::books::schema
