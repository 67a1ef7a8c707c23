#include "drivers/datamax/MarkTextField.h"

#include "drivers/datamax/DplText.h"
#include "drivers/datamax/Mark.h"
#include "drivers/datamax/MarkFieldManager.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/Cp1252.h"

namespace vantu::datamax {

TMarkTextField::TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericTextField(Record, Model), m_mark(Model) {
    FontLetterRanges = {{{'A', 'Z'}, {'0', '8'}}};
}

int32_t TMarkTextField::GetFontCode(const QByteArray& FontName) {
    return static_cast<uint8_t>(dplFont(fromCp1252(FontName)).Id);
}

void TMarkTextField::Generate() {
    const TMarkFieldManager units(m_mark, *this, Name);
    const double k = units.K();
    // The reference point: the box's corner where the first character of the last line
    // starts, by rotation.
    const int32_t left = units.Column(BoxLeft);
    const int32_t right = units.Column(BoxRight);
    const int32_t bottom = units.Row(BoxBottom);
    const int32_t top = units.Row(BoxTop);
    int32_t x = left;
    int32_t y = bottom;
    switch (Rotation) {
    case 900:
        x = right;
        break;
    case 1800:
        x = right;
        y = top;
        break;
    case 2700:
        y = top;
        break;
    default:
        break;
    }
    // One line's share of the box across the lines, in hundredths. The box already holds the
    // lines at their printed size: a share multiplied by the font multiplier would place every
    // line but the last outside it.
    const auto lines = static_cast<int32_t>(Lines.size());
    const bool across = Rotation == 900 || Rotation == 2700;
    const double extent = across ? BoxRight - BoxLeft : BoxBottom - BoxTop;
    const auto lineDots = RoundHalfEven(extent / qMax(1, lines));
    const auto pitch = static_cast<int32_t>(RoundHalfEven(k * static_cast<double>(lineDots)));

    // The records are made in one buffer: a field is written for every label.
    char head[8];
    qsizetype headLength = 0;
    head[headLength++] = static_cast<char>('0' + rotationCode(Rotation));
    if (!FontLetter.isEmpty())
        head[headLength++] = FontLetter.front();
    head[headLength++] = multiplierChar(HMagnification);
    head[headLength++] = multiplierChar(VMagnification);
    for (int32_t i = 0; i < 3; ++i)
        head[headLength++] = '0';
    const bool increments = FamilyValue1 != 0 && FamilyValue4 == 0;
    const QByteArray mirror = units.MirrorLine();

    // Every line is checked before anything is written: a refused text writes nothing.
    QByteArray records;
    records.reserve(static_cast<qsizetype>(lines) * (mirror.size() + 64));
    for (int32_t i = 0; i < lines; ++i) {
        const QByteArray& text = Lines[static_cast<size_t>(i)].Text;
        units.CheckData(text);
        const int32_t offset = pitch * (lines - 1 - i);
        int32_t px = x;
        int32_t py = y;
        switch (Rotation) {
        case 900:
            px = x - offset;
            break;
        case 1800:
            py = y - offset;
            break;
        case 2700:
            px = x + offset;
            break;
        default:
            py = y + offset;
            break;
        }
        const QByteArray row = units.Fixed(py, 4, "row");
        const QByteArray column = units.Fixed(px, 4, "column");
        records.append(mirror)
            .append(head, headLength)
            .append(row)
            .append(column)
            .append(text)
            .append(Crlf);
        if (increments)
            records.append(FamilyValue1 == 1 ? '+' : '-').append("00000001").append(Crlf);
    }
    WriteText(units.Letter(), records);
}

} // namespace vantu::datamax
