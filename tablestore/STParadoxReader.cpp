/*
 * Loads a Paradox table into a TTableData: its columns, its primary key and, when asked, its rows.
 * The header is checked before the library opens the file, and the field lengths are then held
 * against the record size, because rows are later cut by those lengths alone. Each record goes
 * through one buffer, walked field by field; a blank or unusable value becomes a null QVariant and
 * the row goes on. Text passes through one decoder chosen from the header's code page, and blobs
 * are found here in the memo file, held whole in memory. A failure leaves the table empty, not
 * partly filled.
 */
#include "common/zParadoxHeader.h"
#include "platform/path/Path.h"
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
#include <cstdint>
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
// 24 * 60 * 60 * 1000; a double, like the stamp it divides.
constexpr double kMsPerDay = 86400000.0;

// Data is the QString set as errorhandler_user_data. The first message is kept, so that errors
// following from it do not cover the cause.
void swallowError(pxdoc_t*, int, const char* Message, void* Data) {
    auto* text = static_cast<QString*>(Data);
    if (text->isEmpty())
        *text = QString::fromLocal8Bit(Message);
}

// Closes the file before the document that holds it is freed; unique_ptr does not call this for a
// null document.
struct TDocCloser {
    void operator()(pxdoc_t* Doc) const {
        PX_close(Doc);
        PX_delete(Doc);
    }
};

// Turns the table's bytes into text by its code page: 1251 asks Qt for "windows-1251", 850 for
// "IBM850". Code pages 0 and 1252, and one Qt has no converter for, go through fromCp1252.
class TDecoder {
public:
    explicit TDecoder(int CodePage) {
        if (CodePage != 0 && CodePage != 1252) {
            const QByteArray name = CodePage >= 1250 && CodePage <= 1258
                                        ? QByteArray("windows-") + QByteArray::number(CodePage)
                                        : QByteArray("IBM") + QByteArray::number(CodePage);
            // Stateless, because one decoder serves all values: a sequence cut off at the end of
            // one value must not run into the next.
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
    // Null means that the text is read as Windows-1252.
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

// Put together byte by byte, so that At needs no alignment and the host's byte order plays no
// part: 28 01 00 00 gives 0x128, which is 296.
std::uint32_t littleEndian32(const char* At) {
    const auto* b = reinterpret_cast<const unsigned char*>(At);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

// A blob field's value: the bytes the record holds when they fit its leader, else those of the
// ".mb" file it points to, in a block of its own (type 2) or a share of a suballocated block
// (type 3). Every offset and length is held to the file: the library's own blob reading overruns
// its stack on a damaged memo file. Header: the size of a type 2 block's head (17 for
// graphics, which keep 8 bytes more before their data). False when the value cannot be found.
bool blobValue(const char* Data, int Length, const QByteArray& Memo, int Header,
               QByteArray& Value) {
    Value.clear();
    // The field ends in ten bytes: a pointer of four, a size of four and two that are not read
    // here. A field of 30 bytes thus keeps a leader of 20.
    const int leader = Length - 10;
    if (leader < 0)
        return false;
    const std::uint32_t pointer = littleEndian32(Data + leader);
    // Held in 64 bits, so that the sums of offset, head and size below cannot overflow whatever
    // the file says.
    const std::int64_t size = littleEndian32(Data + leader + 4);
    // A graphic's size counts the 8 extra bytes before its data: a size of 108 means 100 bytes of
    // picture.
    const std::int64_t bytes = Header == 17 ? size - 8 : size;
    if (bytes <= 0)
        return true; // no value
    // A short value lies wholly in the record, so it is found even without a memo file.
    if (bytes <= leader) {
        Value = QByteArray(Data, static_cast<qsizetype>(bytes));
        return true;
    }
    // The pointer's low byte is an entry number, the rest the block's place: 0x00001203 is entry 3
    // of the block at 0x1200.
    const std::int64_t offset = pointer & 0xffffff00u;
    const std::uint32_t index = pointer & 0xffu;
    constexpr std::int64_t kBlock = 4096;
    // a file's last block may end with its data
    if (offset == 0 || offset + Header > Memo.size())
        return false;
    // The check above leaves at least 9 bytes here, enough for the block's type and the size at
    // bytes 3 to 6.
    const char* block = Memo.constData() + offset;
    if (block[0] == 2) {
        // one blob: the head repeats its size, the data follows it
        if (index != 0xff || littleEndian32(block + 3) != size ||
            offset + Header + bytes > Memo.size())
            return false;
        Value = Memo.mid(static_cast<qsizetype>(offset + Header), static_cast<qsizetype>(bytes));
        return true;
    }
    if (block[0] == 3) {
        // blobs of 16-byte units, found through the block's table of 64 entries of 5 bytes
        if (index >= 64 || offset + 12 + 64 * 5 > Memo.size())
            return false;
        // An entry gives the start in units of 16 bytes (byte 0), the number of units (byte 1) and
        // the bytes used in the last unit (byte 4). A blob of 40 bytes takes 3 units with 8 in the
        // last: 2 * 16 + 8 = 40. An entry that disagrees with the record's size is refused.
        const auto* entry = reinterpret_cast<const unsigned char*>(block + 12 + index * 5);
        const std::int64_t units = entry[1];
        if (units == 0 || (units - 1) * 16 + entry[4] != size)
            return false;
        const std::int64_t start = std::int64_t(entry[0]) * 16;
        // The table ends at byte 332, so the first start that passes is unit 21 (byte 336); the
        // data must also end within its 4096-byte block and within the file.
        if (start < 12 + 64 * 5 || start + bytes > kBlock || offset + start + bytes > Memo.size())
            return false;
        Value = QByteArray(block + start, static_cast<qsizetype>(bytes));
        return true;
    }
    return false;
}

// Day 1 becomes serial day 1721426, 1 January of year 1. Numbers that make no real date give an
// invalid QDate, so callers test isValid before they use it.
QDate dateOfDay(long Day) {
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(Day + kSerialDayOfYearOne, &year, &month, &day);
    const QDate date(year, month, day);
    return date;
}

// Whether a field's length is that of its type: numbers, dates and times have one size, a
// BCD number its 17 bytes and at most 32 decimals, a blob its leader and 10 bytes more.
bool fieldLengthFits(const pxfield_t& Field) {
    switch (Field.px_ftype) {
    case pxfShort:
        return Field.px_flen == 2;
    case pxfLogical:
        return Field.px_flen == 1;
    case pxfDate:
    case pxfLong:
    case pxfAutoInc:
    case pxfTime:
        return Field.px_flen == 4;
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp:
        return Field.px_flen == 8;
    case pxfBCD:
        return Field.px_flen == 17 && Field.px_fdc >= 0 && Field.px_fdc <= 32;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
    case pxfBLOb:
    case pxfOLE:
    case pxfGraphic:
        return Field.px_flen >= 10;
    // Text, plain bytes and unlisted types have no fixed size; ReadParadoxFile itself refuses a
    // length of zero or less.
    default:
        return true;
    }
}

// Describes one field in two steps: the first switch picks the type, the second replaces the
// file's length where the engine's record uses another. A logical takes 1 byte in the file but
// gets Size 2; an alpha field of 20 keeps its 20.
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
    // A type without a counterpart still gets a column, so that columns and row values keep the
    // same positions.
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

// Data is emptied at the start and again when damage shows up midway, so after false it holds no
// columns or rows of a half-read table. With WithRows false the work ends after the columns and
// the key.
bool ReadParadoxFile(const QString& Path, TTableData& Data, QString& Error, bool WithRows) {
    Data = TTableData();
    static std::once_flag booted;
    // The library is started once for the whole process; threads arriving together wait until that
    // is done.
    std::call_once(booted, [] { PX_boot(); });
    if (!ParadoxHeaderIsSound(Path, Error))
        return false;

    // Declared before doc and so destroyed after it: closing the document may still report an
    // error into this text.
    QString libraryError;
    std::unique_ptr<pxdoc_t, TDocCloser> doc(PX_new2(swallowError, nullptr, nullptr, nullptr),
                                             TDocCloser());
    if (!doc)
        return false;
    doc->errorhandler_user_data = &libraryError;
    // The library takes a C string, so the name is given in the bytes the file system uses; the
    // array must live through the call.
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
        // the library copies a number of a fixed size into a buffer of that size, by the
        // length the header gives: a length of another size overruns it
        if (field.px_flen <= 0 || !field.px_fname || !fieldLengthFits(field)) {
            Error = QStringLiteral("%1 is damaged").arg(Path);
            Data = TTableData();
            return false;
        }
        total += field.px_flen;
        Data.Columns.push_back(columnOf(field, decode));
    }
    // The row loop finds each field by adding up the lengths before it. Only when their sum is the
    // record size does every field lie inside the record buffer: lengths 4, 20 and 8 need a record
    // of 32.
    if (total != head->px_recordsize) {
        Error = QStringLiteral("%1 is damaged").arg(Path);
        Data = TTableData();
        return false;
    }
    // The key is made of the table's first fields: a count of 2 names columns 0 and 1. The second
    // bound in the loop keeps a count larger than the table from reading past Columns.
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
    // It is named as the table is, else in another letter case.
    QByteArray memo;
    const QFileInfo info(Path);
    // When the memo file is missing or cannot be opened, memo stays empty: values that fit their
    // leader still load, the longer ones become null.
    QFile memoFile(resolveCaseInsensitive(info.dir().filePath(info.completeBaseName() + ".mb")));
    if (QFileInfo(memoFile).isFile() && memoFile.open(QIODevice::ReadOnly))
        memo = memoFile.readAll();

    // One buffer serves all records, so each value below is copied out of it before the next
    // record overwrites it.
    std::vector<char> record(static_cast<size_t>(head->px_recordsize));
    // Text and bytes handed out by the library come from the document's own allocator and must go
    // back through it, also when the value was not used.
    const auto freeValue = [&](char* Value) {
        if (Value)
            doc->free(doc.get(), Value);
    };
    for (int r = 0; r < head->px_numrecords; ++r) {
        // One unreadable record gives up the whole table. Records count from 0 here and from 1 in
        // the message.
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
                // The text ends at its first zero byte, so the padding of a short value is left
                // out.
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
                // Paradox stores numbers with the sign bit flipped, a short 0 as 80 00, so a field
                // of zero bytes is blank and not the number 0.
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
                // Milliseconds since midnight, accepted from 0 to 86399999: 3661000 gives
                // 01:01:01. Anything else stays null.
                if (!isBlank(at, field.px_flen) &&
                    PX_get_data_long(doc.get(), at, field.px_flen, &ms) > 0 && ms >= 0 &&
                    ms < 86400000)
                    value = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
                break;
            }
            case pxfTimestamp: {
                double stamp = 0;
                // The upper bound keeps the day count below about 116 million, so that the cast to
                // long holds it. A stamp of 90000000 splits into day 1 and 3600000 ms: 1 January
                // of year 1, 01:00.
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
                // Without a positive result the value stays null, so a blank number can be told
                // from 0.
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
                // The library hands the number over as text. It becomes a double, so digits beyond
                // a double's precision are rounded.
                if (PX_get_data_bcd(doc.get(), reinterpret_cast<unsigned char*>(at), field.px_fdc,
                                    &text) > 0 &&
                    text)
                    value = QString::fromLatin1(text).toDouble();
                freeValue(text);
                break;
            }
            case pxfBytes: {
                char* bytes = nullptr;
                // The full field length is taken, as zero bytes are data here and do not end the
                // value.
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
                QByteArray blob;
                // 17 and 9 are the head sizes blobValue expects for graphics and for the rest. A
                // blob that is not found, or is empty, leaves null, and the record is kept.
                if (blobValue(at, field.px_flen, memo, field.px_ftype == pxfGraphic ? 17 : 9,
                              blob) &&
                    !blob.isEmpty()) {
                    if (field.px_ftype == pxfMemoBLOb || field.px_ftype == pxfFmtMemoBLOb)
                        value = decode(blob.constData(), blob.size());
                    else
                        value = blob;
                }
                break;
            }
            default:
                break;
            }
            // Pushed for every field, null included, so that a row's index is its column's index.
            row.push_back(value);
        }
        Data.Rows.push_back(std::move(row));
    }
    return true;
}

} // namespace vantu::tablestore
