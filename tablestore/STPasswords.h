#pragma once

#include <QString>

// Connection passwords in the model files. A password is stored as "vntpw1:" followed by the
// base64 of a 12-byte nonce, the AES-256-GCM ciphertext of its UTF-8 bytes and the 16-byte tag,
// under a random key of this installation kept in a file of the data root that only its owner
// may read. Neither the password nor the key is ever logged.
namespace vantu::tablestore {

// The file of the installation's key.
QString PasswordKeyFile();

// The stored form of a password; the empty password stays empty. Makes the key on first use.
// Raises ETablestoreError when no key can be had: a password is never stored in the clear.
QString ProtectPassword(const QString& Password);
// The password of a stored value. A value without the prefix is a password files written
// earlier held in the clear, taken as it is. A protected value that no longer opens (the key
// lost or replaced, the text damaged) reads empty, so the login is asked again; that is
// logged. Never makes a key.
QString RevealPassword(const QString& Stored);
// Whether a value is in the stored form.
bool IsProtectedPassword(const QString& Stored);

// The same for the password items of a connection string (IsPasswordKey: "Password", "Pwd",
// "Jet OLEDB:Database Password"...): each value is replaced by the stored form in braces, and
// put back, in braces when it needs them. The value goes with its quotes or braces and with
// what ParseConnectionString drops after them up to the ";", so that each item reads back as
// the parser read it; the rest of the string stays as it is.
QString ProtectConnectionString(const QString& Text);
QString RevealConnectionString(const QString& Text);
// The connection string with the value of its password items left out, for what shows or
// copies a connection without its secret.
QString ConnectionStringWithoutPasswords(const QString& Text);

} // namespace vantu::tablestore
