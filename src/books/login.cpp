/*
 * Lists the users for the login window and checks a typed password, opening the users table afresh
 * for each call and keeping no session state.
 */
#include "books/login.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/password.h"
#include "store/installation.h"
#include "store/table.h"

namespace zop::books::login {

namespace {

std::unique_ptr<store::Table> usersTable(Station& station) {
    return station.installation().open(station.connection(), station.dataFolder(), tables::upor);
}

} // namespace

std::vector<Listed> users(Station& station) {
    store::Select all;
    all.order = QStringLiteral("sif_up");
    std::vector<Listed> out;
    for (const store::Row& r : usersTable(station)->select(all))
        out.push_back({r[col::sif_up], r[col::naz_up]});
    return out;
}

// An unknown code and a wrong password both give nullopt, so the caller cannot tell them apart.
std::optional<User> check(Station& station, const QString& code, const QString& typed) {
    store::Select one;
    one.where(col::sif_up, store::Condition::Eq, code);
    one.limit = 1;
    std::vector<store::Row> rows = usersTable(station)->select(one);
    if (rows.empty()) return std::nullopt;
    const store::Row& r = rows.front();
    // Both sides are trimmed, so blanks around a password never count.
    if (!verifyPassword(r[col::ges_up].trimmed(), typed.trimmed())) return std::nullopt;
    return User{r[col::sif_up], r[col::naz_up], int(r[col::sto_up].toInt64())};
}

} // namespace zop::books::login
