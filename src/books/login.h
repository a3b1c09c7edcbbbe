#pragma once
// Who may start a run: the users of the code lists in code order, and the check of a typed password
// against the stored hash (never against clear text).
#include "books/station.h"

#include <optional>
#include <vector>

namespace zop::books::login {

// A user as the login list shows one: no password in it.
struct Listed {
    QString code; // sif_up
    QString name; // naz_up
};

std::vector<Listed> users(Station& station);

// The user with `code`, when the typed password (trimmed) matches the stored hash; nothing otherwise.
std::optional<User> check(Station& station, const QString& code, const QString& typed);

} // namespace zop::books::login
