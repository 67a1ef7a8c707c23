#include "common/zParadoxHeader.h"
#include "platform/text/Cp1252.h"
#include "tablestore/STFileReaders.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTime>

#include <cmath>
#include <memory>
#include <mutex>

// The library's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

namespace vantu::tablestore {

namespace {

// Days from 1 January of year 1 (Paradox's day 1) to the library's serial day numbers.
constexpr long kSerialDayOfYearOne = 1721425;
constexpr double kMsPerDay = 86400000.0;

void swallowError(pxdoc_t*, int, const char* Message, void* Data) {
    auto* text = static_cast<QString*>(Data);
    if (text->isEmpty())
        *text = QString::fromLocal8Bit(Message);
}

struct TDocCloser {
    void operator()(pxdoc_t* Doc) const {
        PX_close(Doc);
        PX_delete(Doc);
    }
};

class TDecoder {
public:
    explicit TDecoder(int CodePage) {
        if (CodePage != 0 && CodePage != 1252) {
            const QByteArray name = CodePage >= 1250 && CodePage <= 1258
                                        ? QByteArray("windows-") + QByteArray::number(CodePage)
                                        : QByteArray("IBM") + QByteArray::number(CodePage);
            m_decoder = std::make_unique<QStringDecoder>(name.constData(),
                                                         QStringConverter::Flag::Stateless);
            if (!m_decoder->isValid())
                m_decoder.reset();
        }
    }
    QString operator()(const char* Data, qsizetype Size) const {
        return m_decoder ? m_decoder->decode(QByteArrayView(Data, Size)) : fromCp1252(Data, Size);
    }

private:
    std::unique_ptr<QStringDecoder> m_decoder;
};

// A blank value: every byte zero. The library reads four-byte numbers into a wider long and
// misses it.
bool isBlank(const char* Data, int Length) {
    for (int i = 0; i < Length; ++i)
        if (Data[i] != 0)
            return false;
    return true;
}

QDate dateOfDay(long Day) {
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(Day + kSerialDayOfYearOne, &year, &month, &day);
    const QDate date(year, month, day);
    return date;
}

TColumnDef columnOf(const pxfield_t& Field, const TDecoder& Decode) {
    TColumnDef c;
    c.Name = Decode(Field.px_fname, static_cast<qsizetype>(qstrlen(Field.px_fname)));
    c.Size = Field.px_flen;
    c.Decimals = Field.px_fdc;
    switch (Field.px_ftype) {
    case pxfAlpha:
        c.Type = TFieldType::ftString;
        break;
    case pxfDate:
        c.Type = TFieldType::ftDate;
        break;
    case pxfShort:
        c.Type = TFieldType::ftSmallint;
        break;
    case pxfLong:
        c.Type = TFieldType::ftInteger;
        break;
    case pxfAutoInc:
        c.Type = TFieldType::ftAutoInc;
        break;
    case pxfCurrency:
        c.Type = TFieldType::ftCurrency;
        break;
    case pxfNumber:
        c.Type = TFieldType::ftFloat;
        break;
    case pxfLogical:
        c.Type = TFieldType::ftBoolean;
        break;
    case pxfMemoBLOb:
        c.Type = TFieldType::ftMemo;
        break;
    case pxfFmtMemoBLOb:
        c.Type = TFieldType::ftFmtMemo;
        break;
    case pxfGraphic:
        c.Type = TFieldType::ftGraphic;
        break;
    case pxfBLOb:
    case pxfOLE:
        c.Type = TFieldType::ftBlob;
        break;
    case pxfTime:
        c.Type = TFieldType::ftTime;
        break;
    case pxfTimestamp:
        c.Type = TFieldType::ftDateTime;
        break;
    case pxfBCD:
        c.Type = TFieldType::ftBCD;
        break;
    case pxfBytes:
        c.Type = TFieldType::ftBytes;
        break;
    default:
        c.Type = TFieldType::ftUnknown;
        break;
    }
    // the bytes a value takes in the engine's record, as its descriptor gives them
    switch (Field.px_ftype) {
    case pxfShort:
    case pxfLogical:
        c.Size = 2;
        break;
    case pxfDate:
    case pxfLong:
    case pxfAutoInc:
    case pxfTime:
        c.Size = 4;
        break;
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp:
        c.Size = 8;
        break;
    default:
        break;
    }
    return c;
}

} // namespace

bool ReadParadoxFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows) {
    Data = TTableData();
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });
    if (!ParadoxHeaderIsSound(Path, Error))
        return false;

    QString libraryError;
    std::unique_ptr<pxdoc_t, TDocCloser> doc(PX_new2(swallowError, nullptr, nullptr, nullptr),
                                             TDocCloser());
    if (!doc)
        return false;
    doc->errorhandler_user_data = &libraryError;
    const QByteArray path = QFile::encodeName(Path);
    if (PX_open_file(doc.get(), path.constData()) < 0) {
        Error = QStringLiteral("%1 is not a Paradox table or is damaged").arg(Path);
        return false;
    }
    pxhead_t* head = doc->px_head;
    if (!head || head->px_numfields <= 0 || !head->px_fields) {
        Error = QStringLiteral("%1 is not a Paradox table or is damaged").arg(Path);
        return false;
    }
    const TDecoder decode(head->px_doscodepage);
    int32_t total = 0;
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t& field = head->px_fields[i];
        if (field.px_flen <= 0 || !field.px_fname) {
            Error = QStringLiteral("%1 is damaged").arg(Path);
            Data = TTableData();
            return false;
        }
        total += field.px_flen;
        Data.Columns.push_back(columnOf(field, decode));
    }
    if (total != head->px_recordsize) {
        Error = QStringLiteral("%1 is damaged").arg(Path);
        Data = TTableData();
        return false;
    }
    if (head->px_filetype == pxfFileTypIndexDB && head->px_primarykeyfields > 0) {
        TIndexDesc primary;
        for (int i = 0; i < head->px_primarykeyfields && i < head->px_numfields; ++i)
            primary.Fields << Data.Columns[static_cast<size_t>(i)].Name;
        primary.Options = QStringList{QStringLiteral("ixPrimary"), QStringLiteral("ixUnique")};
        Data.Indexes.push_back(primary);
    }
    if (!WithRows)
        return true;

    // The memos beyond what a record holds lie in the ".mb" file beside the table.
    const QFileInfo info(Path);
    for (const QString& entry : info.dir().entryList(QDir::Files))
        if (entry.compare(info.completeBaseName() + QStringLiteral(".mb"), Qt::CaseInsensitive) ==
            0) {
            const QByteArray blob = QFile::encodeName(info.dir().filePath(entry));
            PX_set_blob_file(doc.get(), blob.constData());
            break;
        }

    std::vector<char> record(static_cast<size_t>(head->px_recordsize));
    const auto freeValue = [&](char* Value) {
        if (Value)
            doc->free(doc.get(), Value);
    };
    for (int r = 0; r < head->px_numrecords; ++r) {
        if (!PX_get_record(doc.get(), r, record.data())) {
            Error = QStringLiteral("%1 is damaged: record %2 cannot be read").arg(Path).arg(r + 1);
            Data = TTableData();
            return false;
        }
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(head->px_numfields));
        int offset = 0;
        for (int i = 0; i < head->px_numfields; ++i) {
            const pxfield_t& field = head->px_fields[i];
            char* at = record.data() + offset;
            offset += field.px_flen;
            QVariant value;
            switch (field.px_ftype) {
            case pxfAlpha: {
                char* text = nullptr;
                if (PX_get_data_alpha(doc.get(), at, field.px_flen, &text) > 0 && text)
                    value = decode(text, static_cast<qsizetype>(qstrlen(text)));
                freeValue(text);
                break;
            }
            case pxfDate: {
                long day = 0;
                if (!isBlank(at, field.px_flen) &&
                    PX_get_data_long(doc.get(), at, field.px_flen, &day) > 0) {
                    const QDate date = dateOfDay(day);
                    if (date.isValid())
                        value = date;
                }
                break;
            }
            case pxfShort: {
                short number = 0;
                if (!isBlank(at, field.px_flen) &&
                    PX_get_data_short(doc.get(), at, field.px_flen, &number) > 0)
                    value = static_cast<qlonglong>(number);
                break;
            }
            case pxfLong:
            case pxfAutoInc: {
                long number = 0;
                if (!isBlank(at, field.px_flen) &&
                    PX_get_data_long(doc.get(), at, field.px_flen, &number) > 0)
                    value = static_cast<qlonglong>(number);
                break;
            }
            case pxfTime: {
                long ms = 0;
                if (!isBlank(at, field.px_flen) &&
                    PX_get_data_long(doc.get(), at, field.px_flen, &ms) > 0 && ms >= 0 &&
                    ms < 86400000)
                    value = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
                break;
            }
            case pxfTimestamp: {
                double stamp = 0;
                if (PX_get_data_double(doc.get(), at, field.px_flen, &stamp) > 0 &&
                    std::isfinite(stamp) && stamp >= 0 && stamp < 1e16) {
                    const double days = std::floor(stamp / kMsPerDay);
                    const QDate date = dateOfDay(static_cast<long>(days));
                    const int ms = static_cast<int>(stamp - days * kMsPerDay);
                    if (date.isValid() && ms >= 0 && ms < 86400000)
                        value = QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
                }
                break;
            }
            case pxfCurrency:
            case pxfNumber: {
                double number = 0;
                if (PX_get_data_double(doc.get(), at, field.px_flen, &number) > 0)
                    value = number;
                break;
            }
            case pxfLogical: {
                char flag = 0;
                if (PX_get_data_byte(doc.get(), at, field.px_flen, &flag) > 0)
                    value = flag != 0;
                break;
            }
            case pxfBCD: {
                char* text = nullptr;
                if (PX_get_data_bcd(doc.get(), reinterpret_cast<unsigned char*>(at), field.px_fdc,
                                    &text) > 0 &&
                    text)
                    value = QString::fromLatin1(text).toDouble();
                freeValue(text);
                break;
            }
            case pxfBytes: {
                char* bytes = nullptr;
                if (PX_get_data_bytes(doc.get(), at, field.px_flen, &bytes) > 0 && bytes)
                    value = QByteArray(bytes, field.px_flen);
                freeValue(bytes);
                break;
            }
            case pxfMemoBLOb:
            case pxfFmtMemoBLOb:
            case pxfBLOb:
            case pxfOLE:
            case pxfGraphic: {
                char* blob = nullptr;
                int mod = 0;
                int size = 0;
                const int got =
                    field.px_ftype == pxfGraphic
                        ? PX_get_data_graphic(doc.get(), at, field.px_flen, &mod, &size, &blob)
                        : PX_get_data_blob(doc.get(), at, field.px_flen, &mod, &size, &blob);
                if (got > 0 && blob && size > 0) {
                    if (field.px_ftype == pxfMemoBLOb || field.px_ftype == pxfFmtMemoBLOb)
                        value = decode(blob, size);
                    else
                        value = QByteArray(blob, size);
                }
                freeValue(blob);
                break;
            }
            default:
                break;
            }
            row.push_back(value);
        }
        Data.Rows.push_back(std::move(row));
    }
    return true;
}

} // namespace vantu::tablestore
