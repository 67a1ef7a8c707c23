/*
 * Reads connection strings into key/value items, edits those items and writes them back so that
 * their values read the same again. The scan in ConnectionItemSpans is the one reader: the parser,
 * the password filters and the merge of stored passwords get their items from it. Writing goes
 * through ConnectionValueText, which braces what the scan would otherwise split or trim. The merge
 * works on text offsets instead of recomposing, so the rest of an edited string keeps its
 * spelling.
 */
#include "tablestore/STConnectString.h"

#include <QStringList>

#include <algorithm>

namespace vantu::tablestore {

namespace {

bool needsBraces(const QString& Value) {
    // Has to come first: front() and back() may not be called on an empty string.
    if (Value.isEmpty())
        return false;
    if (Value.front().isSpace() || Value.back().isSpace())
        return true;
    for (const QChar c : Value)
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
            c == QLatin1Char('=') || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return true;
    return false;
}

// The secret a password key names: "Pwd" and "Password" are two words for one, so a new value
// typed under either replaces the one stored under the other.
QString secretOf(const QString& Key) {
    // Only the ending is unified: "Pwd" and "Password" both give "password", while "Jet
    // OLEDB:Database Password" keeps its prefix and so stays a separate secret.
    QString key = Key.trimmed().toLower();
    if (key.endsWith(QLatin1String("pwd")))
        key = key.chopped(3) + QLatin1String("password");
    return key;
}

} // namespace

bool IsPasswordKey(const QString& Key) {
    const QString key = Key.trimmed();
    return key.endsWith(QLatin1String("Password"), Qt::CaseInsensitive) ||
           key.endsWith(QLatin1String("Pwd"), Qt::CaseInsensitive);
}

std::vector<TConnectionItemSpan> ConnectionItemSpans(const QString& Text) {
    std::vector<TConnectionItemSpan> spans;
    const qsizetype n = Text.size();
    qsizetype at = 0;
    while (at < n) {
        // the key runs to "=" or to the end of the item
        qsizetype end = at;
        while (end < n && Text[end] != QLatin1Char('=') && Text[end] != QLatin1Char(';'))
            ++end;
        const QString key = Text.mid(at, end - at).trimmed();
        at = end;
        QString value;
        qsizetype valueStart = at;
        if (at < n && Text[at] == QLatin1Char('=')) {
            ++at;
            // Skipped before the start is noted, so that the span begins at the value itself and a
            // brace or quote after blanks is still recognised.
            while (at < n && Text[at].isSpace())
                ++at;
            valueStart = at;
            const QChar open = at < n ? Text[at] : QChar();
            if (open == QLatin1Char('{') || open == QLatin1Char('\'') || open == QLatin1Char('"')) {
                const QChar close = open == QLatin1Char('{') ? QLatin1Char('}') : open;
                ++at;
                while (at < n) {
                    if (Text[at] == close) {
                        // A doubled closing mark stands for one: "{a}}b}" reads as "a}b", the last
                        // "}" closing it. Without a closing mark the value runs to the end of the
                        // text.
                        if (at + 1 < n && Text[at + 1] == close) {
                            value += close;
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    value += Text[at++];
                }
                // anything between the closing mark and the next ";" is dropped
                while (at < n && Text[at] != QLatin1Char(';'))
                    ++at;
            } else {
                qsizetype stop = at;
                while (stop < n && Text[stop] != QLatin1Char(';'))
                    ++stop;
                value = Text.mid(at, stop - at).trimmed();
                at = stop;
            }
        }
        const qsizetype valueEnd = at;
        // valueEnd was taken before this step, so the ";" stays outside the span and survives a
        // replacement of the value.
        if (at < n && Text[at] == QLatin1Char(';'))
            ++at;
        if (!key.isEmpty() || !value.isEmpty())
            spans.push_back({{key, value}, valueStart, valueEnd});
    }
    return spans;
}

TConnectionItems ParseConnectionString(const QString& Text) {
    TConnectionItems items;
    for (TConnectionItemSpan& span : ConnectionItemSpans(Text))
        items.push_back(std::move(span.Item));
    return items;
}

QString ConnectionValue(const TConnectionItems& Items, const QString& Key) {
    for (const TConnectionItem& item : Items)
        if (item.first.compare(Key, Qt::CaseInsensitive) == 0)
            return item.second;
    return {};
}

bool HasConnectionKey(const TConnectionItems& Items, const QString& Key) {
    for (const TConnectionItem& item : Items)
        if (item.first.compare(Key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Later items of the same key keep their values; since ConnectionValue also stops at the first
// match, the new value is the one read back.
void SetConnectionValue(TConnectionItems& Items, const QString& Key, const QString& Value) {
    for (TConnectionItem& item : Items)
        if (item.first.compare(Key, Qt::CaseInsensitive) == 0) {
            item.second = Value;
            return;
        }
    Items.emplace_back(Key, Value);
}

void RemoveConnectionKey(TConnectionItems& Items, const QString& Key) {
    std::erase_if(Items, [&](const TConnectionItem& item) {
        return item.first.compare(Key, Qt::CaseInsensitive) == 0;
    });
}

QString ComposeConnectionString(const TConnectionItems& Items) {
    QStringList parts;
    for (const TConnectionItem& item : Items) {
        // a key may not carry the marks either: they would end it early
        QString key = item.first;
        key.remove(QLatin1Char(';')).remove(QLatin1Char('='));
        parts << key + QLatin1Char('=') + ConnectionValueText(item.second);
    }
    return parts.join(QLatin1Char(';'));
}

QString ConnectionValueText(const QString& Value) {
    if (!needsBraces(Value))
        return Value;
    // Only "}" is doubled, since the scan looks for no other mark inside braces: "a;b}c" becomes
    // "{a;b}}c}".
    return QLatin1Char('{') + QString(Value).replace(QLatin1String("}"), QLatin1String("}}")) +
           QLatin1Char('}');
}

// The text is parsed and recomposed, so its spelling may change while the password keys stay:
// "Server=a; Pwd='x;y'" gives "Server=a;Pwd=".
QString WithoutPasswords(const QString& Text) {
    TConnectionItems items = ParseConnectionString(Text);
    for (TConnectionItem& item : items)
        if (IsPasswordKey(item.first))
            item.second.clear();
    return ComposeConnectionString(items);
}

bool HoldsPasswordItem(const QString& Text) {
    const TConnectionItems items = ParseConnectionString(Text);
    return std::any_of(items.begin(), items.end(),
                       [](const TConnectionItem& Item) { return IsPasswordKey(Item.first); });
}

QString WithStoredPasswords(const QString& Edited, const QString& Stored) {
    // a stored password by the secret its key names
    std::vector<std::pair<QString, TConnectionItem>> stored;
    const auto storedOf = [&](const QString& Secret) {
        return std::find_if(stored.begin(), stored.end(),
                            [&](const auto& Item) { return Item.first == Secret; });
    };
    // The first non-empty value for a secret wins, so the list holds at most one item per secret.
    for (const TConnectionItem& item : ParseConnectionString(Stored))
        if (IsPasswordKey(item.first) && !item.second.isEmpty() &&
            storedOf(secretOf(item.first)) == stored.end())
            stored.emplace_back(secretOf(item.first), item);
    if (stored.empty())
        return Edited;
    const std::vector<TConnectionItemSpan> spans = ConnectionItemSpans(Edited);
    // the secrets the edit names: a typed value stands, an empty one is filled once
    QStringList named;
    std::vector<std::pair<const TConnectionItemSpan*, QString>> fills;
    for (const TConnectionItemSpan& span : spans) {
        if (!IsPasswordKey(span.Item.first))
            continue;
        const QString secret = secretOf(span.Item.first);
        const auto kept = storedOf(secret);
        if (kept == stored.end() || named.contains(secret))
            continue;
        // Looks through the whole edit, not just this item: in "Pwd=;Password=x" the typed "x"
        // counts for the empty "Pwd" too, and nothing is filled.
        const bool typed = std::any_of(spans.begin(), spans.end(), [&](const auto& Other) {
            return IsPasswordKey(Other.Item.first) && secretOf(Other.Item.first) == secret &&
                   !Other.Item.second.isEmpty();
        });
        // Noted even when nothing is filled, so that the last loop does not append the stored
        // password beside a typed one.
        named << secret;
        if (!typed)
            fills.emplace_back(&span, kept->second.second);
    }
    QString out = Edited;
    // Back to front, because the spans hold offsets into Edited: a value put in further ahead
    // would shift the spans behind it.
    for (auto fill = fills.rbegin(); fill != fills.rend(); ++fill) {
        const TConnectionItemSpan& span = *fill->first;
        // "Pwd" alone has no "=" to put the value behind
        qsizetype before = span.ValueStart;
        // ValueStart lies behind the blanks after "=", so in "Pwd= " the "=" is found by stepping
        // back over them. For "Pwd;" the character before is "d", and a stored "x" makes it
        // "Pwd=x;".
        while (before > 0 && out[before - 1].isSpace())
            --before;
        const bool equals = before > 0 && out[before - 1] == QLatin1Char('=');
        out.replace(span.ValueStart, span.ValueEnd - span.ValueStart,
                    (equals ? QString() : QStringLiteral("=")) + ConnectionValueText(fill->second));
    }
    for (const auto& [secret, item] : stored) {
        if (named.contains(secret))
            continue;
        // An empty edit gets no leading ";", and one that already ends in ";" gets no second:
        // "Server=a" becomes "Server=a;Pwd=x".
        const QString text = out.trimmed();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
            out = text + QLatin1Char(';');
        out += ComposeConnectionString({item});
    }
    return out;
}

} // namespace vantu::tablestore
