/*
 * Reads a text table, fixed width or delimited, as described by a schema. ReadTextFile opens both
 * files and passes their bytes to ReadTextTable, which parses the schema section into fields and
 * columns, decodes the text and turns each line into a row. Values are cut out by offset or by
 * splitRecord and converted by valueOf; text that does not fit its type becomes a null value, not
 * an error. Errors come from files that cannot be opened and from the schema. Value i of a row
 * belongs to column i.
 */
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/text/Cp1252.h"
#include "platform/text/FormatSettings.h"
#include "tablestore/STCmnASCII.h"
#include "tablestore/STFileReaders.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTime>

#include <cmath>
#include <map>

namespace vantu::tablestore {

namespace {

// The most fields a schema may give: far more than the schema dialog lets one type.
constexpr int kMaxFields = 1000;

// Type is in upper case and one of the names ReadTextTable accepts. Size is a width in characters;
// Offset counts characters from 0 and is used for fixed-width lines alone.
struct TTextField {
    QString Name;
    QString Type;
    int32_t Size = 0;
    int32_t Offset = 0;
};

// The one section of a schema, its keys in upper case, their values trimmed. A separator or
// delimiter of blanks alone keeps them: the schema dialog writes a blank as "SEPARATOR= ".
std::map<QString, QString> readSection(const QString& Schema, const QString& Section) {
    std::map<QString, QString> keys;
    bool inside = false;
    for (QString raw : Schema.split(QLatin1Char('\n'))) {
        // Without this, "SEPARATOR=" on a line ending in CR LF would make the carriage return the
        // separator, as a value of blanks alone is kept.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inside =
                line.mid(1, line.size() - 2).trimmed().compare(Section, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Cuts the raw line, because the trimmed one has lost a blank that follows the equals
        // sign.
        const qsizetype equals = raw.indexOf(QLatin1Char('='));
        if (!inside || equals < 0 || raw.left(equals).trimmed().isEmpty())
            continue;
        const QString key = raw.left(equals).trimmed().toUpper();
        // The first occurrence of a key wins, also when the section itself appears twice.
        if (keys.find(key) != keys.end())
            continue;
        const QString value = raw.mid(equals + 1);
        const bool blanksKept =
            key == QLatin1String("SEPARATOR") || key == QLatin1String("DELIMITER");
        keys[key] = blanksKept && value.trimmed().isEmpty() ? value : value.trimmed();
    }
    return keys;
}

// Only CHAR takes its column size from the schema. For "Price,FLOAT,12" the column gets size 8,
// while 12 remains the width cut from a fixed-width line.
TColumnDef columnOf(const TTextField& Field) {
    TColumnDef c;
    c.Name = Field.Name;
    if (Field.Type == QLatin1String("CHAR")) {
        c.Type = TFieldType::ftString;
        c.Size = Field.Size;
    } else if (Field.Type == QLatin1String("FLOAT")) {
        c.Type = TFieldType::ftFloat;
        c.Size = 8;
    } else if (Field.Type == QLatin1String("NUMBER")) {
        c.Type = TFieldType::ftSmallint;
        c.Size = 2;
    } else if (Field.Type == QLatin1String("LONGINT")) {
        c.Type = TFieldType::ftInteger;
        c.Size = 4;
    } else if (Field.Type == QLatin1String("BOOL")) {
        c.Type = TFieldType::ftBoolean;
        c.Size = 2;
    } else if (Field.Type == QLatin1String("DATE")) {
        c.Type = TFieldType::ftDate;
        c.Size = 4;
    } else if (Field.Type == QLatin1String("TIME")) {
        c.Type = TFieldType::ftTime;
        c.Size = 4;
    } else {
        // TIMESTAMP is the one type left, since ReadTextTable rejects unknown names first.
        c.Type = TFieldType::ftDateTime;
        c.Size = 8;
    }
    return c;
}

// CHAR text is cut to the field's size and loses its trailing blanks but not its leading ones:
// with size 6, "  ab  " gives "  ab". A blank CHAR field gives an empty string, whereas a blank
// field of another type gives a null value.
QVariant valueOf(const QString& Text, const TTextField& Field) {
    if (Field.Type == QLatin1String("CHAR")) {
        QString text = Text.left(Field.Size);
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        return text.left(end);
    }
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return {};
    const TFormatSettings& settings = defaultFormatSettings();
    bool ok = false;
    if (Field.Type == QLatin1String("FLOAT")) {
        double number = text.toDouble(&ok);
        if (!ok)
            number =
                QString(text).replace(settings.DecimalSeparator, QLatin1Char('.')).toDouble(&ok);
        return ok && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    if (Field.Type == QLatin1String("NUMBER") || Field.Type == QLatin1String("LONGINT")) {
        const qlonglong number = text.toLongLong(&ok);
        // The lower bound is one further from zero than the upper: NUMBER spans -32768 to 32767.
        // "40000" is therefore null as NUMBER but valid as LONGINT.
        const qlonglong limit = Field.Type == QLatin1String("NUMBER") ? 32767 : 2147483647;
        return ok && number <= limit && number >= -limit - 1 ? QVariant(number) : QVariant();
    }
    if (Field.Type == QLatin1String("BOOL")) {
        const QString word = text.toUpper();
        if (word == QLatin1String("T") || word == QLatin1String("TRUE") ||
            word == QLatin1String("Y") || word == QLatin1String("YES") ||
            word == QLatin1String("1"))
            return true;
        if (word == QLatin1String("F") || word == QLatin1String("FALSE") ||
            word == QLatin1String("N") || word == QLatin1String("NO") || word == QLatin1String("0"))
            return false;
        // Any other word is null, not false.
        return {};
    }
    TDateTime value = 0;
    if (Field.Type == QLatin1String("DATE"))
        return TryStrToDate(text, value, settings) ? QVariant(toQDateTime(value).date())
                                                   : QVariant();
    if (Field.Type == QLatin1String("TIME"))
        return TryStrToTime(text, value, settings) ? QVariant(toQDateTime(value).time())
                                                   : QVariant();
    return TryStrToDateTime(text, value, settings) ? QVariant(toQDateTime(value)) : QVariant();
}

// The values of one delimited record.
QStringList splitRecord(const QString& Line, QChar Separator, QChar Delimiter) {
    QStringList values;
    qsizetype at = 0;
    const qsizetype n = Line.size();
    while (true) {
        QString value;
        // The delimiter counts only as the first character of a value; after a leading blank it is
        // read as ordinary text.
        if (!Delimiter.isNull() && at < n && Line[at] == Delimiter) {
            ++at;
            while (at < n) {
                if (Line[at] == Delimiter) {
                    if (at + 1 < n && Line[at + 1] == Delimiter) {
                        value += Delimiter;
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += Line[at++];
            }
            // Text between the closing delimiter and the next separator is dropped. If the closing
            // delimiter is missing, the value has already taken the rest of the line.
            while (at < n && Line[at] != Separator)
                ++at;
        } else {
            const qsizetype end = Line.indexOf(Separator, at);
            value = Line.mid(at, end < 0 ? -1 : end - at);
            at = end < 0 ? n : end;
        }
        values << value;
        if (at >= n)
            break;
        // With a trailing separator this moves to the end of the line, and one more pass adds the
        // empty last value: "a," gives "a" and "".
        ++at; // the separator
    }
    return values;
}

} // namespace

// On failure Data is empty, without the columns parsed so far. Error is written only on failure,
// so callers should go by the return value.
bool ReadTextTable(const QByteArray& Schema, const QString& Section, const QByteArray& Text,
                   TTableData& Data, QString& Error, bool WithRows) {
    Data = TTableData();
    std::map<QString, QString> keys = readSection(fromTextFileBytes(Schema), Section);
    const auto key = [&](const char* Name, const QString& Default) {
        const auto it = keys.find(QString::fromLatin1(Name));
        return it == keys.end() ? Default : it->second;
    };
    // A missing FILETYPE means fixed width; any value other than FIXED means delimited.
    const bool fixed = key("FILETYPE", QStringLiteral("FIXED")).toUpper() == QLatin1String("FIXED");
    const bool ansi =
        key("CHARSET", QStringLiteral("ANSIINTL")).toUpper() != QLatin1String("ASCII");
    const QString separatorText = key("SEPARATOR", QStringLiteral(","));
    const QString delimiterText = key("DELIMITER", QStringLiteral("\""));
    // Only the first character counts. An empty separator falls back to the comma, while an empty
    // delimiter turns delimiters off.
    const QChar separator = separatorText.isEmpty() ? QLatin1Char(',') : separatorText[0];
    const QChar delimiter = delimiterText.isEmpty() ? QChar() : delimiterText[0];

    static const QStringList types{"CHAR",    "FLOAT", "NUMBER", "BOOL",
                                   "LONGINT", "DATE",  "TIME",   "TIMESTAMP"};
    std::vector<TTextField> fields;
    int32_t nextOffset = 0;
    // Fields are numbered from 1 and the first gap ends the list: with FIELD1, FIELD2 and FIELD4,
    // two fields are read.
    for (int n = 1; n <= kMaxFields; ++n) {
        const QString value = key(QStringLiteral("FIELD%1").arg(n).toLatin1().constData(), {});
        if (value.isEmpty())
            break;
        const QStringList items = value.split(QLatin1Char(','));
        TTextField field;
        field.Name = items.value(0).trimmed();
        field.Type = items.value(1).trimmed().toUpper();
        bool ok = false;
        field.Size = items.value(2).trimmed().toInt(&ok);
        if (field.Name.isEmpty() || !types.contains(field.Type) || !ok || field.Size < 1 ||
            field.Size > 255) {
            Error = QStringLiteral("The schema's field %1 is invalid").arg(n);
            Data = TTableData();
            return false;
        }
        // Without an offset of its own a field starts where the previous one ends. After a first
        // field of size 6 the second starts at 6; if it gives offset 10 and size 4 instead, the
        // third starts at 14.
        field.Offset = nextOffset;
        if (items.size() > 4) {
            const int offset = items[4].trimmed().toInt(&ok);
            if (!ok || offset < 0 || offset > 65535) {
                Error = QStringLiteral("The schema's field %1 is invalid").arg(n);
                Data = TTableData();
                return false;
            }
            field.Offset = offset;
        }
        nextOffset = field.Offset + field.Size;
        fields.push_back(field);
        Data.Columns.push_back(columnOf(field));
    }
    if (fields.empty()) {
        Error = QStringLiteral("The schema describes no field");
        Data = TTableData();
        return false;
    }
    // The schema has been checked in full by now, so a caller wanting just the columns gets the
    // same schema errors.
    if (!WithRows)
        return true;

    QByteArray bytes = Text;
    // Everything from the first 0x1A byte on, the DOS end-of-file mark, is ignored; it is cut
    // before decoding.
    const qsizetype eof = bytes.indexOf('\x1A');
    if (eof >= 0)
        bytes.truncate(eof);
    QString text;
    if (ansi) {
        text = fromCp1252(bytes);
    } else {
        QStringDecoder decode("IBM437", QStringConverter::Flag::Stateless);
        // If Qt offers no converter for IBM437, the bytes are read as code page 1252 instead of
        // failing.
        text = decode.isValid() ? decode.decode(bytes) : fromCp1252(bytes);
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves an empty last piece that would become an extra row. Only that one
    // is removed; blank lines elsewhere still give rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        std::vector<QVariant> row;
        row.reserve(fields.size());
        if (fixed) {
            // On a line too short for a field mid returns an empty text, so CHAR gives an empty
            // string and the other types null.
            for (const TTextField& field : fields)
                row.push_back(valueOf(line.mid(field.Offset, field.Size), field));
        } else {
            // Values beyond the last field are ignored, and fields without a value are null, CHAR
            // included.
            const QStringList values = splitRecord(line, separator, delimiter);
            for (size_t i = 0; i < fields.size(); ++i)
                row.push_back(static_cast<qsizetype>(i) < values.size()
                                  ? valueOf(values[static_cast<qsizetype>(i)], fields[i])
                                  : QVariant());
        }
        Data.Rows.push_back(std::move(row));
    }
    return true;
}

// The text file has to open even when only the columns are wanted, although its content is then
// not read.
bool ReadTextFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows) {
    Data = TTableData();
    const QString schemaPath = TCmnASCII::SchemaPath(Path);
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("The schema %1 is missing").arg(schemaPath);
        return false;
    }
    QFile text(Path);
    if (!text.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("Cannot open %1").arg(Path);
        return false;
    }
    return ReadTextTable(schema.readAll(), TCmnASCII::SchemaSection(Path),
                         WithRows ? text.readAll() : QByteArray(), Data, Error, WithRows);
}

} // namespace vantu::tablestore
