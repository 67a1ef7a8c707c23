#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

#include <cstddef>

// The stored form of passwords: an Argon2id digest with a salt of its own, written as text that
// starts with "$argon2id$". A password is never kept as typed nor in a form it can be read back
// from. An empty stored value means that no password is set.
namespace vantu::accesscontrol {

inline constexpr char DigestMarker[] = "$argon2id$";

// The cost of every new digest: passes over the memory, and the memory in bytes.
struct TPasswordCost {
    unsigned long long Passes;
    std::size_t Memory;
};
// What the library uses: interactive logins, a fraction of a second each.
TPasswordCost passwordCost();
// For tests that make many digests; a digest keeps its own cost, so it verifies whatever the
// cost in use when it is checked.
void setPasswordCost(TPasswordCost Cost);

// True when Stored is a digest of this scheme.
bool IsPasswordDigest(const QString& Stored);
// The digest of a typed password; the empty value for an empty text.
QString PasswordDigest(const QString& Typed);
// True when the typed password verifies against the stored digest; an empty or foreign stored
// value matches nothing.
bool PasswordMatches(const QString& Typed, const QString& Stored);
// Whether the typed password verifies against any of the stored values. Each check costs what
// its digest was made with, so they run on the thread pool, a few at once (each takes the
// memory of its digest), and stop at the first match; the future ends with the answer.
QFuture<bool> MatchesAny(const QString& Typed, const QStringList& Stored);

} // namespace vantu::accesscontrol
