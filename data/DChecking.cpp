/*
 * Checks typed values, limits and names, and shapes free text into a usable name. The checks that
 * take a Message put a translated text there on failure and leave it untouched on success, so
 * showing it is up to the caller; CheckValidChars and CheckNameChars open a warning box
 * themselves. Character sets are indexed by Windows-1252 byte, so a character is tested for
 * membership of the code page before its byte is looked up. The rules for variable names work on
 * whole Unicode code points instead, which keeps a surrogate pair together as one character.
 */
#include "data/DChecking.h"

#include "common/zUtils.h"
#include "platform/text/Cp1252.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

#include <vector>

namespace vantu::data {

namespace {

// Both ends of a range are included. The bounds go through uint8_t because char may be signed, and
// the counter is an int so that a range ending at 255 would still end the loop.
TCharSet charsOf(std::initializer_list<std::pair<char, char>> Ranges) {
    TCharSet set;
    for (const auto& [from, to] : Ranges)
        for (int c = uint8_t(from); c <= uint8_t(to); ++c)
            set.set(size_t(c));
    return set;
}

// The Windows-1252 byte of a character the code page holds.
uint8_t byteOf(QChar Ch) {
    return uint8_t(toCp1252(QString(Ch)).at(0));
}

// Whether a set of code-page characters holds Ch: never a character outside the code page.
bool inSet(const TCharSet& Set, QChar Ch) {
    // The page test has to come first: byteOf stands for Ch only when the code page holds it.
    return fitsCp1252(QStringView(&Ch, 1)) && Set.test(byteOf(Ch));
}

// The order limits are compared in: the code page's byte order for the characters it holds,
// which every stored limit was compared in, then every other character, by its code.
std::vector<uint32_t> orderKey(const QString& Text) {
    std::vector<uint32_t> key;
    key.reserve(size_t(Text.size()));
    // The euro sign gives its byte 0x80, while U+0100, which the page lacks, gives 0x100 + 0x100 =
    // 0x200, above the highest byte 0xFF.
    for (const QChar c : Text)
        key.push_back(fitsCp1252(QStringView(&c, 1)) ? byteOf(c) : 0x100u + c.unicode());
    return key;
}

bool isLetter(QChar Ch) {
    return (Ch >= u'A' && Ch <= u'Z') || (Ch >= u'a' && Ch <= u'z');
}

QString limitMessage(const char* Text, const QString& Limit) {
    return TranslateText(QString::fromLatin1(Text)) + QLatin1Char(' ') + Limit;
}

void showWarning(const QString& Text) {
    messages().messageBox(Text, TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
}

} // namespace

// Built anew at each call, so it follows the decimal separator in force at that moment. A
// separator outside the code page has no bit in the set and is left out.
TCharSet numberCharSet() {
    TCharSet set = charsOf({{'-', '-'}, {'0', '9'}});
    const QChar separator = defaultFormatSettings().DecimalSeparator;
    if (fitsCp1252(QStringView(&separator, 1)))
        set.set(byteOf(separator));
    return set;
}

TCharSet letterCharSet() {
    return charsOf({{'A', 'Z'}, {'a', 'z'}});
}

TCharSet captionCharSet() {
    return charsOf({{' ', ' '}, {'-', '-'}, {'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}});
}

// The empty text passes, as the loop finds nothing to refuse.
bool IsAlphabetical(const QString& Text, QString& Message) {
    for (QChar ch : Text)
        if (!isLetter(ch)) {
            Message = TranslateText(QStringLiteral("Value is not alphabetic"));
            return false;
        }
    return true;
}

bool IsAlphanumerical(const QString& Text, QString& Message) {
    for (QChar ch : Text)
        if (ch.unicode() < 32) {
            Message = TranslateText(QStringLiteral("Value is not alphanumeric"));
            return false;
        }
    return true;
}

// The parsed number is dropped; callers that need it must convert the text again.
bool IsNumericValue(const QString& Text, QString& Message) {
    double value = 0;
    if (TryStrToFloat(Text, value))
        return true;
    Message = TranslateText(QStringLiteral("Value is not numeric"));
    return false;
}

// Length is counted in UTF-16 units, so a character outside the basic plane counts as two. Both
// limits are inclusive.
bool CheckLength(const QString& Text, QString& Message, bool CheckMax, bool CheckMin, int32_t Max,
                 int32_t Min) {
    bool ok = true;
    if (CheckMin && Text.size() < Min) {
        Message = limitMessage("Mimimum Length :", IntToStr(Min));
        ok = false;
    }
    // Not an else branch: with Min 5 and Max 3, a text of 4 fails both tests and this message
    // replaces the first.
    if (CheckMax && Text.size() > Max) {
        Message = limitMessage("Maximum Length :", IntToStr(Max));
        ok = false;
    }
    return ok;
}

// Vectors compare element by element and a prefix comes first, so "AB" lies below "ABC". Digits
// are compared as text: "10" is below a minimum of "9", because '1' (49) comes before '9' (57).
// Numbers belong in CheckNumberLimits.
bool CheckStringLimits(const QString& Text, QString& Message, bool CheckMax, bool CheckMin,
                       const QString& MaxValue, const QString& MinValue) {
    const std::vector<uint32_t> text = orderKey(Text);
    bool ok = true;
    if (CheckMin && text < orderKey(MinValue)) {
        Message = limitMessage("Minimum Value :", MinValue);
        ok = false;
    }
    if (CheckMax && text > orderKey(MaxValue)) {
        Message = limitMessage("Maximum Value :", MaxValue);
        ok = false;
    }
    return ok;
}

// The flags come as minimum then maximum, the reverse of CheckLength and CheckStringLimits, while
// the limits still come as maximum then minimum. Swapped arguments would compile without
// complaint. A value equal to a limit passes.
bool CheckNumberLimits(QString& Message, bool CheckMin, bool CheckMax, double Max, double Min,
                       double Value) {
    bool ok = true;
    if (CheckMin && Value < Min) {
        Message = limitMessage("Minimum Value :", FloatToStr(Min));
        ok = false;
    }
    if (CheckMax && Value > Max) {
        Message = limitMessage("Maximum Value :", FloatToStr(Max));
        ok = false;
    }
    return ok;
}

bool HasInvalidNameChar(const QString& Text) {
    // Built once, at the first call, and then shared.
    static const TCharSet invalid = [] {
        TCharSet set = charsOf(
            {{33, 35}, {38, 38}, {40, 47}, {58, 63}, {91, 91}, {93, 94}, {96, 96}, {123, 126}});
        for (int c : {163, 167, 176, 178})
            set.set(size_t(c));
        return set;
    }();
    // The code is used as the index without conversion: from 160 to 255 Windows-1252 and Unicode
    // agree, which covers the four characters above ASCII. The bound of 256 keeps the index inside
    // the set.
    for (QChar ch : Text)
        if (ch.unicode() < 256 && invalid.test(ch.unicode()))
            return true;
    return false;
}

bool IsAllSpaces(const QString& Text) {
    for (QChar ch : Text)
        if (ch != u' ')
            return false;
    return true;
}

// Gathers the refused characters before showing anything, so one warning names them together. Each
// is followed by a blank and repeats are kept: "a#1#" against the letters gives "# 1 # ".
bool CheckValidChars(const QString& Text, const TCharSet& Allowed) {
    QString invalid;
    for (QChar ch : Text)
        if (!inSet(Allowed, ch))
            invalid += ch + QLatin1Char(' ');
    if (invalid.isEmpty())
        return true;
    QString described;
    // The set is recognised by its content, not by its origin. A set equal to none of the three
    // leaves the description empty.
    if (Allowed == numberCharSet())
        described = QStringLiteral("['0'..'9']");
    else if (Allowed == letterCharSet())
        described = QString::fromUtf8("['a'..'z', 'A'..'Z', '_', '-', ' ', '\u00e7', '\u00e9', "
                                      "'\u00e8', '\u00e0', '&', '''']");
    else if (Allowed == captionCharSet())
        described = QString::fromUtf8("['a'..'z', 'A'..'Z', '0'..'9', '_', '-', ' ', '\\', '.', "
                                      "':', '\u00e7', '\u00e9', '\u00e8', '\u00e0', '&', ''']");
    // When blanks alone were refused, the list is nothing but blanks and would be invisible in the
    // message, so a word replaces it. The list is not empty here, so the empty case of IsAllSpaces
    // does not arise.
    if (IsAllSpaces(invalid))
        invalid = TranslateText(QStringLiteral("Space"));
    showWarning(TranslateText(QStringLiteral("Valid characters")) + QStringLiteral(" : ") +
                described + QStringLiteral("\r\n") +
                TranslateText(QStringLiteral("Invalid character")) + QStringLiteral(" : ") +
                invalid);
    return false;
}

// First narrows only the letter and digit rule; the five punctuation marks are accepted in any
// position.
bool IsNameChar(char32_t Ch, bool First) {
    if (Ch == U',' || Ch == U'-' || Ch == U'.' || Ch == U'@' || Ch == U'_')
        return true;
    if (First)
        return QChar::isLetter(Ch);
    return QChar::isLetterOrNumber(Ch) || QChar::isMark(Ch);
}

namespace {

// A character as a message names it: in words when it shows nothing, else between quotes.
QString charInWords(char32_t Ch) {
    switch (Ch) {
    case U' ':
        return TranslateText(QStringLiteral("Space"));
    case U'\t':
        return TranslateText(QStringLiteral("Tab"));
    case U'\r':
    case U'\n':
    case 0x2028:
    case 0x2029:
        return TranslateText(QStringLiteral("Line break"));
    case U'\\':
        return TranslateText(QStringLiteral("Backslash"));
    default:
        break;
    }
    // These would be invisible, or a mark would attach itself to the opening quote, so the code is
    // shown in at least four hexadecimal digits: a no-break space gives "U+00A0".
    const QChar::Category category = QChar::category(Ch);
    if (QChar::isSpace(Ch) || category == QChar::Other_Control || category == QChar::Other_Format ||
        category == QChar::Other_NotAssigned || category == QChar::Other_Surrogate ||
        category == QChar::Other_PrivateUse || QChar::isMark(Ch))
        return QStringLiteral("U+%1").arg(uint(Ch), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('\'') + QString::fromUcs4(&Ch, 1) + QLatin1Char('\'');
}

} // namespace

// An empty name passes without a warning.
bool CheckNameChars(const QString& Name) {
    QList<char32_t> refused;
    bool first = true;
    for (const char32_t ch : Name.toUcs4()) {
        if (!IsNameChar(ch, first) && !refused.contains(ch))
            refused << ch;
        // Cleared even when the first character was refused: in "$1" only "$" is reported, as "1"
        // is then in second place. MakeValidName differs here, since it judges by what it has kept
        // so far.
        first = false;
    }
    if (refused.isEmpty())
        return true;
    QStringList named;
    // Repeats are removed again by word, because different characters can share one: a carriage
    // return and a line feed both give "Line break".
    for (const char32_t ch : refused)
        if (const QString word = charInWords(ch); !named.contains(word))
            named << word;
    showWarning(TranslateText(QStringLiteral("Valid characters")) + QStringLiteral(" : ") +
                TranslateText(QStringLiteral("letters and digits of any script")) +
                QStringLiteral(", ',', '-', '.', '@', '_'\r\n") +
                TranslateText(QStringLiteral("Invalid character")) + QStringLiteral(" : ") +
                named.join(QStringLiteral(", ")));
    return false;
}

// "$12ab" becomes "ab": "$" is no name character, and "1" and "2" are refused while the name is
// still empty. In "a 1" the blank goes and the digit stays, giving "a1".
QString MakeValidName(const QString& Text) {
    QString name;
    for (const char32_t ch : Text.toUcs4()) {
        const bool first = name.isEmpty();
        // a name begins with neither "$" nor a digit: they are dropped until a letter comes
        if (IsNameChar(ch, first))
            name += QString::fromUcs4(&ch, 1);
    }
    return name.isEmpty() ? QStringLiteral("Field") : name;
}

} // namespace vantu::data
