#pragma once

#include <QString>

#include <utility>
#include <vector>

// Connection strings of the OLE DB and ODBC kind: "key=value" items joined by ";". A value may
// be braced ("{...}", a "}" inside doubled) or quoted ('...' or "...", the quote inside
// doubled), which lets it hold ";", "=" and blanks.
namespace vantu::tablestore {

using TConnectionItem = std::pair<QString, QString>;
using TConnectionItems = std::vector<TConnectionItem>;

// The items in order, keys and unquoted values trimmed; an item without "=" has an empty value,
// empty items are skipped. Never fails: what cannot be read goes to the value it stands in.
TConnectionItems ParseConnectionString(const QString& Text);

// An item of ParseConnectionString with the span its value stands in: from after "=" and the
// blanks that follow it up to the item's ";" (or the end of the text). The span holds the
// braces or quotes, and what the parser drops after them, so that writing another value in its
// place leaves nothing of the old one behind.
struct TConnectionItemSpan {
    TConnectionItem Item;
    qsizetype ValueStart = 0;
    qsizetype ValueEnd = 0;
};
std::vector<TConnectionItemSpan> ConnectionItemSpans(const QString& Text);

// The value of the first item of that key, keys compared without regard to case.
QString ConnectionValue(const TConnectionItems& Items, const QString& Key);
bool HasConnectionKey(const TConnectionItems& Items, const QString& Key);
// Sets the first item of that key, or appends one.
void SetConnectionValue(TConnectionItems& Items, const QString& Key, const QString& Value);
void RemoveConnectionKey(TConnectionItems& Items, const QString& Key);

// The items joined again. A value holding ";", "{", "}", "=", a quote or blanks at either end
// is braced, so that no value can add an item of its own (a ";" in a password).
QString ComposeConnectionString(const TConnectionItems& Items);
// One value as ComposeConnectionString writes it.
QString ConnectionValueText(const QString& Value);

// Whether an item of that key holds a password: its key ends in "Password" or "Pwd", in any
// letter case ("PWD", "Jet OLEDB:Database Password").
bool IsPasswordKey(const QString& Key);

// The text with the values of every password item left out, for lines that may be shown or
// logged.
QString WithoutPasswords(const QString& Text);
// Whether the text, read as a connection string, has an item of a password key: a value that
// may be a whole connection string (a parameter line's, a place's) is then shown without them.
bool HoldsPasswordItem(const QString& Text);

// An edited connection string with the password items of the one it was edited from (Stored)
// kept: only a typed value replaces a password, under either word for it ("Pwd", "Password").
// A password item the edit left empty takes the stored value, and a stored one the edit left
// out is added at its end; the rest of the edit stays as it is written.
QString WithStoredPasswords(const QString& Edited, const QString& Stored);

} // namespace vantu::tablestore
