#pragma once
// The fourteen document types of the counter table `stev`, each numbered from its row.
#include <array>
#include <string_view>

namespace zop::store {
class Connection;
}

namespace zop::books::schema {

inline constexpr std::array<std::string_view, 14> documentTypes = {"PREV", "NARO", "KONS", "NALO", "SERV",
                                                                   "DOBA", "RACU", "PRED", "DOBR", "ZAKL",
                                                                   "REVE", "INVE", "MALO", "PREJ"};

// Appends a row at 0 for every type that has none; the first document of that type gets number 1.
// Returns how many it added.
int addMissingCounters(store::Connection& c);

} // namespace zop::books::schema
