#include "vantu/dialogs/gDbfTable.h"

#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"

#include <QFile>

#include <limits>

namespace vantu::dialogs {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;

uint32_t u16(const QByteArray& b, int at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}

uint32_t u32(const QByteArray& b, int at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

} // namespace

bool TDbfTable::Open(const QString& Path, QString& Error) {
    FNames.clear();
    FRows.clear();
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("Cannot open %1").arg(Path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const auto bad = [&] {
        Error = QStringLiteral("%1 is not a dBase III table").arg(Path);
        FNames.clear();
        FRows.clear();
        return false;
    };
    if (bytes.size() < kHeaderSize + 1 || (static_cast<uint8_t>(bytes[0]) & 0x07) != 0x03)
        return bad();
    const uint32_t count = u32(bytes, 4);
    const uint32_t headerLength = u16(bytes, 8);
    const uint32_t recordLength = u16(bytes, 10);
    if (headerLength > static_cast<uint32_t>(bytes.size()) || recordLength == 0)
        return bad();
    struct Field {
        uint32_t Offset;
        uint32_t Length;
        char Type;
    };
    std::vector<Field> fields;
    uint32_t offset = 1; // the deletion flag
    for (uint32_t at = kHeaderSize; at + 1 <= headerLength && bytes[at] != '\x0D';
         at += kDescriptorSize) {
        if (at + kDescriptorSize > headerLength)
            return bad();
        const QByteArray d = bytes.mid(at, kDescriptorSize);
        const QByteArray name = d.left(11);
        FNames << QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0')));
        const uint32_t length = static_cast<uint8_t>(d[16]);
        fields.push_back({offset, length, d[11]});
        offset += length;
    }
    if (fields.empty() || offset > recordLength)
        return bad();
    if (headerLength + static_cast<uint64_t>(count) * recordLength >
        static_cast<uint64_t>(bytes.size()))
        return bad();
    for (uint32_t r = 0; r < count; ++r) {
        const qsizetype base = headerLength + static_cast<qsizetype>(r) * recordLength;
        if (bytes[base] == '*')
            continue;
        QStringList row;
        for (const Field& f : fields) {
            QString v = fromCp1252(bytes.constData() + base + f.Offset, f.Length);
            if (f.Type == 'C') {
                qsizetype end = v.size();
                while (end > 0 && v[end - 1] == QLatin1Char(' '))
                    --end;
                v.truncate(end);
            } else {
                v = v.trimmed();
            }
            row << v;
        }
        FRows.push_back(row);
    }
    return true;
}

int32_t TDbfTable::FieldIndex(const QString& Name) const {
    for (qsizetype i = 0; i < FNames.size(); ++i)
        if (FNames[i].compare(Name, Qt::CaseInsensitive) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

QString TDbfTable::Value(int32_t Record, const QString& Field) const {
    const int32_t i = FieldIndex(Field);
    if (i < 0 || Record < 0 || Record >= RecordCount())
        return {};
    return FRows[static_cast<size_t>(Record)][i];
}

int32_t TDbfTable::IntValue(int32_t Record, const QString& Field) const {
    const double value = Value(Record, Field).toDouble();
    // A damaged table may hold "inf", "nan" or a number no int can take.
    if (!(value > std::numeric_limits<int32_t>::min() - 1.0 &&
          value < std::numeric_limits<int32_t>::max() + 1.0))
        return 0;
    return static_cast<int32_t>(value);
}

QString ShippedTablePath(const QString& StoredName) {
    return programDir() + QStringLiteral("/resources/") + fromStoredPath(StoredName);
}

bool LoadAIRows(const QString& Path, std::vector<TAIRow>& Rows, QString& Error) {
    Rows.clear();
    TDbfTable t;
    if (!t.Open(Path, Error))
        return false;
    for (int32_t r = 0; r < t.RecordCount(); ++r) {
        TAIRow row;
        row.AI = t.Value(r, QStringLiteral("AI"));
        row.Code = t.Value(r, QStringLiteral("CODE"));
        row.Libelle = t.Value(r, QStringLiteral("LIBELLE"));
        row.FormatDesc = t.Value(r, QStringLiteral("FORMATDESC"));
        row.FormatMin = t.IntValue(r, QStringLiteral("FORMATMIN"));
        row.FormatMax = t.IntValue(r, QStringLiteral("FORMATMAX"));
        row.IsFixed = t.Value(r, QStringLiteral("FORMATTYPE")) == QLatin1String("F");
        row.IsNumeric = !t.Value(r, QStringLiteral("DATATYPE")).contains(QLatin1String("AN"));
        row.EntryPanel = t.IntValue(r, QStringLiteral("DLG"));
        Rows.push_back(row);
    }
    return true;
}

bool LoadCountryRows(const QString& Path, std::vector<TCountryRow>& Rows, QString& Error) {
    Rows.clear();
    TDbfTable t;
    if (!t.Open(Path, Error))
        return false;
    for (int32_t r = 0; r < t.RecordCount(); ++r)
        Rows.push_back(
            {t.Value(r, QStringLiteral("CODE_CHIFF")), t.Value(r, QStringLiteral("PAYS_EN"))});
    return true;
}

} // namespace vantu::dialogs
