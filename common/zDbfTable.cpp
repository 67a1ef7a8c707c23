#include "common/zDbfTable.h"

#include "platform/text/Cp1252.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace vantu {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;

uint32_t u16(const QByteArray& b, qsizetype at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}

uint32_t u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

uint32_t be32(const QByteArray& b, qsizetype at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 |
           static_cast<uint8_t>(b[at + 3]);
}

// The code page of the header's language driver mark; Windows-1252 for none or one we do not
// know, as the tables of this system were written in it.
const char* codePageOf(uint8_t Mark) {
    switch (Mark) {
    case 0x01:
        return "IBM437";
    case 0x02:
        return "IBM850";
    case 0x64:
        return "IBM852";
    case 0x65:
        return "IBM866";
    case 0x66:
        return "IBM865";
    case 0x67:
        return "IBM861";
    case 0x6B:
        return "IBM857";
    case 0x26:
        return "IBM866";
    case 0xC8:
        return "windows-1250";
    case 0xC9:
        return "windows-1251";
    case 0xCA:
        return "windows-1254";
    case 0xCB:
        return "windows-1253";
    case 0x7D:
        return "windows-1255";
    case 0x7E:
        return "windows-1256";
    default:
        return "windows-1252";
    }
}

class TTextDecoder {
public:
    explicit TTextDecoder(const char* CodePage)
        : m_cp1252(std::strcmp(CodePage, "windows-1252") == 0),
          m_decoder(CodePage, QStringConverter::Flag::Stateless) {}
    QString operator()(const char* Data, qsizetype Size) {
        if (m_cp1252 || !m_decoder.isValid())
            return fromCp1252(Data, Size);
        return m_decoder.decode(QByteArrayView(Data, Size));
    }

private:
    bool m_cp1252;
    QStringDecoder m_decoder;
};

// The memo file of a table: dBase III and IV ".dbt" or FoxPro ".fpt".
class TMemoFile {
public:
    enum TKind { mkNone, mkDBase3, mkDBase4, mkFoxPro };

    bool Open(const QString& TablePath, uint8_t Version, QString& Error) {
        const QFileInfo info(TablePath);
        const QDir folder = info.dir();
        const QString base = info.completeBaseName();
        // The memo file named as the table is, else one named in another letter case: a
        // folder may hold "D3.dbf" with "D3.dbt" beside "d3.dbf" with "d3.fpt".
        const QStringList entries = folder.entryList(QDir::Files);
        const auto find = [&](const QString& Extension, Qt::CaseSensitivity Case) -> QString {
            for (const QString& entry : entries)
                if (entry.compare(base + Extension, Case) == 0)
                    return folder.filePath(entry);
            return {};
        };
        QString path;
        bool foxPro = false;
        for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
            if (!path.isEmpty())
                break;
            path = find(QStringLiteral(".fpt"), sensitivity);
            foxPro = !path.isEmpty();
            if (!foxPro)
                path = find(QStringLiteral(".dbt"), sensitivity);
        }
        if (foxPro) {
            m_kind = mkFoxPro;
        } else {
            if (path.isEmpty()) {
                Error = QStringLiteral("The memo file of %1 is missing").arg(TablePath);
                return false;
            }
            m_kind = Version == 0x83 ? mkDBase3 : mkDBase4;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Error = QStringLiteral("Cannot open %1").arg(path);
            return false;
        }
        m_bytes = file.readAll();
        m_path = path;
        if (m_bytes.size() < 512)
            return bad(Error);
        if (m_kind == mkFoxPro) {
            m_blockSize = static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[6])) << 8 |
                          static_cast<uint8_t>(m_bytes[7]);
        } else if (m_kind == mkDBase4) {
            m_blockSize = u16(m_bytes, 20);
        } else {
            m_blockSize = 512;
        }
        if (m_blockSize == 0)
            m_blockSize = 512;
        return true;
    }

    // The memo of a block number; nothing when the block lies outside the file.
    std::optional<QByteArray> Read(uint32_t Block, QString& Error) const {
        const uint64_t at = static_cast<uint64_t>(Block) * m_blockSize;
        const uint64_t size = static_cast<uint64_t>(m_bytes.size());
        if (Block == 0 || at >= size) {
            bad(Error);
            return std::nullopt;
        }
        const qsizetype start = static_cast<qsizetype>(at);
        if (m_kind == mkFoxPro ||
            (m_kind == mkDBase4 && at + 8 <= size && static_cast<uint8_t>(m_bytes[start]) == 0xFF &&
             static_cast<uint8_t>(m_bytes[start + 1]) == 0xFF)) {
            if (at + 8 > size) {
                bad(Error);
                return std::nullopt;
            }
            // FoxPro counts the data after its 8 bytes; dBase IV counts them too.
            const uint64_t length =
                m_kind == mkFoxPro ? be32(m_bytes, start + 4) : u32(m_bytes, start + 4);
            const uint64_t data = m_kind == mkFoxPro ? length : (length < 8 ? 0 : length - 8);
            if (at + 8 + data > size) {
                bad(Error);
                return std::nullopt;
            }
            return m_bytes.mid(start + 8, static_cast<qsizetype>(data));
        }
        // dBase III: the text runs to its end mark.
        qsizetype end = m_bytes.indexOf('\x1A', start);
        if (end < 0)
            end = m_bytes.size();
        return m_bytes.mid(start, end - start);
    }

private:
    bool bad(QString& Error) const {
        Error = QStringLiteral("The memo file %1 is damaged").arg(m_path);
        return false;
    }

    TKind m_kind = mkNone;
    QByteArray m_bytes;
    QString m_path;
    uint32_t m_blockSize = 512;
};

bool isVisualFoxPro(uint8_t Version) {
    return Version == 0x30 || Version == 0x31 || Version == 0x32;
}

bool knownVersion(uint8_t Version) {
    switch (Version) {
    case 0x02: // FoxBASE
    case 0x03: // dBase III, FoxPro, dBase IV without memo
    case 0x04: // dBase 7
    case 0x30:
    case 0x31:
    case 0x32: // Visual FoxPro
    case 0x43:
    case 0x63:
    case 0x83: // dBase III with memo
    case 0x8B: // dBase IV with memo
    case 0x8E:
    case 0xCB:
    case 0xE5:
    case 0xF5: // FoxPro 2 with memo
    case 0xFB:
        return true;
    default:
        return false;
    }
}

bool isMemoType(char Type, int32_t Length, uint8_t Version) {
    switch (Type) {
    case 'M':
    case 'G':
    case 'P':
        return true;
    case 'B':
        return !(isVisualFoxPro(Version) && Length == 8);
    default:
        return false;
    }
}

QString trimRight(const QString& Text) {
    qsizetype end = Text.size();
    while (end > 0 && (Text[end - 1] == QLatin1Char(' ') || Text[end - 1] == QChar(0)))
        --end;
    return Text.left(end);
}

} // namespace

bool TDbfTable::Open(const QString& Path, QString& Error) {
    FNames.clear();
    FRows.clear();
    m_fields.clear();
    m_version = 0;
    m_codePage.clear();
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("Cannot open %1").arg(Path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const auto refuse = [&](const QString& Reason) {
        Error = Reason;
        FNames.clear();
        FRows.clear();
        m_fields.clear();
        return false;
    };
    const auto bad = [&] {
        return refuse(QStringLiteral("%1 is not a dBase or FoxPro table").arg(Path));
    };
    if (bytes.size() < kHeaderSize + 1 || !knownVersion(static_cast<uint8_t>(bytes[0])))
        return bad();
    const uint8_t version = static_cast<uint8_t>(bytes[0]);
    const uint32_t count = u32(bytes, 4);
    const uint32_t headerLength = u16(bytes, 8);
    const uint32_t recordLength = u16(bytes, 10);
    if (headerLength > static_cast<uint32_t>(bytes.size()) || recordLength == 0)
        return bad();
    const char* codePage = codePageOf(static_cast<uint8_t>(bytes[29]));
    TTextDecoder decode(codePage);

    struct TLayout {
        uint32_t Offset;
        uint32_t Length;
        char Type;
        bool Hidden;
        int32_t NullBit; // -1 when the field cannot be null
    };
    std::vector<TLayout> layout;
    std::vector<TField> fields;
    uint32_t offset = 1; // the deletion flag
    int32_t nullBits = 0;
    int32_t nullFlagsField = -1;
    bool hasMemo = false;
    for (uint32_t at = kHeaderSize; at + 1 <= headerLength && bytes[at] != '\x0D';
         at += kDescriptorSize) {
        if (at + kDescriptorSize > headerLength)
            return bad();
        const char* d = bytes.constData() + at;
        qsizetype nameLength = 0;
        while (nameLength < 11 && d[nameLength] != '\0')
            ++nameLength;
        const char type = d[11];
        const uint32_t length = static_cast<uint8_t>(d[16]);
        const uint8_t flags = isVisualFoxPro(version) ? static_cast<uint8_t>(d[18]) : 0;
        const bool hidden = (flags & 0x01) != 0 || type == '0';
        int32_t nullBit = -1;
        if (!hidden && (flags & 0x02) != 0)
            nullBit = nullBits++;
        if (type == '0')
            nullFlagsField = static_cast<int32_t>(layout.size());
        layout.push_back({offset, length, type, hidden, nullBit});
        if (!hidden) {
            TField field;
            field.Name = decode(d, nameLength);
            field.Type = type;
            field.Length = static_cast<int32_t>(length);
            field.Decimals = static_cast<uint8_t>(d[17]);
            if (isMemoType(type, field.Length, version))
                hasMemo = true;
            fields.push_back(field);
        }
        offset += length;
    }
    if (fields.empty() || offset > recordLength)
        return bad();
    if (headerLength + static_cast<uint64_t>(count) * recordLength >
        static_cast<uint64_t>(bytes.size()))
        return refuse(QStringLiteral("%1 is shorter than its records").arg(Path));

    TMemoFile memo;
    if (hasMemo && !memo.Open(Path, version, Error))
        return refuse(Error);

    std::vector<std::vector<QVariant>> rows;
    rows.reserve(count);
    for (uint32_t r = 0; r < count; ++r) {
        const qsizetype base = headerLength + static_cast<qsizetype>(r) * recordLength;
        if (bytes[base] == '*')
            continue;
        const char* record = bytes.constData() + base;
        QByteArray nullFlags;
        if (nullFlagsField >= 0) {
            const TLayout& f = layout[static_cast<size_t>(nullFlagsField)];
            nullFlags = QByteArray(record + f.Offset, static_cast<qsizetype>(f.Length));
        }
        std::vector<QVariant> row;
        row.reserve(fields.size());
        for (const TLayout& f : layout) {
            if (f.Hidden)
                continue;
            const char* at = record + f.Offset;
            if (f.NullBit >= 0 && f.NullBit / 8 < nullFlags.size() &&
                (static_cast<uint8_t>(nullFlags[f.NullBit / 8]) >> (f.NullBit % 8) & 1) != 0) {
                row.emplace_back();
                continue;
            }
            if (isMemoType(f.Type, static_cast<int32_t>(f.Length), version)) {
                uint32_t block = 0;
                bool blank = true;
                if (f.Length == 4) { // Visual FoxPro keeps the block number in binary
                    uint32_t value = 0;
                    std::memcpy(&value, at, 4);
                    block = qFromLittleEndian(value);
                    blank = block == 0;
                } else {
                    const QByteArray text = QByteArray(at, f.Length).trimmed();
                    bool ok = false;
                    block = text.toUInt(&ok);
                    blank = text.isEmpty() || !ok || block == 0;
                    if (!text.isEmpty() && !ok)
                        return refuse(QStringLiteral("%1 is damaged").arg(Path));
                }
                if (blank) {
                    // an empty text memo reads as empty text, as an empty text field does
                    row.emplace_back(f.Type == 'M' ? QVariant(QStringLiteral("")) : QVariant());
                    continue;
                }
                const std::optional<QByteArray> data = memo.Read(block, Error);
                if (!data)
                    return refuse(Error);
                if (f.Type == 'M')
                    row.emplace_back(decode(data->constData(), data->size()));
                else
                    row.emplace_back(*data);
                continue;
            }
            switch (f.Type) {
            case 'I': {
                if (f.Length != 4)
                    return bad();
                int32_t value = 0;
                std::memcpy(&value, at, 4);
                row.emplace_back(static_cast<qlonglong>(qFromLittleEndian(value)));
                break;
            }
            case 'B':
            case 'Y': {
                if (f.Length != 8)
                    return bad();
                if (f.Type == 'B') {
                    double value = 0;
                    std::memcpy(&value, at, 8);
                    row.emplace_back(value);
                } else {
                    int64_t value = 0;
                    std::memcpy(&value, at, 8);
                    row.emplace_back(static_cast<double>(qFromLittleEndian(value)) / 10000.0);
                }
                break;
            }
            case 'T': {
                if (f.Length != 8) {
                    row.emplace_back(trimRight(decode(at, f.Length)));
                    break;
                }
                int32_t day = 0;
                int32_t ms = 0;
                std::memcpy(&day, at, 4);
                std::memcpy(&ms, at + 4, 4);
                day = qFromLittleEndian(day);
                ms = qFromLittleEndian(ms);
                const QDate date = QDate::fromJulianDay(day);
                if (day <= 0 || !date.isValid() || ms < 0 || ms >= 86400000)
                    row.emplace_back();
                else
                    row.emplace_back(QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms)));
                break;
            }
            case 'W':
            case 'Q':
                row.emplace_back(QByteArray(at, f.Length));
                break;
            case 'C':
            case 'V':
                row.emplace_back(trimRight(decode(at, f.Length)));
                break;
            default:
                row.emplace_back(decode(at, f.Length).trimmed());
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    m_fields = std::move(fields);
    for (const TField& f : m_fields)
        FNames << f.Name;
    FRows = std::move(rows);
    m_version = version;
    m_codePage = QString::fromLatin1(codePage);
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
    const QVariant& v = FRows[static_cast<size_t>(Record)][static_cast<size_t>(i)];
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    return v.toString();
}

int32_t TDbfTable::IntValue(int32_t Record, const QString& Field) const {
    const double value = Value(Record, Field).toDouble();
    // A damaged table may hold "inf", "nan" or a number no int can take.
    if (!(value > std::numeric_limits<int32_t>::min() - 1.0 &&
          value < std::numeric_limits<int32_t>::max() + 1.0))
        return 0;
    return static_cast<int32_t>(value);
}

QVariant TDbfTable::Variant(int32_t Record, int32_t Field) const {
    if (Record < 0 || Record >= RecordCount() || Field < 0 ||
        Field >= static_cast<int32_t>(m_fields.size()))
        return {};
    const QVariant& v = FRows[static_cast<size_t>(Record)][static_cast<size_t>(Field)];
    if (v.typeId() != QMetaType::QString)
        return v;
    const TField& f = m_fields[static_cast<size_t>(Field)];
    const QString text = v.toString();
    switch (f.Type) {
    case 'N':
    case 'F': {
        if (text.isEmpty())
            return {};
        bool ok = false;
        if (f.Decimals == 0) {
            const qlonglong whole = text.toLongLong(&ok);
            if (ok)
                return whole;
        }
        const double number = text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return {};
        return number;
    }
    case 'L': {
        const QChar c = text.isEmpty() ? QChar() : text[0].toUpper();
        if (c == QLatin1Char('T') || c == QLatin1Char('Y'))
            return true;
        if (c == QLatin1Char('F') || c == QLatin1Char('N'))
            return false;
        return {};
    }
    case 'D': {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case 'C':
    case 'V':
    case 'M':
        return text;
    default:
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
}

} // namespace vantu
