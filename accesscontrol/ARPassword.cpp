/*
 * Makes and verifies password digests with libsodium, and searches a list of them on Qt's global
 * thread pool. A digest is text that carries its own salt and cost, so verifying needs nothing but
 * that text and the typed password. The cost of new digests is a plain variable without a lock:
 * set it before other threads make digests.
 */
#include "accesscontrol/ARPassword.h"

#include "platform/error/EVantuError.h"

#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

namespace vantu::accesscontrol {

namespace {

TPasswordCost cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};

// Checks at once at most: each holds the memory of its digest.
constexpr int MaxParallelChecks = 4;

void initialise() {
    // sodium_init may be called again and from several threads; it returns 1 when already done, so
    // only a negative result is a failure.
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
    // The algorithm is named explicitly because the digest must start with DigestMarker, or
    // IsPasswordDigest would not recognise it.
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

QFuture<bool> MatchesAny(const QString& Typed, const QStringList& Stored) {
    struct Checks {
        QString typed;
        QStringList stored;
        std::atomic<qsizetype> next{0};
        std::atomic<bool> found{false};
        std::atomic<int> running{0};
        std::mutex lock;
        std::exception_ptr error;
        QPromise<bool> promise;
    };
    auto checks = std::make_shared<Checks>();
    checks->typed = Typed;
    checks->stored = Stored;
    checks->promise.start();
    QFuture<bool> answer = checks->promise.future();
    // Ten stored values on eight cores give min(10, 4) = 4 workers, two values give 2, and an
    // empty list gives 0, which is answered at once below.
    const int workers = int(std::min<qsizetype>(
        Stored.size(), std::max(1, std::min(MaxParallelChecks, QThread::idealThreadCount()))));
    if (workers == 0) {
        checks->promise.addResult(false);
        checks->promise.finish();
        return answer;
    }
    // Set before any worker starts: one that ended early would otherwise count down from 0 and
    // finish the promise too soon.
    checks->running = workers;
    for (int i = 0; i < workers; ++i) {
        QThreadPool::globalInstance()->start([checks] {
            try {
                // The atomic increment hands each index to one worker only.
                for (qsizetype k = checks->next++; !checks->found && k < checks->stored.size();
                     k = checks->next++)
                    if (PasswordMatches(checks->typed, checks->stored.at(k)))
                        checks->found = true;
            } catch (...) {
                const std::lock_guard<std::mutex> held(checks->lock);
                if (!checks->error)
                    checks->error = std::current_exception();
                checks->found = true; // the others stop too
            }
            // The worker that brings the count to 0 gives the answer, so the promise is finished
            // once and error is read when nobody writes it. An error takes precedence over a
            // match.
            if (--checks->running > 0)
                return;
            if (checks->error)
                checks->promise.setException(checks->error);
            else
                checks->promise.addResult(checks->found.load());
            checks->promise.finish();
        });
    }
    return answer;
}

} // namespace vantu::accesscontrol
