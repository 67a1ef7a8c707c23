/*
 * Stores database passwords encrypted with a key file of the installation, and changes the
 * passwords inside connection strings between their plain and stored forms. A stored password is a
 * prefix followed by the Base64 text of nonce, AES-256-GCM ciphertext and tag. Protecting makes
 * the key file when it is missing or damaged and throws when it cannot seal; revealing only reads
 * the key, and on failure logs and gives empty text. The connection string functions share one
 * walk over the password items and differ in what they put in their place.
 */
#include "tablestore/STPasswords.h"

#include "common/zErrorMg.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STErrors.h"
#include "tablestore/STModelFiles.h"

#include <QByteArray>
#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantu::tablestore {

namespace {

const QString kUnit = QStringLiteral("STPasswords");
// This mark alone tells a stored password from a plain one. With another prefix, passwords already
// stored would be taken for plain text and handed on as they stand.
const QString kPrefix = QStringLiteral("vntpw1:");
// The key length of AES-256, and the exact size a key file must have.
constexpr int kKeySize = 32;
// GCM's default nonce length, so the cipher needs no call to set it. Values already stored are cut
// by this size and the tag's.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// The key, wiped when it goes.
class TKey {
public:
    TKey() = default;
    ~TKey() { OPENSSL_cleanse(m_bytes.data(), m_bytes.size()); }
    // Not copyable, so that no second copy of the key outlives the wiping.
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    unsigned char* data() { return m_bytes.data(); }
    const unsigned char* data() const { return m_bytes.data(); }

private:
    std::array<unsigned char, kKeySize> m_bytes{};
};

// Callers pass paths and outcomes, not the key or a password, as the text ends up in the error
// log.
void logKey(const QString& Method, const QString& Info) {
    LogError(kUnit, QStringLiteral("None"), Method, Info, nullptr, Continuable);
}

// Missing means that no file has the name. Damaged is every other failure, such as a symbolic
// link, a wrong size or a short read; the two lead makeKey to different ways of placing a new key.
enum class TKeyRead { Read, Missing, Damaged };

// Reads the key file; a file others may read is closed to them first.
TKeyRead readKey(const QByteArray& Path, TKey& Key) {
    // O_NOFOLLOW refuses a symbolic link in the key's place; O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    const int fd = ::open(Path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? TKeyRead::Missing : TKeyRead::Damaged;
    TKeyRead result = TKeyRead::Damaged;
    struct stat info {};
    // Asked of the open descriptor, so the answer is about the very file that is read, even if the
    // name changes hands.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == kKeySize) {
        // 077 covers the rights of group and others: mode 0640 leaves 040 and is narrowed, 0600
        // leaves 0.
        if ((info.st_mode & 077) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
            logKey(QStringLiteral("readKey"),
                   QStringLiteral("The key file was open to others; now to its owner only : ") +
                       QFile::decodeName(Path));
        ssize_t got = 0;
        // A read may bring fewer bytes than asked for, so it is repeated until 32 are there; an
        // end or an error before that leaves Damaged.
        while (got < kKeySize) {
            const ssize_t n = ::read(fd, Key.data() + got, static_cast<size_t>(kKeySize - got));
            if (n <= 0)
                break;
            got += n;
        }
        if (got == kKeySize)
            result = TKeyRead::Read;
    }
    ::close(fd);
    return result;
}

// Writes a fresh key under a temporary name, owner-only from the start, then puts it in place:
// beside a file that is not there (so two processes making one at once agree on the first),
// or over a damaged one.
bool makeKey(const QByteArray& Path, bool Replace, TKey& Key) {
    if (RAND_bytes(Key.data(), kKeySize) != 1)
        return false;
    // In the key's own folder, because rename and link work only within one file system. The call
    // below writes the final name into this array.
    QByteArray temporary = Path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return false;
    // The bytes are forced to disk before the file gets its real name, so a crash should not leave
    // an empty key under it.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
              ::write(fd, Key.data(), kKeySize) == kKeySize && ::fsync(fd) == 0;
    // The close stands first, so that it happens even when a step before it failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && Replace) {
        ok = ::rename(temporary.constData(), Path.constData()) == 0;
    } else if (ok) {
        // Unlike rename, link fails when the name is taken, so a key made by another process
        // meanwhile is not overwritten.
        ok = ::link(temporary.constData(), Path.constData()) == 0;
        if (!ok && errno == EEXIST) {
            ::unlink(temporary.constData());
            // The other process was first: its key replaces the fresh one in Key, and both go on
            // with the same key.
            return readKey(Path, Key) == TKeyRead::Read;
        }
    }
    ::unlink(temporary.constData());
    // After link the file lives on under its real name; after rename the temporary name is already
    // gone.
    return ok;
}

// The installation's key; with Create, made when missing or damaged.
bool installationKey(bool Create, TKey& Key) {
    const QByteArray path = QFile::encodeName(PasswordKeyFile());
    switch (readKey(path, Key)) {
    case TKeyRead::Read:
        return true;
    case TKeyRead::Missing:
        // A key made now could not open anything stored before, so a caller that only reads gets
        // none.
        if (!Create)
            return false;
        if (makeKey(path, false, Key))
            return true;
        logKey(QStringLiteral("installationKey"),
               QStringLiteral("The key file cannot be created : ") + PasswordKeyFile());
        return false;
    case TKeyRead::Damaged:
        if (!Create)
            return false;
        // What it held opens nothing any more; a fresh key lets passwords be stored again.
        if (makeKey(path, true, Key)) {
            logKey(QStringLiteral("installationKey"),
                   QStringLiteral("The damaged key file was replaced : ") + PasswordKeyFile());
            return true;
        }
        logKey(QStringLiteral("installationKey"),
               QStringLiteral("The damaged key file cannot be replaced : ") + PasswordKeyFile());
        return false;
    }
    return false;
}

using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Gives nonce, ciphertext and tag in one array, the layout open cuts apart: 10 bytes of text make
// 12 + 10 + 16 = 38. The nonce is drawn anew each time, as GCM must not use one twice under a key;
// the same password therefore gives a different result on each call.
std::optional<QByteArray> seal(const TKey& Key, const QByteArray& Plain) {
    std::array<unsigned char, kNonceSize> nonce{};
    if (RAND_bytes(nonce.data(), kNonceSize) != 1)
        return std::nullopt;
    TCipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::vector<unsigned char> out(static_cast<std::size_t>(Plain.size()) + 16);
    int length = 0;
    int tail = 0;
    std::array<unsigned char, kTagSize> tag{};
    // The calls stop at the first failure, and their order matters: the tag exists only after the
    // final step.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &length,
                          reinterpret_cast<const unsigned char*>(Plain.constData()),
                          static_cast<int>(Plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + length, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        return std::nullopt;
    QByteArray sealed(reinterpret_cast<const char*>(nonce.data()), kNonceSize);
    sealed.append(reinterpret_cast<const char*>(out.data()), length + tail);
    sealed.append(reinterpret_cast<const char*>(tag.data()), kTagSize);
    OPENSSL_cleanse(out.data(), out.size());
    return sealed;
}

std::optional<QByteArray> open(const TKey& Key, const QByteArray& Sealed) {
    // Shorter than nonce and tag together (28 bytes) cannot have come from seal, and would make
    // the length below negative.
    if (Sealed.size() < kNonceSize + kTagSize)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(Sealed.constData());
    const int cipherLength = static_cast<int>(Sealed.size()) - kNonceSize - kTagSize;
    std::array<unsigned char, kTagSize> tag{};
    std::copy(bytes + kNonceSize + cipherLength, bytes + Sealed.size(), tag.begin());
    TCipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::vector<unsigned char> out(static_cast<std::size_t>(cipherLength) + 16);
    int length = 0;
    int tail = 0;
    // The nonce is the first 12 bytes. The tag must be set before the final step, which compares
    // it and fails for another key or a changed byte; what was decrypted until then is unproven,
    // so it is wiped and not returned.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Key.data(), bytes) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &length, bytes + kNonceSize, cipherLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out.data() + length, &tail) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    QByteArray plain(reinterpret_cast<const char*>(out.data()), length + tail);
    OPENSSL_cleanse(out.data(), out.size());
    return plain;
}

// ---- Connection strings ----

// Text with the value of every password item replaced by what Change makes of it, braces,
// quotes and what the parser drops after them included; an item Change gives nothing for stays
// as it is written.
template <class F> QString withPasswordItems(const QString& Text, F Change) {
    QString out = Text;
    const std::vector<TConnectionItemSpan> spans = ConnectionItemSpans(Text);
    // From last to first: a replacement of another length moves only what follows it, so the
    // positions still to come, which were taken from Text, stay right.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        if (!IsPasswordKey(span->Item.first))
            continue;
        if (const std::optional<QString> value = Change(span->Item.second))
            out.replace(span->ValueStart, span->ValueEnd - span->ValueStart, *value);
    }
    return out;
}

} // namespace

QString PasswordKeyFile() {
    return ModelApplicationDir() + QStringLiteral("Vantu.key");
}

bool IsProtectedPassword(const QString& Stored) {
    return Stored.startsWith(kPrefix);
}

QString ProtectPassword(const QString& Password) {
    // An empty password stays empty and needs no key.
    if (Password.isEmpty())
        return {};
    TKey key;
    if (!installationKey(true, key))
        throw ETablestoreError("No key to store the password with");
    QByteArray plain = Password.toUtf8();
    const std::optional<QByteArray> sealed = seal(key, plain);
    // Wiped before the result is looked at, so that a failed sealing leaves no readable copy here
    // either.
    OPENSSL_cleanse(plain.data(), static_cast<std::size_t>(plain.size()));
    if (!sealed)
        throw ETablestoreError("The password cannot be sealed");
    // 38 sealed bytes give 52 characters of Base64, 59 with the prefix.
    return kPrefix + QString::fromLatin1(sealed->toBase64());
}

QString RevealPassword(const QString& Stored) {
    // A password without the prefix is plain text and comes back unchanged, so callers need not
    // know which form they hold.
    if (!IsProtectedPassword(Stored))
        return Stored;
    // Strict decoding: by default Qt would skip characters that are not Base64, and the damage
    // would show only later as a wrong key.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        Stored.mid(kPrefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    TKey key;
    if (!decoded) {
        logKey(QStringLiteral("RevealPassword"),
               QStringLiteral("A stored password is damaged; it reads empty"));
        return {};
    }
    if (!installationKey(false, key)) {
        logKey(QStringLiteral("RevealPassword"),
               QStringLiteral("No key opens a stored password; it reads empty : ") +
                   PasswordKeyFile());
        return {};
    }
    std::optional<QByteArray> plain = open(key, *decoded);
    if (!plain) {
        logKey(QStringLiteral("RevealPassword"),
               QStringLiteral("A stored password does not open with this installation's key; it "
                              "reads empty"));
        return {};
    }
    const QString password = QString::fromUtf8(*plain);
    OPENSSL_cleanse(plain->data(), static_cast<std::size_t>(plain->size()));
    return password;
}

// Values already stored are passed over, so protecting a string twice does no more than once. The
// exception of ProtectPassword passes through to the caller.
QString ProtectConnectionString(const QString& Text) {
    return withPasswordItems(Text, [](const QString& Value) -> std::optional<QString> {
        if (Value.isEmpty() || IsProtectedPassword(Value))
            return std::nullopt;
        // Base64 may end in "=", so the value goes in braces; it holds no "}" itself that would
        // need doubling.
        return QLatin1Char('{') + ProtectPassword(Value) + QLatin1Char('}');
    });
}

QString ConnectionStringWithoutPasswords(const QString& Text) {
    return withPasswordItems(Text, [](const QString& Value) -> std::optional<QString> {
        if (Value.isEmpty())
            return std::nullopt;
        // An empty text, not nullopt: the item keeps its key and loses its value, while nullopt
        // would leave the password standing.
        return QString();
    });
}

QString RevealConnectionString(const QString& Text) {
    return withPasswordItems(Text, [](const QString& Value) -> std::optional<QString> {
        if (!IsProtectedPassword(Value))
            return std::nullopt;
        // A password may hold characters that mean something in a connection string, so it goes
        // back through ConnectionValueText. One that cannot be opened arrives here empty, with
        // only the log telling why.
        return ConnectionValueText(RevealPassword(Value));
    });
}

} // namespace vantu::tablestore
