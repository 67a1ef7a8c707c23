#include "accesscontrol/ARPassword.h"

#include "platform/error/EVantuError.h"

#include <sodium.h>

namespace vantu::accesscontrol {

namespace {

TPasswordCost cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};

void initialise() {
    if (sodium_init() < 0)
        throw EVantuError("EPasswordError", "The password library cannot start");
}

} // namespace

TPasswordCost passwordCost() {
    return cost;
}

void setPasswordCost(TPasswordCost Cost) {
    cost = Cost;
}

bool IsPasswordDigest(const QString& Stored) {
    return Stored.startsWith(QLatin1String(DigestMarker));
}

QString PasswordDigest(const QString& Typed) {
    if (Typed.isEmpty())
        return QString();
    initialise();
    const QByteArray password = Typed.toUtf8();
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(digest, password.constData(), size_t(password.size()), cost.Passes,
                              cost.Memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw EVantuError("EPasswordError", "Not enough memory to protect the password");
    return QString::fromLatin1(digest);
}

bool PasswordMatches(const QString& Typed, const QString& Stored) {
    if (!IsPasswordDigest(Stored))
        return false;
    initialise();
    const QByteArray password = Typed.toUtf8();
    const QByteArray digest = Stored.toLatin1();
    return crypto_pwhash_str_verify(digest.constData(), password.constData(),
                                    size_t(password.size())) == 0;
}

} // namespace vantu::accesscontrol
