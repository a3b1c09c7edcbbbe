#pragma once
// Passwords are kept as Argon2id hashes of the upper-cased password, never in the clear.
#include <QString>

namespace zop {

inline constexpr int passwordHashWidth = 128; // the widest hash the library writes

QString hashPassword(const QString& password); // upper-cases first
bool verifyPassword(const QString& stored,
                    const QString& typed);  // upper-cases the typed one; "" is no password
bool isPasswordHash(const QString& stored); // false for a password still in the clear

} // namespace zop
