/*
 * Turns an edit mask into a list of positions and edits the characters typed into them. The free
 * functions read the mask string itself, counting characters from 1, to find the fields at its
 * end: the flag for saving literals and the blank character. SetEditMask uses them, then builds
 * one entry per literal or input slot, and the other methods work on that list with positions
 * counted from 0. Cursor arguments and results are indexes into the same list, which match the
 * text from EditText.
 */
#include "common/controls/MaskEditCore.h"

#include <algorithm>

namespace vantu {

namespace {

// Gives a null character outside the mask, so callers can look one or two places back from the
// start without a check.
QChar at(const QString& Mask, int Pos) {
    return Pos >= 1 && Pos <= Mask.size() ? Mask[Pos - 1] : QChar();
}

bool inOptionZone(const QString& Mask, int Pos) {
    return Mask.size() >= 4 && Pos > Mask.size() - 4;
}

} // namespace

// Returns 0 outside the mask, 1 for a literal, 2 for / and :, 3 for a directive, 4 for a required
// slot, 5 for an optional one, 6 for a field separator and 7 for the character after it. In
// "00;1;_" the kinds are 4, 4, 6, 7, 6, 7.
int MaskCharKind(const QString& Mask, int Pos) {
    if (Pos < 1 || Pos > Mask.size())
        return 0;
    // Tested first so that an escaped character, even a semicolon, is a literal. A backslash that
    // follows another does not escape what comes next.
    if (at(Mask, Pos - 1) == u'\\' && at(Mask, Pos - 2) != u'\\')
        return 1;
    const QChar ch = at(Mask, Pos);
    if (ch == u';' && inOptionZone(Mask, Pos))
        return 6;
    if (inOptionZone(Mask, Pos) && at(Mask, Pos - 1) == u';' && at(Mask, Pos - 2) != u'\\')
        return 7;
    switch (ch.unicode()) {
    case u'!':
    case u'<':
    case u'>':
    case u'\\':
        return 3;
    case u'#':
    case u'9':
    case u'a':
    case u'c':
    case u'l':
        return 5;
    case u'/':
    case u':':
        return 2;
    case u'0':
    case u'A':
    case u'C':
    case u'L':
        return 4;
    default:
        return 1;
    }
}

// Scans back from the end and keeps the leftmost of at most two separators: for "00;1;_" it meets
// 5, then 3, and returns 3. Being counted from 1, the result is also the 0-based index of the
// character after the separator.
int MaskFieldSeparatorPos(const QString& Mask) {
    const int length = static_cast<int>(Mask.size());
    if (length < 4)
        return -1;
    int found = -1;
    int count = 0;
    for (int pos = length; pos >= length - 4 && count < 2; --pos) {
        if (MaskCharKind(Mask, pos) == 6) {
            found = pos;
            ++count;
        }
    }
    return found;
}

// Keeps a "0" flag and writes "1" otherwise: "00;0;_" with blank "*" becomes "00;0;*".
QString MaskSetBlank(const QString& Mask, const QString& Blank) {
    const int sep = MaskFieldSeparatorPos(Mask);
    if (sep < 0)
        return Mask + QStringLiteral(";1;") + Blank;
    if (sep == Mask.size())
        return Mask + QStringLiteral("1;") + Blank;
    return Mask.left(sep) +
           (at(Mask, sep + 1) == u'0' ? QStringLiteral("0;") : QStringLiteral("1;")) + Blank;
}

QString MaskSetLiteralFlag(const QString& Mask, const QString& Blank, bool Flag) {
    const QString flag = Flag ? QStringLiteral("1;") : QStringLiteral("0;");
    const int sep = MaskFieldSeparatorPos(Mask);
    if (sep < 0)
        return Mask + u';' + flag + Blank;
    return Mask.left(sep) + flag + Blank;
}

QString PadTo40(const QString& Text) {
    return Text.size() >= 40 ? Text : Text + QString(40 - Text.size(), u' ');
}

QChar MaskBlank(const QString& Mask) {
    const int sep = MaskFieldSeparatorPos(Mask);
    if (sep < 0)
        return u'_';
    // The search starts just past the first separator, so it finds the second: in "00;1;*" that is
    // index 4, and the blank is at 5.
    const int blankSep = static_cast<int>(Mask.indexOf(u';', sep));
    return blankSep >= 0 && blankSep + 1 < Mask.size() ? Mask[blankSep + 1] : QChar(u'_');
}

bool MaskSavesLiterals(const QString& Mask) {
    const int sep = MaskFieldSeparatorPos(Mask);
    return sep < 0 || at(Mask, sep + 1) != u'0';
}

// Rebuilding the list drops what was typed, so a caller that wants to keep the value must read it
// first, as TMaskEdit does.
void TMaskEditCore::SetEditMask(const QString& Mask) {
    m_mask = Mask;
    m_blank = MaskBlank(Mask);
    m_saveLiterals = MaskSavesLiterals(Mask);
    const int sep = MaskFieldSeparatorPos(Mask);
    const QString chars = sep < 0 ? Mask : Mask.left(sep - 1);
    m_positions.clear();
    TCase mode = TCase::None;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const QChar ch = chars[i];
        switch (ch.unicode()) {
        case u'\\':
            if (++i < chars.size())
                m_positions.push_back({chars[i], {}, TCase::None, {}});
            break;
        case u'>':
            mode = TCase::Upper;
            break;
        case u'<':
            // "<>" ends case conversion. Its second character is consumed here, or it would be
            // read as the start of upper case.
            if (i + 1 < chars.size() && chars[i + 1] == u'>') {
                mode = TCase::None;
                ++i;
            } else {
                mode = TCase::Lower;
            }
            break;
        case u'!':
            break;
        case u'0':
        case u'9':
        case u'#':
        case u'L':
        case u'l':
        case u'A':
        case u'a':
        case u'C':
        case u'c':
            // The slot keeps the case mode in force at this point; later directives do not change
            // it.
            m_positions.push_back({{}, ch, mode, {}});
            break;
        default:
            m_positions.push_back({ch, {}, TCase::None, {}});
        }
    }
}

// Required and optional letters accept the same characters; they differ only in IsComplete.
bool TMaskEditCore::Accepts(QChar Kind, QChar Ch) {
    switch (Kind.unicode()) {
    case u'0':
    case u'9':
        return Ch.isDigit();
    case u'#':
        return Ch.isDigit() || Ch == u'+' || Ch == u'-';
    case u'L':
    case u'l':
        return Ch.isLetter();
    case u'A':
    case u'a':
        return Ch.isLetterOrNumber();
    default:
        return Ch.isPrint();
    }
}

QString TMaskEditCore::EditText() const {
    QString text;
    for (const TPos& p : m_positions)
        text += !p.Literal.isNull() ? p.Literal : !p.Typed.isNull() ? p.Typed : m_blank;
    return text;
}

// An empty slot gives a space, which keeps later characters in place for SetValue. With "00/00"
// holding 1, nothing, 2, 3, the value is "1 /23" with literals and "1 23" without.
QString TMaskEditCore::Value() const {
    QString value;
    for (const TPos& p : m_positions) {
        if (!p.Literal.isNull()) {
            if (m_saveLiterals)
                value += p.Literal;
        } else {
            value += p.Typed.isNull() ? QChar(u' ') : p.Typed;
        }
    }
    return value;
}

void TMaskEditCore::Clear() {
    for (TPos& p : m_positions)
        p.Typed = QChar();
}

void TMaskEditCore::SetValue(const QString& Value) {
    Clear();
    qsizetype next = 0;
    for (TPos& p : m_positions) {
        if (next >= Value.size())
            break;
        if (!p.Literal.isNull()) {
            // A value with literals carries them at their places; one without goes on.
            if (m_saveLiterals && Value[next] == p.Literal)
                ++next;
            continue;
        }
        // A slot uses up one character even when it refuses it, and a space leaves it empty.
        // Characters beyond the last slot are ignored.
        const QChar ch = Value[next++];
        if (ch != u' ' && Accepts(p.Kind, ch))
            p.Typed = p.Case == TCase::Upper   ? ch.toUpper()
                      : p.Case == TCase::Lower ? ch.toLower()
                                               : ch;
    }
}

bool TMaskEditCore::IsComplete() const {
    for (const TPos& p : m_positions) {
        const bool required = p.Kind == u'0' || p.Kind == u'L' || p.Kind == u'A' || p.Kind == u'C';
        if (p.Literal.isNull() && required && p.Typed.isNull())
            return false;
    }
    return true;
}

// Returns the number of positions when no slot follows, so callers must check the result before
// indexing.
int TMaskEditCore::NextInput(int Cursor) const {
    int i = std::max(Cursor, 0);
    while (i < static_cast<int>(m_positions.size()) && !m_positions[i].Literal.isNull())
        ++i;
    return i;
}

// Returns the next cursor, or -1 with nothing changed if the character is refused. In "00/00",
// typing a digit at 1 fills that slot and returns 3, past the slash.
int TMaskEditCore::Type(int Cursor, QChar Ch) {
    const int i = NextInput(Cursor);
    if (i >= static_cast<int>(m_positions.size()) || !Accepts(m_positions[i].Kind, Ch))
        return -1;
    TPos& p = m_positions[i];
    p.Typed = p.Case == TCase::Upper ? Ch.toUpper() : p.Case == TCase::Lower ? Ch.toLower() : Ch;
    return NextInput(i + 1);
}

// Empties the nearest slot to the left without shifting the others: in "00/00", from cursor 3 it
// skips the slash, clears slot 1 and returns 1. With no slot there, nothing is cleared and the
// first slot is returned.
int TMaskEditCore::Backspace(int Cursor) {
    int i = std::min(Cursor, static_cast<int>(m_positions.size())) - 1;
    while (i >= 0 && !m_positions[i].Literal.isNull())
        --i;
    if (i < 0)
        return NextInput(0);
    m_positions[i].Typed = QChar();
    return i;
}

void TMaskEditCore::Delete(int Cursor) {
    const int i = NextInput(Cursor);
    if (i < static_cast<int>(m_positions.size()))
        m_positions[i].Typed = QChar();
}

// To is exclusive, and both ends are clamped to the list. Literals in the range still show, since
// EditText looks at them first.
void TMaskEditCore::Erase(int From, int To) {
    for (int i = std::max(From, 0); i < std::min(To, static_cast<int>(m_positions.size())); ++i)
        m_positions[i].Typed = QChar();
}

} // namespace vantu
