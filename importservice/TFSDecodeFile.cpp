#include "importservice/TFSDecodeFile.h"

#include "importservice/TFSErrorMg.h"
#include "platform/path/Path.h"
#include "platform/text/FormatSettings.h"

#include <QDir>

namespace vantu::importservice {

using namespace importsetup;

namespace {

// A failure of one line under its code, at a field of the map.
struct EDecodLine {
    int Code;
    int FieldIndex;
    QString FieldName;
};

struct EMakePrintInf {
    int Code;
};

bool isBlank(QChar c) {
    return c.unicode() <= 0x20;
}

const TTxtFileDtFieldList& fieldsOf(const TDecFileDt& Definition) {
    return Definition.VariableFields->Fields;
}

const TDataFile* findValue(const std::vector<TDataFile>& Values, const QString& Name) {
    for (const TDataFile& value : Values)
        if (value.FieldName == Name)
            return &value;
    return nullptr;
}

// A value from the data that names a document inside the job's document folder: relative,
// and never climbing out of it.
bool staysInside(const QString& Path) {
    if (Path.isEmpty() || QDir::isAbsolutePath(Path))
        return false;
    for (const QString& part : Path.split(u'/'))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

// Names written on systems with drive letters and "\\" separators, made paths of this one;
// most names need nothing.
QString pathOf(const QString& Stored) {
    if (!Stored.contains(u'\\') && !Stored.contains(u':'))
        return Stored;
    return fromStoredPath(Stored);
}

} // namespace

QString trimBlanks(const QString& Text) {
    qsizetype begin = 0, end = Text.size();
    while (begin < end && isBlank(Text[begin]))
        ++begin;
    while (end > begin && isBlank(Text[end - 1]))
        --end;
    return Text.mid(begin, end - begin);
}

std::unique_ptr<TDecodeFile> CreateDecoder(const TFileInfo& Source, const TDecFileDt& Definition) {
    switch (Definition.JobType) {
    case jtFixed:
        return std::make_unique<TDecodeFixed>(Source, Definition);
    case jtDelimited:
        if (Definition.Delimiter.isEmpty())
            return std::make_unique<TDecodeSeparator>(Source, Definition);
        return std::make_unique<TDecodeDelimiterSep>(Source, Definition);
    default:
        return std::make_unique<TDecodeDataBlock>(Source, Definition);
    }
}

void TDecodeFile::Fail(int Code) const {
    const TTxtFileDtFieldList& fields = fieldsOf(Definition);
    const QString name = FieldIndex < fields.Count() ? fields.Items(FieldIndex)->Name : QString();
    throw EDecodLine{Code, FieldIndex, name};
}

int TDecodeFile::MaxLength() const {
    const TTxtFileDtFieldList& fields = fieldsOf(Definition);
    // More values than the map has fields: the line overflows its layout.
    if (FieldIndex >= fields.Count())
        Fail(seLineOverflow);
    const TTextFileDataField& field = *fields.Items(FieldIndex);
    return field.DtType == dtFloat ? field.Lenght + field.Dec + 1 : field.Lenght;
}

void TDecodeFile::AddValue(QString Text) {
    const TTxtFileDtFieldList& fields = fieldsOf(Definition);
    if (FieldIndex >= fields.Count())
        Fail(seLineOverflow);
    const TTextFileDataField& field = *fields.Items(FieldIndex);
    // The bus carries a text only up to its first NUL: a value the server gets would arrive
    // cut, with nothing to tell.
    if (Text.contains(QChar(0)) &&
        (field.Use || field.Name == Definition.Document->DataFieldInfo.Value ||
         field.Name == Definition.Printer->DataFieldInfo.Value))
        Fail(seNulByte);
    if (field.DtType == dtFloat && !Text.contains(u',') && !Text.contains(u'.')) {
        const qsizetype at = std::max<qsizetype>(0, Text.size() - std::max(0, field.Dec));
        Text.insert(at, defaultFormatSettings().DecimalSeparator);
    }
    Values.push_back({field.Name, field.VarLink, Text, field.Use});
    ++FieldIndex;
}

void TDecodeFile::Decode() {
    Values.clear();
    const bool allFixed =
        Definition.Document->ElType && Definition.Printer->ElType && Definition.Quantity->QtType;
    if (allFixed && fieldsOf(Definition).Count() == 0) {
        LineIndex = 0;
        try {
            MakePrintInfo();
        } catch (const EMakePrintInf& e) {
            LogServiceError(e.Code, {Source.FileName, LineIndex}, QStringLiteral("TFSDecodeFile"),
                            QStringLiteral("TDecodeFile"), QStringLiteral("MakePrintInfo"));
        }
        return;
    }
    for (LineIndex = 0; LineIndex < Source.Lines.size(); ++LineIndex) {
        const QString& line = Source.Lines[LineIndex];
        if (line.isEmpty())
            continue;
        FieldIndex = 0;
        Values.clear();
        try {
            DecodeLine(line);
        } catch (const EDecodLine& e) {
            LogServiceError(e.Code, {Source.FileName, LineIndex, e.FieldName, e.FieldIndex},
                            QStringLiteral("TFSDecodeFile"), QStringLiteral("TDecodeFile"),
                            QStringLiteral("Decode"));
        } catch (const EMakePrintInf& e) {
            LogServiceError(e.Code, {Source.FileName, LineIndex}, QStringLiteral("TFSDecodeFile"),
                            QStringLiteral("TDecodeFile"), QStringLiteral("MakePrintInfo"));
        }
        Values.clear();
    }
}

void TDecodeFile::MakePrintInfo() {
    // The element's value: fixed, or from the data (directly or through the reference codes),
    // the fixed name standing in for a blank when the job says so. FromData tells whether the
    // value came straight from the file.
    const auto resolve = [this](const TElementDt& Element, int Code, bool& FromData) {
        FromData = false;
        QString result;
        if (Element.ElType) {
            result = Element.NameInfo.Value;
        } else {
            const TDataFile* value = findValue(Values, Element.DataFieldInfo.Value);
            if (!value)
                throw EMakePrintInf{Code};
            if (Element.UseRefCode) {
                result = Element.RefCodes.Lookup(value->Value);
            } else {
                result = value->Value;
                FromData = true;
            }
        }
        if (result.isEmpty() && Element.UseIfBlank) {
            result = Element.NameInfo.Value;
            FromData = false;
        }
        if (result.isEmpty())
            throw EMakePrintInf{Code};
        return result;
    };

    try {
        TPrintInfo info;
        bool fromData = false;
        info.Document = pathOf(resolve(*Definition.Document, seNoDocument, fromData));
        // A bare drive ("a:") is no name on this system: it leaves nothing to print.
        if (info.Document.isEmpty())
            throw EMakePrintInf{seNoDocument};
        const TDataInfo& folder = Definition.Document->DirectoryInfo;
        if (folder.Use) {
            // A name from the file stays inside the job's document folder.
            if (fromData && !staysInside(info.Document))
                throw EMakePrintInf{seNoDocument};
            if (fromData || !info.Document.contains(u'/'))
                info.Document = QDir(pathOf(folder.Value)).filePath(info.Document);
        }
        info.Printer = resolve(*Definition.Printer, seNoPrinter, fromData);
        const TQuantityDt& quantity = *Definition.Quantity;
        QString count;
        if (quantity.QtType) {
            count = quantity.ValueInfo.Value;
        } else {
            const TDataFile* value = findValue(Values, quantity.DataFieldInfo.Value);
            if (!value)
                throw EMakePrintInf{seNoQuantity};
            count = value->Value;
        }
        bool ok = false;
        info.Quantity = trimBlanks(count).toInt(&ok);
        if (!ok)
            throw EMakePrintInf{seNoQuantity};
        for (const TDataFile& value : Values)
            if (value.Use)
                info.Values.append(value.VarLink + u'=' + value.Value);
        Values.clear();
        PrintInfos.push_back(std::move(info));
    } catch (...) {
        Values.clear();
        throw;
    }
}

void TDecodeFixed::DecodeLine(const QString& Line) {
    const TTxtFileDtFieldList& fields = fieldsOf(Definition);
    for (int i = 0; i < fields.Count(); ++i) {
        const TTextFileDataField& field = *fields.Items(i);
        const int length = std::max(0, MaxLength());
        // A field reaching past the line's end takes the characters that are there.
        const qsizetype start = std::max(1, field.Start) - 1;
        AddValue(trimBlanks(Line.mid(start, length)));
    }
    MakePrintInfo();
}

void TDecodeSeparator::DecodeLine(const QString& Line) {
    const QString& separator = Definition.Separator;
    QStringView rest(Line);
    while (!rest.isEmpty()) {
        const qsizetype at = separator.isEmpty() ? -1 : rest.indexOf(separator);
        if (at >= 0) {
            if (MaxLength() < at)
                Fail(seDataTooLong);
            const QString value = trimBlanks(rest.left(at).toString());
            rest = rest.mid(at + separator.size());
            AddValue(value);
        } else {
            if (MaxLength() < rest.size())
                Fail(seDataTooLong);
            const QString value = trimBlanks(rest.toString());
            if (!value.isEmpty())
                AddValue(value);
            break;
        }
    }
    MakePrintInfo();
}

void TDecodeDelimiterSep::DecodeLine(const QString& Line) {
    // Only settings of one character take effect, as each character is compared with the
    // whole setting.
    const bool hasDelimiter = Definition.Delimiter.size() == 1;
    const bool hasSeparator = Definition.Separator.size() == 1;
    const QChar delimiter = hasDelimiter ? Definition.Delimiter[0] : QChar();
    const QChar separator = hasSeparator ? Definition.Separator[0] : QChar();
    const qsizetype n = Line.size();
    const auto isDelimiter = [&](qsizetype i) { return hasDelimiter && Line[i] == delimiter; };
    const auto isSeparator = [&](qsizetype i) { return hasSeparator && Line[i] == separator; };
    const auto skipBlanks = [&](qsizetype i) {
        while (i < n && isBlank(Line[i]))
            ++i;
        return i;
    };
    // After blanks from i: the separator or the line's end.
    const auto closes = [&](qsizetype i) {
        const qsizetype j = skipBlanks(i);
        return j == n || isSeparator(j);
    };

    qsizetype pos = 0;
    while (pos < n) {
        pos = skipBlanks(pos);
        // Blanks after a separator: the value the separator announced is missing.
        if (pos == n)
            Fail(seNoSeparator);
        QString value;
        if (!isDelimiter(pos)) {
            qsizetype i = pos;
            while (i < n && !isSeparator(i) && !(isDelimiter(i) && closes(i + 1)))
                ++i;
            value = Line.mid(pos, i - pos);
            if (i < n && isDelimiter(i))
                i = skipBlanks(i + 1);
            pos = i < n ? i + 1 : n;
        } else {
            const qsizetype begin = pos + 1;
            qsizetype i = begin;
            while (i < n && !(isDelimiter(i) && closes(i + 1)))
                ++i;
            value = Line.mid(begin, i - begin);
            i = i < n ? skipBlanks(i + 1) : n;
            pos = i < n ? i + 1 : n;
        }
        value = trimBlanks(value);
        if (value.size() > MaxLength())
            Fail(seDataTooLong);
        AddValue(value);
    }
    MakePrintInfo();
}

} // namespace vantu::importservice
