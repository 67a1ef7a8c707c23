/*
 * Writes one bar code field as a DPL record. Generate turns the field's box into a row and a
 * column according to its rotation, moves that point past the guard bars, adapts the data to the
 * symbology, and then checks and writes everything. TMarkFieldManager supplies the scale, the
 * reference height and the checks; RecordData supplies the bytes to encode.
 */
#include "drivers/datamax/MarkBarCodeField.h"

#include "drivers/datamax/DplCode128.h"
#include "drivers/datamax/DplText.h"
#include "drivers/datamax/Mark.h"
#include "drivers/datamax/MarkFieldManager.h"
#include "drivers/engine/DrvMessages.h"
#include "platform/numeric/Rounding.h"

#include <algorithm>

namespace vantu::datamax {

namespace {

constexpr double InchPerMillimetre = 0.03937;

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

// The EAN and UPC symbologies with their add-ons.
bool eanUpc(int32_t Type) {
    return (Type >= 1 && Type <= 5) || (Type >= 9 && Type <= 15);
}

} // namespace

TMarkBarCodeField::TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericBarCodeField(Record, Model), m_mark(Model) {
    EscapeChar = '&';
}

QByteArray TMarkBarCodeField::RecordData() const {
    if (m_record.Header.Data == nullptr || m_record.Header.DataLength <= 0)
        return {};
    // The record's data ends at its first zero byte, as the element hands it over.
    const QByteArray data(m_record.Header.Data, m_record.Header.DataLength);
    const qsizetype zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

void TMarkBarCodeField::Generate() {
    const TMarkFieldManager units(m_mark, *this, Name);
    if (CommandName.isEmpty() || CommandName == "CB_NONE")
        units.Refuse(drvengine::SNoBarcodeCommand);
    const double k = units.K();
    const double h = units.H();
    // Both widths are held to the range that multiplierChar can write as one character. The
    // positions below use the clamped narrow value too, so they match the record.
    const int32_t narrow = std::clamp<int32_t>(NarrowWidth, 1, 24);
    const int32_t wide = std::clamp<int32_t>(WideWidth, 1, 24);
    const int32_t height = roundToInt(BarHeight * 10 * InchPerMillimetre);
    // Room for the human-readable text under the bars.
    int32_t readable = 0;
    if (eanUpc(BarcodeType)) {
        // Narrow 2 at 203 dpi: 25.4 / 203 * 32 * 2 = 8.01, so 8.
        readable = roundToInt(25.4 / m_mark.GetResolutionX() * 32 * narrow);
    } else {
        const int64_t ratio = RoundHalfEven(WideRatio);
        // A rounded ratio of 1 reserves nothing and 2 reserves 6; every other value, 0 included,
        // reserves 9.
        readable = ratio == 1 ? 0 : ratio == 2 ? 6 : 9;
    }
    const double room = height + readable;
    int32_t column = 0;
    int32_t row = 0;
    // Each rotation starts from another corner of the box, and room moves the point on the axis
    // across the bars. Rows count from h downwards, hence the subtraction. Unrotated, with k 2, h
    // 1000, BoxLeft 50, BoxTop 100 and room 45, the column is 100 and the row 1000 - 245 = 755.
    switch (Rotation) {
    case 900:
        column = roundToInt(k * BoxLeft + room);
        row = roundToInt(h - k * BoxBottom);
        break;
    case 1800:
        column = roundToInt(k * BoxRight);
        row = roundToInt(h - (k * BoxBottom - room));
        break;
    case 2700:
        column = roundToInt(k * BoxRight - room);
        row = roundToInt(h - k * BoxTop);
        break;
    default:
        column = roundToInt(k * BoxLeft);
        row = roundToInt(h - (k * BoxTop + room));
        break;
    }
    // The guard bars before the first digit.
    int32_t guard = 0;
    if (BarcodeType == 1 || BarcodeType == 11 || BarcodeType == 12)
        guard = roundToInt(k * narrow * 7);
    else if (eanUpc(BarcodeType))
        guard = roundToInt(k * narrow * 4);
    // The shift follows the direction of reading, so it changes the column at 0 and 180 degrees
    // and the row at the quarter turns.
    switch (Rotation) {
    case 900:
        row += guard;
        break;
    case 1800:
        column -= guard;
        break;
    case 2700:
        row -= guard;
        break;
    default:
        column += guard;
        break;
    }

    QByteArray data = RecordData();
    // The data is adapted before CheckData, so that the check sees the very bytes the record will
    // carry.
    if (BarcodeType == 6 || BarcodeType == 7)
        data = dplCode128(data);
    else if (BarcodeType == 13)
        data = data.left(11);
    else if (BarcodeType == 17 || BarcodeType == 20)
        data = data.toUpper();
    units.CheckData(data);

    // The letter case of the identifier switches the readable text: upper case prints it, lower
    // case leaves it out.
    const QByteArray identifier = ShowReadable != 0 ? CommandName.toUpper() : CommandName.toLower();
    // Checked in the record's order, so that the message names the first value that fails.
    const QByteArray heightText = units.Fixed(height, 3, "bar height");
    const QByteArray rowText = units.Fixed(row, 4, "row");
    const QByteArray columnText = units.Fixed(column, 4, "column");
    // The record made in one buffer: a field is written for every label.
    QByteArray record;
    record.reserve(48 + identifier.size() + data.size());
    // Rotation 0, identifier "A", wide 3 and narrow 1 make "1A31", followed by height, row, column
    // and data. The order and the field widths are fixed, as no separators stand between the
    // values.
    record.append(units.MirrorLine())
        .append(static_cast<char>('0' + rotationCode(Rotation)))
        .append(identifier)
        .append(multiplierChar(wide))
        .append(multiplierChar(narrow))
        .append(heightText)
        .append(rowText)
        .append(columnText)
        .append(data)
        .append(Crlf);
    // This extra line follows the finished record. A FamilyValue1 of 1 gives '+', any other value
    // except 0 gives '-', and a FamilyValue4 other than 0 suppresses the line.
    if (FamilyValue1 != 0 && FamilyValue4 == 0)
        record.append(FamilyValue1 == 1 ? '+' : '-').append("00000001").append(Crlf);
    WriteText(units.Letter(), record);
}

} // namespace vantu::datamax
