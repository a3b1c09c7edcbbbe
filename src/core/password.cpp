/*
 * Hashes and checks passwords with libsodium. hashPassword and verifyPassword both upper-case the
 * text and encode it as UTF-8 before use; the two must change together, or stored hashes stop
 * matching.
 */
#include "core/password.h"

#include "core/error.h"

#include <sodium.h>

namespace zop {
namespace {

void ready() {
    // Runs once, on the first call; sodium_init returns 1 when the library is already initialised,
    // so only a negative result is a failure.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw Error(ErrorCode::General, QStringLiteral("Knjižnice za gesla ni mogoče pripraviti"));
}

} // namespace

QString hashPassword(const QString& password) {
    ready();
    QByteArray plain = password.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error(ErrorCode::General, QStringLiteral("Za geslo ni dovolj pomnilnika"));
    sodium_memzero(plain.data(), size_t(plain.size()));
    // The text carries its own salt and cost limits, so verifyPassword needs nothing else and
    // later changes of the limits leave older hashes readable.
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& typed) {
    // Nothing stored, by whatever installation or upgrade, is no password: only an empty field matches.
    if (stored.isEmpty()) return typed.isEmpty();
    ready();
    // Stored text in another form matches nothing that is typed.
    if (!isPasswordHash(stored)) return false;
    QByteArray hash = stored.toLatin1(), plain = typed.toUpper().toUtf8();
    bool ok = crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
    sodium_memzero(plain.data(), size_t(plain.size()));
    return ok;
}

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$"));
}

} // namespace zop
