/*
 * Checks names for new definitions, looks up files, and reads and writes the comma lists and
 * Booleans kept as text. ExtractToken does the cutting for the lists: SplitByChar calls it until
 * the position runs out, and SplitNames decodes the tokens that come back. JoinNames and
 * SplitNames must go on sharing one set of coded characters, or the codes written would not turn
 * back.
 */
#include "tablestore/STHelpers.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"
#include "platform/text/PercentCode.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vantu::tablestore {

namespace {

// The refused character at I, with its pair when it is half of one; empty when the character
// may stand there.
QString refusedCharacter(const QString& Name, qsizetype I) {
    static const QString refused = QStringLiteral("\"'*/:<>?\\|,");
    const QChar c = Name[I];
    // Whole pairs are let through before the test for lone halves, which would otherwise refuse
    // both units of a valid character.
    if (c.isHighSurrogate() && I + 1 < Name.size() && Name[I + 1].isLowSurrogate())
        return {}; // a character of its own, which the model files keep
    if (c.isLowSurrogate() && I > 0 && Name[I - 1].isHighSurrogate())
        return {};
    if (c.isSurrogate())
        return QString(c);
    if (refused.contains(c) || c.category() == QChar::Other_Control)
        return QString(c);
    // A blank is refused at the ends alone: "My Stock" passes, " Stock" fails at 0.
    if (c.isSpace() && (I == 0 || I == Name.size() - 1))
        return QString(c);
    return {};
}

void inform(const QString& Text) {
    BeepMessageDlg(Text, mtInformation);
}

} // namespace

bool CheckDefinitionName(const QString& Name, bool ShowMessages) {
    if (Name.isEmpty())
        return false;
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const QString refused = refusedCharacter(Name, i);
        if (refused.isEmpty())
            continue;
        if (ShowMessages)
            inform(TranslateText(QStringLiteral("This character can not be included in the name")) +
                   refused);
        return false;
    }
    // The size counts UTF-16 units, so a character stored as a surrogate pair takes two of the 32.
    if (Name.size() > MaxDefinitionNameLength) {
        if (ShowMessages)
            inform(TranslateText(QStringLiteral("Maxi number of characters is reached")));
        return false;
    }
    return true;
}

bool FileExistsWarn(const QString& Path) {
    if (QFileInfo(Path).isFile())
        return true;
    inform(TranslateText(QStringLiteral("File not found :")) + QLatin1Char(' ') + Path);
    return false;
}

QStringList ListFiles(const QString& Folder, const QString& Mask) {
    // "*.*" takes names without a dot too, as it always did.
    const QString filter = Mask == QLatin1String("*.*") ? QStringLiteral("*") : Mask;
    QDir dir(fromStoredPath(Folder));
    // Without QDir::CaseSensitive the mask matches in any letter case; folders have to match it
    // too, as AllDirs is not asked for.
    return dir.entryList(QStringList{filter},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Unsorted);
}

QString NameWithoutExtension(const QString& Path) {
    const qsizetype slash =
        std::max(Path.lastIndexOf(QLatin1Char('/')), Path.lastIndexOf(QLatin1Char('\\')));
    QString name = Path.mid(slash + 1);
    // Tries the last four characters at most. In "Orders_Src.Ini", 14 long, the dot at 10 is the
    // last place tried; in "a.long" the search ends at 2, short of the dot at 1.
    for (qsizetype i = name.size() - 1; i >= 0 && i >= name.size() - 4; --i) {
        if (name[i] == QLatin1Char('.')) {
            name.truncate(i);
            break;
        }
    }
    return name;
}

QString ExtractToken(const QString& Text, const QString& Separator, std::int32_t& Position) {
    if (Position <= 0 || Position > Text.size())
        return {};
    const QString rest = Text.mid(Position - 1);
    QString searched = Separator;
    qsizetype found = -1;
    if (Separator.size() == 1) {
        found = rest.indexOf(Separator);
    } else {
        searched = QLatin1Char(' ') + Separator + QLatin1Char(' ');
        found = rest.toUpper().indexOf(searched.toUpper());
    }
    if (found < 0) {
        Position = -1;
        return rest;
    }
    // Position counts from 1, found from 0 within rest. For "x and y" with the separator AND,
    // starting at 1, found is 1 and the searched text 5 long, so Position becomes 7, the place of
    // y.
    Position += static_cast<std::int32_t>(found + searched.size());
    return rest.left(found);
}

void SplitByChar(const QString& Text, QChar Separator, QStringList& List) {
    const QString separator(Separator);
    std::int32_t position = 1;
    // The loop ends at -1, after a token with no separator behind it, or past the text, after a
    // closing separator. "a,b," goes through 1, 3 and 5, and 5 is beyond its four characters, so
    // no empty token follows b.
    while (position != -1 && position <= Text.size())
        List.append(ExtractToken(Text, separator, position));
}

void SplitByComma(const QString& Text, QStringList& List) {
    SplitByChar(Text, QLatin1Char(','), List);
}

QString JoinWithCommas(const QStringList& Strings) {
    // Each name followed by a comma, less the last comma: a last empty name leaves one.
    return Strings.join(QLatin1Char(','));
}

qsizetype IndexOfName(const QStringList& Names, const QString& Wanted) {
    const qsizetype exact = Names.indexOf(Wanted);
    if (exact >= 0)
        return exact;
    for (qsizetype i = 0; i < Names.size(); ++i)
        if (Names[i].compare(Wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {
// What a name of a list may hold that the list cannot carry as it stands.
constexpr QStringView kListCoded = u",\r\n";
} // namespace

QString JoinNames(const QStringList& Names) {
    QStringList escaped;
    escaped.reserve(Names.size());
    // Coding comes before joining, so that the only bare commas are the separators: "Weight, kg"
    // and "Qty" give "Weight%2C kg,Qty".
    for (const QString& name : Names)
        escaped << PercentCoded(name, kListCoded);
    return JoinWithCommas(escaped);
}

QStringList SplitNames(const QString& Text) {
    QStringList names;
    SplitByComma(Text, names);
    // Decoding waits until the text is split; done earlier, a decoded comma would cut its name in
    // two.
    for (QString& name : names)
        name = PercentDecoded(name, kListCoded);
    return names;
}

QString BoolToText(bool Flag) {
    return Flag ? QStringLiteral("True") : QStringLiteral("False");
}

bool TextIsTrue(const QString& Text) {
    return SameText(Text, QStringLiteral("TRUE"));
}

} // namespace vantu::tablestore
