/*
 * Rewrites names with characters beyond ASCII into pure ASCII names, so that formula lines can be
 * read by a lexer that knows only ASCII names, and maps results back. Apply walks the lines,
 * leaves comments and literals as they are, and records each replaced name and its span. Original,
 * OriginalText and OriginalOffset answer from the records of the latest Apply, so it has to run
 * first.
 */
#include "evaluator/EVNames.h"

namespace vantu::evaluator {

namespace {

// The characters the language's names are made of.
bool asciiNameStart(char32_t C) {
    // The tilde has to count as a name character, because AsciiName puts it around each code and
    // the result must remain one name.
    return (C >= U'A' && C <= U'Z') || (C >= U'a' && C <= U'z') || C == U'_' || C == U'!' ||
           C == U'#' || C == U'$' || C == U'%' || C == U'&' || C == U'@' || C == U'~';
}

bool asciiNamePart(char32_t C) {
    return asciiNameStart(C) || (C >= U'0' && C <= U'9');
}

bool nameStart(char32_t C) {
    return C < 0x80 ? asciiNameStart(C) : QChar::isLetter(C);
}

bool namePart(char32_t C) {
    // Marks may continue a name but not start one, so a letter followed by a combining accent
    // stays in one piece.
    return C < 0x80 ? asciiNamePart(C) : QChar::isLetterOrNumber(C) || QChar::isMark(C);
}

// The code point at I of Text, and its length in UTF-16 units.
char32_t codeAt(const QString& Text, qsizetype I, qsizetype& Units) {
    const QChar c = Text[I];
    if (c.isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) {
        Units = 2;
        return QChar::surrogateToUcs4(c, Text[I + 1]);
    }
    // A surrogate without its partner is returned alone as one unit; it is no letter, so Apply
    // copies it unchanged.
    Units = 1;
    return c.unicode();
}

} // namespace

QString TFormulaNames::AsciiName(const QString& Name) {
    QString ascii;
    ascii.reserve(Name.size());
    // Going through UCS-4 gives a surrogate pair a single code. "Größe" becomes "Gr~f6~~df~e".
    for (const char32_t c : Name.toUcs4()) {
        if (c < 0x80)
            ascii += QChar(char16_t(c));
        else
            ascii += QLatin1Char('~') + QString::number(uint(c), 16) + QLatin1Char('~');
    }
    return ascii;
}

// Known holds ASCII names in upper case: a name beyond ASCII that is not among them stays as
// written. With null, every such name outside comments and literals is replaced.
QStringList TFormulaNames::Apply(const QStringList& Lines, const QSet<QString>* Known) {
    m_spans.clear();
    m_names.clear();
    QStringList applied;
    applied.reserve(Lines.size());
    // the modes of the lexer that outlast a line: a block comment
    bool inBlock = false;
    int32_t lineStart = 0; // of the replaced text, lines followed by CR LF
    for (const QString& line : Lines) {
        QString out;
        out.reserve(line.size());
        qsizetype i = 0;
        const qsizetype n = line.size();
        while (i < n) {
            if (inBlock) {
                const qsizetype end = line.indexOf(QLatin1String("*/"), i);
                if (end < 0) {
                    out += QStringView(line).mid(i);
                    i = n;
                } else {
                    out += QStringView(line).mid(i, end + 2 - i);
                    i = end + 2;
                    inBlock = false;
                }
                continue;
            }
            const QChar c = line[i];
            if (c == u'/' && i + 1 < n && line[i + 1] == u'*') {
                out += QLatin1String("/*");
                i += 2;
                inBlock = true;
            } else if (c == u'/' && i + 1 < n && line[i + 1] == u'/') {
                out += QStringView(line).mid(i);
                i = n;
            } else if (c == u'\'') {
                // a literal ends at the quote that is not doubled, on its line; a quote left
                // open is a token of its own
                qsizetype end = i + 1;
                while (end < n && !(line[end] == u'\'' && !(end + 1 < n && line[end + 1] == u'\'')))
                    end += line[end] == u'\'' ? 2 : 1;
                if (end >= n) {
                    // Only the quote itself is copied, so the text after an open quote is scanned
                    // as code and its names are still replaced.
                    out += c;
                    ++i;
                } else {
                    out += QStringView(line).mid(i, end + 1 - i);
                    i = end + 1;
                }
            } else if (c >= u'0' && c <= u'9') {
                while (i < n && line[i] >= u'0' && line[i] <= u'9')
                    out += line[i++];
            } else {
                qsizetype units = 1;
                // codeAt also sets units, so a character outside names is copied whole even when
                // it is a surrogate pair.
                if (!nameStart(codeAt(line, i, units))) {
                    out += QStringView(line).mid(i, units);
                    i += units;
                    continue;
                }
                qsizetype end = i + units;
                bool beyond = codeAt(line, i, units) >= 0x80;
                while (end < n) {
                    const char32_t part = codeAt(line, end, units);
                    if (!namePart(part))
                        break;
                    beyond = beyond || part >= 0x80;
                    end += units;
                }
                const QString name = line.mid(i, end - i);
                const QString ascii = beyond ? AsciiName(name) : QString();
                if (!beyond || (Known && !Known->contains(ascii.toUpper()))) {
                    out += name;
                } else {
                    // The first spelling met is kept: "Né" and "né" share the key "N~E9~", and
                    // both map back to whichever came first.
                    m_names.insert(ascii.toUpper(), m_names.value(ascii.toUpper(), name));
                    // The position must be taken before the name is appended to out, as it marks
                    // the start of the name in the replaced text.
                    m_spans.push_back({lineStart + int32_t(out.size()), int32_t(ascii.size()),
                                       int32_t(name.size())});
                    out += ascii;
                }
                i = end;
            }
        }
        lineStart += int32_t(out.size()) + 2;
        applied << out;
    }
    return applied;
}

QString TFormulaNames::Original(const QString& Name) const {
    return m_names.value(Name.toUpper(), Name);
}

QString TFormulaNames::OriginalText(const QString& Text) const {
    QString text = Text;
    // The keys are in upper case while the text may hold the name in any case, hence the
    // case-insensitive replacement.
    for (auto it = m_names.constBegin(); it != m_names.constEnd(); ++it)
        text.replace(it.key(), it.value(), Qt::CaseInsensitive);
    return text;
}

int32_t TFormulaNames::OriginalOffset(int32_t Offset) const {
    if (Offset < 0)
        return Offset;
    int32_t shift = 0;
    // Apply adds spans in rising order, so the search can stop at the first one beyond Offset. For
    // "é+b", replaced by "~e9~+b", offset 5 passes a span of 4 that was 1 long and gives 5 - 3 =
    // 2; offset 2 lies inside the name and gives 0.
    for (const TSpan& span : m_spans) {
        if (Offset < span.At)
            break;
        if (Offset < span.At + span.Length)
            return span.At + shift; // inside a name: its start
        shift += span.OriginalLength - span.Length;
    }
    return Offset + shift;
}

} // namespace vantu::evaluator
