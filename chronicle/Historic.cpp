/*
 * Turns print records into lines of a report file and keeps the settings that govern this as a
 * component stream. A caller loads or sets a definition, sets the values of the current label, has
 * FillFields compute Fields in the order of Header, then calls WriteRecord, with true for the
 * first record of a session. The record is composed as text, cut into lines, measured against the
 * limit, and then written, held back, or written to a fresh file after the full one is renamed.
 * The encoding found in the file, kept in m_encoding, steers both measuring and writing.
 */
#include "chronicle/Historic.h"

#include "common/zErrorMg.h"
#include "data/zDatTime.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>

namespace vantu::chronicle {

namespace {

// Pairs the name a field has in Header with the name shown in the report. Fields listed here take
// their value from the object itself; the rest are looked up among the "name=value" lines of the
// label.
struct TFixedName {
    const char* Internal;
    const char* Display;
};
constexpr std::array<TFixedName, 9> FixedNames{{{"@LabelName", "DOCUMENT"},
                                                {"@Port", "PORT"},
                                                {"@Printername", "PRINTER NAME"},
                                                {"@LabelFormatName", "FORMAT NAME"},
                                                {"@LabelFormatSize", "FORMAT SIZE"},
                                                {"@Date", "DATE"},
                                                {"@Time", "TIME"},
                                                {"@Quantity", "QUANTITY"},
                                                {"@Operator", "OPERATOR"}}};

// The position of a name in each of these five lists is the number of its enumerator: toStream
// indexes them by value and identOf casts the index back. A new enumerator needs its name at the
// same position, and a changed spelling makes stored definitions unreadable.
const QStringList LimitTypeNames{"BySize", "ByDays", "ByMaxSize", "ByDatetime"};
const QStringList LimitOptionNames{"loNewFileOnLimit", "loStopWriteOnLimit"};
const QStringList StorageNames{"Init", "Cumul"};
const QStringList SeparatorNames{"No", "Tabulation", "Other"};
const QStringList DisplayTypeNames{"Tabulary", "Formulary", "Fixed"};

// Being [[noreturn]], it lets identOf call it on a bad name and then use the index without a
// further test.
[[noreturn]] void streamError(const QString& Text) {
    throw EVantuError("EReadError", Text.toStdString());
}

// E must be the enumeration whose order the list follows, for instance "ByDays" is found at 1 and
// becomes TLimitType 1. The comparison is case-sensitive, and an unknown name raises EReadError.
template <class E> E identOf(filer::TReader& Reader, const QStringList& Names) {
    const QString ident = Reader.ReadIdent();
    const qsizetype index = Names.indexOf(ident);
    if (index < 0)
        streamError(QStringLiteral("Invalid property value %1").arg(ident));
    return E(index);
}

// Wide must match the way toStream wrote the list: true for Header and Fields, false for Lengths.
QStringList readList(filer::TReader& Reader, bool Wide) {
    QStringList items;
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        items << (Wide ? Reader.ReadWideString() : Reader.ReadString());
    Reader.ReadListEnd();
    return items;
}

// Each text cut at every line feed followed by a carriage return: each piece before a pair is
// a line, and so is a rest after the last pair, so that no part of a value is lost.
QStringList cutAtLineBreaks(const QStringList& Texts) {
    // The pair is LF then CR, the reverse of the CR LF that encoded puts after each line, so an
    // ordinary CR LF inside a value is not cut here.
    const QString pair = QStringLiteral("\n\r");
    QStringList lines;
    for (const QString& text : Texts) {
        // "a\n\rb" gives "a" and "b"; "a\n\r" gives only "a", as the empty rest is dropped;
        // "a\n\r\n\rb" keeps the empty line in the middle. An empty text still gives one empty
        // line, since its piece has index 0.
        const QStringList pieces = text.split(pair);
        for (qsizetype i = 0; i < pieces.size(); ++i)
            if (i + 1 < pieces.size() || i == 0 || !pieces[i].isEmpty())
                lines << pieces[i];
    }
    return lines;
}

} // namespace

// An empty Clock falls back to Now. Record dates, record times and the limits all read this one
// clock, so a supplied clock governs them together. Both dates start at the present moment and
// keep that value if a loaded stream doesn't mention them.
THistoric::THistoric(TClock Clock) : m_clock(Clock ? std::move(Clock) : TClock(&Now)) {
    Limit.LimitDatetime = m_clock();
    StartDate = m_clock();
}

// A name outside the table comes back unchanged, which is how label variables keep their own names
// in the report.
QString THistoric::InternalToDisplay(const QString& Name) {
    for (const auto& fixed : FixedNames)
        if (Name == QLatin1String(fixed.Internal))
            return QLatin1String(fixed.Display);
    return Name;
}

// The match is exact, letter case included: "PORT" becomes "@Port", while "Port" stays as it is
// and counts as a label variable.
QString THistoric::DisplayToInternal(const QString& Name) {
    for (const auto& fixed : FixedNames)
        if (Name == QLatin1String(fixed.Display))
            return QLatin1String(fixed.Internal);
    return Name;
}

// Expects the internal form: "@Port" gives false, but the display text "PORT" gives true. Header
// holds internal names after SetHeader, so composeRecord can test its entries directly.
bool THistoric::IsVariable(const QString& Name) {
    for (const auto& fixed : FixedNames)
        if (Name == QLatin1String(fixed.Internal))
            return false;
    return true;
}

// Fields is not touched, so it must be refilled with FillFields before the next record; the two
// lists are matched by position.
void THistoric::SetHeader(const QStringList& Names) {
    Header.clear();
    for (const QString& name : Names)
        Header << DisplayToInternal(name);
}

// The fixed names are tested before the label's own lines, so a line such as "@Port=X" in Values
// can't replace the Port member.
QString THistoric::fieldValue(const QString& Name, const QStringList& Values) const {
    if (Name == QLatin1String("@LabelName"))
        return LabelName;
    if (Name == QLatin1String("@Port"))
        return Port;
    if (Name == QLatin1String("@Printername"))
        return Printername;
    if (Name == QLatin1String("@LabelFormatName"))
        return LabelFormat.Name;
    if (Name == QLatin1String("@LabelFormatSize"))
        return LabelFormat.Size;
    if (Name == QLatin1String("@Quantity"))
        return QString::number(Quantity);
    if (Name == QLatin1String("@Operator"))
        return Operator;
    // The format text is first split into its parts, and the language for the date is derived from
    // the format as well, not from a setting of this object.
    if (Name == QLatin1String("@Date")) {
        QStringList parts;
        SplitFormatParts(DateFormat, parts);
        return DecryptDate(parts, LanguageOfFormat(DateFormat), now());
    }
    if (Name == QLatin1String("@Time")) {
        QStringList parts;
        SplitFormatParts(TimeFormat, parts);
        return FormatTimeParts(parts, now());
    }
    for (const QString& line : Values) {
        // Only the first equals sign separates, so "Lot=A=B" gives "A=B" for "Lot". Lines without
        // one are skipped, letter case is ignored, and the first matching line wins.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    // An unknown field yields an empty text rather than an error, so the columns after it keep
    // their places.
    return {};
}

// Adds exactly one entry per Header name, which keeps Fields[i] the value of Header[i].
void THistoric::FillFields(const QStringList& Values) {
    Fields.clear();
    for (const QString& name : Header)
        Fields << fieldValue(name, Values);
}

// Serves both the header line and the records, so names and values get the same widths, separators
// and delimiters.
QString THistoric::composeLine(const QStringList& Values) const {
    QString line;
    if (DisplayFormat.DisplayType == Fixed) {
        // Each value needs its own width, so too short a Lengths list is refused before anything
        // is composed; surplus widths are ignored.
        if (Lengths.size() < Values.size())
            throw EVantuError("EListError", "List index out of bounds");
        for (qsizetype i = 0; i < Values.size(); ++i) {
            bool ok = false;
            const int width = Lengths[i].trimmed().toInt(&ok);
            if (!ok)
                throw EVantuError("EConvertError",
                                  QStringLiteral("'%1' is not a valid integer value")
                                      .arg(Lengths[i])
                                      .toStdString());
            // Values are cut as well as padded: with width 5, "AB" gets three spaces and "ABCDEFG"
            // becomes "ABCDE". A negative width counts as 0 and drops the value. No separator or
            // delimiter is used in this layout.
            line += Values[i].left(std::max(width, 0)).leftJustified(std::max(width, 0), u' ');
        }
        return line;
    }
    const QString delimiter = DisplayFormat.Delimited ? DisplayFormat.Delimitator : QString();
    for (qsizetype i = 0; i < Values.size(); ++i) {
        // With the default layout the values A and B give "A";"B", quotes included. The separator
        // stands between values only, never after the last, and delimiters inside a value are not
        // doubled.
        line += delimiter + Values[i] + delimiter;
        if (i + 1 < Values.size()) {
            if (DisplayFormat.SeparatorType == Tabulation)
                line += QLatin1Char('\t');
            else if (DisplayFormat.SeparatorType == Other)
                line += DisplayFormat.Separator;
        }
    }
    return line;
}

QStringList THistoric::composeHeader() const {
    QStringList names;
    for (const QString& name : Header)
        names << InternalToDisplay(name);
    return {composeLine(names)};
}

// Works on Fields as FillFields left them. Tabulary and Fixed give a single text; Formulary gives
// one text per field.
QStringList THistoric::composeRecord(bool FirstOfSession) const {
    if (DisplayFormat.DisplayType != Formulary)
        return {composeLine(Fields)};
    // The first record of a session names every field; the later ones only what varies.
    QStringList lines;
    for (qsizetype i = 0; i < Header.size(); ++i) {
        if (!FirstOfSession && !IsVariable(Header[i]))
            continue;
        // The later records reach this point only with label variables, whose display name is the
        // name itself, so no conversion is needed for them.
        const QString name = FirstOfSession ? InternalToDisplay(Header[i]) : Header[i];
        lines << name + QStringLiteral("= ") + Fields.value(i);
    }
    return lines;
}

// Each line gets CR LF here, the last one too, so the next append starts on a new line. sizeWith
// relies on this result being exactly what write sends to the file.
QByteArray THistoric::encoded(const QStringList& Lines, TReportEncoding Encoding) {
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    if (Encoding == TReportEncoding::Ansi)
        return toCp1252(text);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    // Low byte first: the euro sign, U+20AC, becomes AC 20. Characters beyond 16 bits are already
    // two units in a QString and pass through in order. No mark is added, since these bytes also
    // go to the middle of a file.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Empties an existing file. m_encoding must be set before the call, because it decides whether the
// byte-order mark is written.
void THistoric::startFile() {
    QFile file(Filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVantuError("EFCreateError",
                          QStringLiteral("Cannot create file \"%1\"").arg(Filename).toStdString());
    if (m_encoding == TReportEncoding::Utf16LE)
        file.write("\xFF\xFE", 2);
}

bool THistoric::mustWiden(const QStringList& Lines) const {
    return m_encoding == TReportEncoding::Ansi && !fitsCp1252(Lines.join(QString()));
}

// Does nothing for a UTF-16 report or for lines that fit the code page; otherwise the whole file
// is rewritten with a mark.
void THistoric::widenFor(const QStringList& Lines) {
    if (!mustWiden(Lines))
        return;
    QFile existing(Filename);
    const QString before =
        existing.open(QIODevice::ReadOnly) ? fromCp1252(existing.readAll()) : QString();
    existing.close();
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : before) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (!writeFileWhole(Filename, bytes))
        throw EVantuError("EFCreateError",
                          QStringLiteral("Cannot create file \"%1\"").arg(Filename).toStdString());
    // Changed only after the rewrite succeeded, so that a throw above leaves m_encoding at the
    // value that matched the old file.
    m_encoding = TReportEncoding::Utf16LE;
}

// Widening has to come before the file is opened: it replaces the file and may change m_encoding,
// which the encoding of the lines below then uses.
void THistoric::write(const QStringList& Lines) {
    widenFor(Lines);
    QFile file(Filename);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EVantuError("EFOpenError",
                          QStringLiteral("Cannot open file \"%1\"").arg(Filename).toStdString());
    file.write(encoded(Lines, m_encoding));
}

// Changes nothing on disk. For an 8-bit file of 100 bytes and one line of 10 characters the result
// is 100 + 12 = 112; if that line needs widening it is 2 + 200 + 24 = 226.
int64_t THistoric::sizeWith(const QStringList& Lines) const {
    const int64_t size = QFileInfo(Filename).size();
    // An 8-bit file holds one byte a character; widened, it holds the mark and two a character.
    if (mustWiden(Lines))
        return 2 + 2 * size + encoded(Lines, TReportEncoding::Utf16LE).size();
    return size + encoded(Lines, m_encoding).size();
}

// NewSize counts only for BySize; the date limits look at the clock. ByMaxSize never reports a
// limit as reached.
bool THistoric::limitReached(int64_t NewSize) const {
    switch (Limit.LimitType) {
    case BySize:
        // A file that would end exactly at the limit still passes: with 1000, a new size of 1000
        // is written and 1001 is not.
        return Limit.LimitSize < NewSize;
    case ByDays:
        // The elapsed days are rounded to the nearest whole number and must exceed the limit: with
        // LimitDate 1, 1.4 days round to 1 and pass, while 1.5 days round to 2 and reach it.
        return Limit.LimitDate < std::llround(now() - StartDate);
    case ByDatetime: {
        if (!(now() > Limit.LimitDatetime))
            return false;
        // Stopping holds for as long as the date has passed.
        if (Limit.LimitOption == loStopWriteOnLimit)
            return true;
        // The date rotates the file once: a file written since it passed is the new one.
        const QFileInfo report(Filename);
        // A report that doesn't exist yet has nothing to rotate, so the limit counts as not
        // reached.
        return report.exists() && !(fromQDateTime(report.lastModified()) > Limit.LimitDatetime);
    }
    case ByMaxSize:
        return false;
    }
    return false;
}

void THistoric::append(const QStringList& Texts) {
    const QStringList lines = cutAtLineBreaks(Texts);
    // The limit compares the bytes the file would hold; nothing of the file changes, not even
    // its encoding, unless the lines are written.
    if (!limitReached(sizeWith(lines)) || m_guard) {
        m_guard = false;
        write(lines);
        return;
    }
    // The lines are dropped without an error, and the caller isn't told.
    if (Limit.LimitOption == loStopWriteOnLimit)
        return;
    m_guard = true;
    const QFileInfo report(Filename);
    // The number takes the place of the last extension only: "log.txt" becomes "log.1", or "log.2"
    // if that exists, and "a.b.txt" becomes "a.b.1".
    const QString stem = QDir(report.absolutePath()).filePath(report.completeBaseName());
    QString rotated;
    for (int n = 1; n <= 999 && rotated.isEmpty(); ++n)
        if (!QFileInfo::exists(stem + QStringLiteral(".%1").arg(n)))
            rotated = stem + QStringLiteral(".%1").arg(n);
    // Without a free name, or when the file cannot be moved to it, nothing old is deleted:
    // the full file goes on growing.
    QString failure;
    if (rotated.isEmpty())
        failure = QStringLiteral("No free name from .1 to .999 beside %1: the report file is "
                                 "not rotated")
                      .arg(Filename);
    else if (QFile full(Filename); !full.rename(rotated))
        failure = QStringLiteral("%1 cannot be renamed to %2 (%3): the report file is not "
                                 "rotated")
                      .arg(Filename, rotated, full.errorString());
    if (!failure.isEmpty()) {
        if (!m_rotationFailed)
            LogError(QStringLiteral("Historic"), QStringLiteral("THistoric"),
                     QStringLiteral("WriteRecord"), failure, nullptr, Continuable);
        m_rotationFailed = true;
        // The guard was set for a new file that didn't come about. Cleared, it leaves the next
        // record to be checked again, so rotation is tried anew each time.
        m_guard = false;
        write(lines);
        return;
    }
    // The new file keeps the encoding of the one just renamed. If the lines need widening, write
    // does it on this new file and the renamed one stays 8-bit.
    startFile();
    // The guard lets one text of the new file pass unchecked: its header, else the record after
    // this one.
    if (DisplayFormat.DisplayType != Formulary && StoreHeader && AutoCommit)
        append(composeHeader());
    // The ByDays count begins again with the new file; with the old date the next checked record
    // would rotate it at once.
    StartDate = now();
    write(lines);
}

// Looks at the file on every call instead of trusting the encoding of the last one, so a report
// replaced between two records is still continued in its own encoding.
void THistoric::WriteRecord(bool FirstOfSession) {
    if (Filename.isEmpty())
        throw EVantuError("EFCreateError", "The history definition names no report file");
    QFile existing(Filename);
    const bool exists = existing.exists();
    // The header line heads the file, never a later session of it: a report kept by "Add new
    // information" stays one table.
    bool starts = false;
    // With Init the first record of a session discards an existing report; with Cumul it goes on
    // in the branch below.
    if (FirstOfSession && (Storage == Init || !exists)) {
        m_encoding = TReportEncoding::Utf16LE;
        startFile();
        starts = true;
    } else if (exists) {
        if (!existing.open(QIODevice::ReadOnly))
            throw EVantuError(
                "EFOpenError",
                QStringLiteral("Cannot open file \"%1\"").arg(Filename).toStdString());
        // peek leaves the read position at the start, so the readAll below still returns the mark,
        // and mid(2) cuts it off because startFile writes a new one.
        const QByteArray mark = existing.peek(2);
        if (mark == QByteArray("\xFF\xFE", 2)) {
            m_encoding = TReportEncoding::Utf16LE;
        } else if (mark == QByteArray("\xFE\xFF", 2)) {
            // Big-endian text is written back little-endian.
            QByteArray bytes = existing.readAll().mid(2);
            existing.close();
            // Swaps each pair of bytes: 00 41 becomes 41 00, the letter A in little-endian order.
            for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
            m_encoding = TReportEncoding::Utf16LE;
            startFile();
            QFile file(Filename);
            if (file.open(QIODevice::WriteOnly | QIODevice::Append))
                file.write(bytes);
        } else {
            // A file without either mark is taken as 8-bit text, an empty file included.
            m_encoding = TReportEncoding::Ansi;
        }
        // A file that holds no line yet (nothing, or its byte-order mark only) starts here.
        existing.close();
        starts = QFileInfo(Filename).size() <= (m_encoding == TReportEncoding::Utf16LE ? 2 : 0);
    } else {
        // Reached when a later record finds the report gone: the file is begun again, with its
        // header where the layout has one.
        m_encoding = TReportEncoding::Utf16LE;
        startFile();
        starts = true;
    }
    // Formulary gets no header line because its lines carry the field names themselves. With
    // AutoCommit off the file may be created here, but neither header nor record is written.
    if (starts && DisplayFormat.DisplayType != Formulary && StoreHeader && AutoCommit)
        append(composeHeader());
    if (AutoCommit)
        append(composeRecord(FirstOfSession));
}

QByteArray THistoric::toStream() const {
    filer::TWriter writer;
    writer.WriteSignature();
    writer.WriteStr(QStringLiteral("THistoric"));
    writer.WriteStr(QString());
    // These members start out empty, so a left-out text reads back the same in a new object.
    auto text = [&](const char* Name, const QString& Value) {
        if (Value.isEmpty())
            return;
        writer.WriteStr(QLatin1String(Name));
        writer.WriteString(Value);
    };
    // The texts whose defaults are not empty are written even when empty: left out, they
    // would read back as their defaults.
    auto kept = [&](const char* Name, const QString& Value, bool Wide) {
        writer.WriteStr(QLatin1String(Name));
        Wide ? writer.WriteWideString(Value) : writer.WriteString(Value);
    };
    auto flag = [&](const char* Name, bool Value) {
        writer.WriteStr(QLatin1String(Name));
        writer.WriteBoolean(Value);
    };
    auto ident = [&](const char* Name, const QStringList& Names, int Value) {
        writer.WriteStr(QLatin1String(Name));
        writer.WriteIdent(Names.value(Value));
    };
    auto integer = [&](const char* Name, int64_t Value) {
        writer.WriteStr(QLatin1String(Name));
        writer.WriteInteger(Value);
    };
    auto date = [&](const char* Name, TDateTime Value) {
        if (Value == 0)
            return;
        writer.WriteStr(QLatin1String(Name));
        writer.WriteFloat(Value);
    };
    // An empty list is left out; fromStream clears Header and Lengths first, so they come back
    // empty.
    auto list = [&](const char* Name, const QStringList& Items, bool Wide) {
        if (Items.isEmpty())
            return;
        writer.WriteStr(QLatin1String(Name));
        writer.WriteListBegin();
        for (const QString& item : Items)
            Wide ? writer.WriteWideString(item) : writer.WriteString(item);
        writer.WriteListEnd();
    };
    text("DocumentPath", DocumentPath);
    text("Filename", Filename);
    text("LabelName", LabelName);
    ident("Storage", StorageNames, Storage);
    ident("Limit.LimitType", LimitTypeNames, Limit.LimitType);
    integer("Limit.LimitSize", Limit.LimitSize);
    integer("Limit.LimitDate", Limit.LimitDate);
    date("Limit.LimitDatetime", Limit.LimitDatetime);
    ident("Limit.LimitOption", LimitOptionNames, Limit.LimitOption);
    text("Port", Port);
    text("Printer", Printer);
    text("Printername", Printername);
    integer("Quantity", Quantity);
    text("Operator", Operator);
    text("LabelFormat.Name", LabelFormat.Name);
    text("LabelFormat.Size", LabelFormat.Size);
    text("Transmission", Transmission);
    ident("DisplayFormat.DisplayType", DisplayTypeNames, DisplayFormat.DisplayType);
    ident("DisplayFormat.SeparatorType", SeparatorNames, DisplayFormat.SeparatorType);
    kept("DisplayFormat.Separator", DisplayFormat.Separator, true);
    flag("DisplayFormat.Delimited", DisplayFormat.Delimited);
    kept("DisplayFormat.Delimitator", DisplayFormat.Delimitator, true);
    kept("DateFormat", DateFormat, false);
    kept("TimeFormat", TimeFormat, false);
    flag("StoreHeader", StoreHeader);
    list("Header.WideStrings", Header, true);
    list("Fields.WideStrings", Fields, true);
    list("Lengths.Strings", Lengths, false);
    flag("FirstPrint", FirstPrint);
    date("StartDate", StartDate);
    flag("AutoCommit", AutoCommit);
    // The first end mark closes the properties and is where the loop in fromStream stops; the
    // second closes the empty list of child components.
    writer.WriteListEnd();
    writer.WriteListEnd();
    return writer.Data();
}

// Properties may come in any order, and one that is missing keeps the value the object had. If
// reading fails midway, the properties read so far stay changed.
void THistoric::fromStream(const QByteArray& Data) {
    Header.clear();
    Lengths.clear();
    filer::TByteArraySource source(Data);
    filer::TReader reader(source);
    try {
        reader.ReadSignature();
        if (reader.ReadStr() != QLatin1String("THistoric"))
            streamError(QStringLiteral("The stream holds no print-history definition"));
        reader.ReadStr();
        // Each name must be read with the counterpart of the call toStream wrote it with, and an
        // unknown name is an error. A new property therefore needs its line in both methods.
        while (!reader.EndOfList()) {
            const QString name = reader.ReadStr();
            if (name == QLatin1String("DocumentPath"))
                DocumentPath = reader.ReadString();
            else if (name == QLatin1String("Filename"))
                Filename = reader.ReadString();
            else if (name == QLatin1String("LabelName"))
                LabelName = reader.ReadString();
            else if (name == QLatin1String("Storage"))
                Storage = identOf<TStorage>(reader, StorageNames);
            else if (name == QLatin1String("Limit.LimitType"))
                Limit.LimitType = identOf<TLimitType>(reader, LimitTypeNames);
            else if (name == QLatin1String("Limit.LimitSize"))
                Limit.LimitSize = reader.ReadInteger();
            else if (name == QLatin1String("Limit.LimitDate"))
                Limit.LimitDate = reader.ReadInteger();
            else if (name == QLatin1String("Limit.LimitDatetime"))
                Limit.LimitDatetime = reader.ReadDate();
            else if (name == QLatin1String("Limit.LimitOption"))
                Limit.LimitOption = identOf<TLimitOption>(reader, LimitOptionNames);
            else if (name == QLatin1String("Port"))
                Port = reader.ReadString();
            else if (name == QLatin1String("Printer"))
                Printer = reader.ReadString();
            else if (name == QLatin1String("Printername"))
                Printername = reader.ReadString();
            else if (name == QLatin1String("Quantity"))
                Quantity = reader.ReadInteger();
            else if (name == QLatin1String("Operator"))
                Operator = reader.ReadString();
            else if (name == QLatin1String("LabelFormat.Name"))
                LabelFormat.Name = reader.ReadString();
            else if (name == QLatin1String("LabelFormat.Size"))
                LabelFormat.Size = reader.ReadString();
            else if (name == QLatin1String("Transmission"))
                Transmission = reader.ReadString();
            else if (name == QLatin1String("DisplayFormat.DisplayType"))
                DisplayFormat.DisplayType = identOf<TDisplayType>(reader, DisplayTypeNames);
            else if (name == QLatin1String("DisplayFormat.SeparatorType"))
                DisplayFormat.SeparatorType = identOf<TSeparator>(reader, SeparatorNames);
            else if (name == QLatin1String("DisplayFormat.Separator"))
                DisplayFormat.Separator = reader.ReadWideString();
            else if (name == QLatin1String("DisplayFormat.Delimited"))
                DisplayFormat.Delimited = reader.ReadBoolean();
            else if (name == QLatin1String("DisplayFormat.Delimitator"))
                DisplayFormat.Delimitator = reader.ReadWideString();
            else if (name == QLatin1String("DateFormat"))
                DateFormat = reader.ReadString();
            else if (name == QLatin1String("TimeFormat"))
                TimeFormat = reader.ReadString();
            else if (name == QLatin1String("StoreHeader"))
                StoreHeader = reader.ReadBoolean();
            else if (name == QLatin1String("Header.WideStrings"))
                Header = readList(reader, true);
            else if (name == QLatin1String("Fields.WideStrings"))
                Fields = readList(reader, true);
            else if (name == QLatin1String("Lengths.Strings"))
                Lengths = readList(reader, false);
            else if (name == QLatin1String("FirstPrint"))
                FirstPrint = reader.ReadBoolean();
            else if (name == QLatin1String("StartDate"))
                StartDate = reader.ReadDate();
            else if (name == QLatin1String("AutoCommit"))
                AutoCommit = reader.ReadBoolean();
            else
                streamError(QStringLiteral("Error reading THistoric.%1: Property %1 does not exist")
                                .arg(name));
        }
    } catch (const EVantuError&) {
        // Passes on unchanged, so the error class survives; other standard exceptions become
        // EReadError with their text.
        throw;
    } catch (const std::exception& E) {
        streamError(QString::fromUtf8(E.what()));
    }
}

void THistoric::LoadDefinition(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EVantuError("EFOpenError",
                          QStringLiteral("Cannot open file \"%1\"").arg(FileName).toStdString());
    fromStream(file.readAll());
}

// StartDate is stored as well, so the age that ByDays measures can run on across sessions.
void THistoric::SaveDefinition(const QString& FileName) const {
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(toStream()) < 0)
        throw EVantuError("EFCreateError",
                          QStringLiteral("Cannot create file \"%1\"").arg(FileName).toStdString());
}

} // namespace vantu::chronicle
