/*
 * Turns a text field into TEC printer commands: a format command for each line with its position
 * and look, and a data command with its characters. Place sets the origin, ComputeLinePitch the
 * step between lines, and CreateLine moves the origin on line by line, so each builds on the one
 * before. Generate then makes its checks on the finished lines before it writes to either file.
 * The Tx30 and Tx72 classes supply font tables, magnification limits, rotated origins and command
 * layouts, and work on the same X1, Y1 and LineNumbers as the base class.
 */
#include "drivers/toshiba/MarkTextField.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/DrvFontLib.h"
#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecFonts.h"
#include "drivers/toshiba/TecMessages.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/Cp1252.h"

#include <cstdlib>

namespace vantu::toshiba {

namespace {

// The digit counts quarter turns the other way round: 900 is one turn and gives 4 - 1 = 3, 2700 is
// three and gives 1. Any other angle falls to 0, the digit of unrotated text.
int32_t rotationDigit(int32_t Rotation) {
    switch (Rotation) {
    case 900:
        return 3;
    case 1800:
        return 2;
    case 2700:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// Keeps the magnification to one character: 9 gives '9', 10 gives 'A', 16 gives 'G'. The value
// must be clamped beforehand, as Tx30_TextField::magnification does, or the result runs past 'G'.
char magnificationCodeB30(int32_t Magnification) {
    return Magnification <= 9 ? static_cast<char>('0' + Magnification)
                              : static_cast<char>('A' + Magnification - 10);
}

// ---- TMarkTextField ----

TMarkTextField::TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericTextField(Record, Model), m_mark(Model) {
    CounterNumbering = true;
    CentreOnWidth = Model.CentresFields();
    FontLetterRanges = {{{'A', 'T'}, {'1', '9'}}};
    RotationDigit = rotationDigit(Rotation);
    Attribute = Record.Text.Reverse != 0 ? 'W' : 'B';
}

int32_t TMarkTextField::GetFontCode(const QByteArray& FontName) {
    // The cast to unsigned keeps a code above 127 from turning negative where char is signed.
    return static_cast<uint8_t>(FontCodeFromName(fromCp1252(FontName)));
}

// rotate() must come last, because the rotation methods overwrite parts of X1 and Y1. X2 and Y2
// keep the far corner, which Tx30_TextField::ComputeLinePitch needs later.
void TMarkTextField::Place() {
    X1 = m_mark.UnitsX(AnchorX);
    Y1 = m_mark.UnitsY(AnchorY);
    X2 = m_mark.UnitsX(BoxRight);
    Y2 = m_mark.UnitsY(BoxBottom);
    rotate();
}

void TMarkTextField::ComputeLinePitch() {
    Width = m_mark.UnitsX(BoxRight - BoxLeft);
    Height = m_mark.UnitsY(BoxBottom - BoxTop);
    // A field without lines counts as one, which avoids a division by zero. A frame 100 units high
    // with 3 lines gives 33.3, so a pitch of 33.
    const double lines = qMax(1, LineCount);
    const int32_t extent = Rotation == 900 || Rotation == 2700 ? Width : Height;
    LinePitch = static_cast<int32_t>(RoundHalfEven(extent / lines));
}

drvengine::TGenericSingleTextLine TMarkTextField::CreateLine(int32_t Index,
                                                             const QByteArray& Text) {
    if (Index >= 1) {
        switch (Rotation) {
        case 0:
            Y1 += LinePitch;
            break;
        case 900:
            X1 += LinePitch;
            break;
        case 1800:
            Y1 -= LinePitch;
            break;
        case 2700:
            X1 -= LinePitch;
            break;
        default:
            break;
        }
    }
    // An empty line becomes a blank, so it still has a first character to measure and takes its
    // own string number.
    return {Text.isEmpty() ? QByteArray(" ") : Text, X1, Y1};
}

void TMarkTextField::SetCounterMode() {
    // Only kinds 1 and 2 count, and only while FamilyValue4 is 0; otherwise the step is 0. The
    // overrides call this first and add just the direction sign, with 2 meaning down.
    const bool counts = FamilyValue1 == 1 || FamilyValue1 == 2;
    IncrementStep = counts && FamilyValue4 == 0 ? 1 : 0;
}

bool TMarkTextField::valuesFit() const {
    for (const drvengine::TGenericSingleTextLine& line : Lines)
        if (!fitsDigits(line.X, 4) || !fitsDigits(line.Y, 4))
            return false;
    // The spacing is checked without its sign because the sign is written as a character of its
    // own, PitchSign.
    return fitsDigits(std::abs(CharSpacing), 2) && fitsDigits(FamilyValue3, 2);
}

void TMarkTextField::Generate() {
    SetCounterMode();
    PitchSign = CharSpacing > 0 ? '+' : '-';
    // The lines are all checked before the first write, so a refused field leaves no partial
    // command in the sequence files.
    for (const drvengine::TGenericSingleTextLine& line : Lines)
        if (m_mark.ActsAsFraming(line.Text)) {
            Refuse(SFramingInData);
            return;
        }
    if (!valuesFit()) {
        Refuse(SOutOfRange);
        return;
    }
    // Has to run before the number is read, since Tx72_TextField sets a new starting number here.
    beforeNumbering();
    const int32_t first = m_mark.GetTextAreaNumber();
    const int32_t count = static_cast<int32_t>(Lines.size());
    // A string number the printer does not have: no command at all.
    if (first + count - 1 > m_mark.GetMaxGraphicAreas()) {
        Refuse(STooManyGraphicAreas);
        return;
    }
    LineNumbers.clear();
    // The lines take consecutive numbers: three lines starting at 5 become 5, 6 and 7. Format and
    // data commands both read this list, which is how the data finds its format.
    for (int32_t i = 0; i < count; ++i)
        LineNumbers << QByteArray::number(first + i);
    if (m_mark.DefinesFields()) {
        for (int32_t i = 0; i < count; ++i) {
            WriteText(GetFormatFile(), GetFormatCommand(i));
            m_mark.RecordArea(Y1, Y2);
        }
    }
    for (int32_t i = 0; i < count; ++i)
        WriteText(GetDataFile(), GetDataHead(i) + Lines[i].Text + t1() + t2());
}

// ---- Tx30_TextField ----

Tx30_TextField::Tx30_TextField(drvengine::TDriverFieldRecord& Record, TFM_30& Model)
    : TMarkTextField(Record, Model), m_family(Model) {}

char Tx30_TextField::FontCodeFromName(const QString& FontName) const {
    return findTecFont(fontsB30(), otherFontB30(), FontName).Code;
}

int32_t Tx30_TextField::magnification() const {
    return qBound(1, HMagnification, 16);
}

void Tx30_TextField::Rotate90() {
    X1 = m_mark.UnitsX(BoxLeft);
    Y1 = m_mark.UnitsY(BoxBottom);
}

// Sets only X1; the Y1 of this rotation comes from ComputeLinePitch, because it depends on the
// pitch. Rotate270 likewise leaves X1 to it.
void Tx30_TextField::Rotate180() {
    X1 = m_mark.UnitsX(BoxRight);
}

void Tx30_TextField::Rotate270() {
    Y1 = m_mark.UnitsY(BoxTop);
}

// For 1800 and 2700 the first line starts one pitch inside the far edge, and CreateLine steps back
// from there. With Y2 at 500 and a pitch of 100, the lines fall at 400, 300 and so on. Place must
// have set X2 and Y2 by then.
void Tx30_TextField::ComputeLinePitch() {
    TMarkTextField::ComputeLinePitch();
    if (Rotation == 1800)
        Y1 = Y2 - LinePitch;
    else if (Rotation == 2700)
        X1 = X2 - LinePitch;
}

int32_t Tx30_TextField::FirstCharWidth(const QByteArray& Line) const {
    TFontLibrary library;
    library.SetFileName(m_mark.GetFontFileName());
    for (int32_t i = 0; i < library.FontCount(); ++i) {
        const TCustomFont* font = library.GetFont(i);
        // Fonts are matched by resource number, which has to equal the printer's font code.
        if (font != nullptr && font->ResourceId() == FontCode)
            return font->TextWidth(Line.left(1));
    }
    return 0;
}

int32_t Tx30_TextField::FirstCharExtent(const QByteArray& Line, bool Horizontal) const {
    const int32_t resolution = Horizontal ? m_mark.GetResolutionX() : m_mark.GetResolutionY();
    const double dots = static_cast<double>(FirstCharWidth(Line)) * magnification();
    // An inch is 254 tenths of a millimetre, so dots * 254 / resolution gives output units. A
    // 24-dot character at magnification 2 and 203 dots per inch gives 48 * 254 / 203 = 60.06, so
    // 60.
    return static_cast<int32_t>(RoundHalfEven(dots * 254 / resolution));
}

drvengine::TGenericSingleTextLine Tx30_TextField::CreateLine(int32_t Index,
                                                             const QByteArray& Text) {
    // The shift below changes only the returned line, not X1 or Y1. It therefore does not add up
    // from line to line, although each line has its own first character and its own shift.
    drvengine::TGenericSingleTextLine line = TMarkTextField::CreateLine(Index, Text);
    if (Rotation == 1800)
        line.X -= FirstCharExtent(line.Text, true);
    else if (Rotation == 900)
        line.Y -= FirstCharExtent(line.Text, false);
    return line;
}

void Tx30_TextField::SetCounterMode() {
    TMarkTextField::SetCounterMode();
    CountSign = FamilyValue1 == 2 ? 'D' : 'I';
}

QByteArray Tx30_TextField::GetFormatCommand(int32_t Line) {
    const drvengine::TGenericSingleTextLine& line = Lines[Line];
    // Single characters are wrapped as zero-terminated strings because the format takes them with
    // %s.
    const char magnification[2] = {magnificationCodeB30(this->magnification()), 0};
    const char letter[2] = {CommandLetter, 0};
    const char attribute[2] = {Attribute, 0};
    const char sign[2] = {CountSign, 0};
    const int32_t number = LineNumbers[Line].toInt();
    // The two layouts differ only in the signed two-digit pitch after the font letter; a spacing
    // of 0 is written as -00.
    if (m_family.WritesTextPitch()) {
        const char pitch[2] = {PitchSign, 0};
        return tecFormat("%sP%s%2.2d;%4.4d,%4.4d,%s,%s,%s,%s%2.2d,%d%d,%s,%s%5.5d%s%s", p(), letter,
                         number, line.X, line.Y, magnification, magnification,
                         FontLetter.constData(), pitch, std::abs(CharSpacing), RotationDigit,
                         RotationDigit, attribute, sign, IncrementStep, t1(), t2());
    }
    return tecFormat("%sP%s%2.2d;%4.4d,%4.4d,%s,%s,%s,%d%d,%s,%s%5.5d%s%s", p(), letter, number,
                     line.X, line.Y, magnification, magnification, FontLetter.constData(),
                     RotationDigit, RotationDigit, attribute, sign, IncrementStep, t1(), t2());
}

QByteArray Tx30_TextField::GetDataHead(int32_t Line) {
    const char letter[2] = {CommandLetter, 0};
    return tecFormat("%sr%s%2.2d;", p(), letter, LineNumbers[Line].toInt());
}

// ---- Tx72_TextField ----

Tx72_TextField::Tx72_TextField(drvengine::TDriverFieldRecord& Record, TFM_72& Model)
    : TMarkTextField(Record, Model) {}

char Tx72_TextField::FontCodeFromName(const QString& FontName) const {
    return findTecFont(fontsB372(), otherFontB372(), FontName).Code;
}

int32_t Tx72_TextField::magnification() const {
    return qBound(1, HMagnification, 8);
}

void Tx72_TextField::Rotate90() {
    X1 = m_mark.UnitsX(AnchorX);
    Y1 = m_mark.UnitsY(BoxBottom);
}

void Tx72_TextField::Rotate180() {
    X1 = m_mark.UnitsX(BoxRight);
    Y1 = m_mark.UnitsY(BoxBottom);
}

void Tx72_TextField::Rotate270() {
    X1 = m_mark.UnitsX(BoxRight);
    Y1 = m_mark.UnitsY(AnchorY);
}

void Tx72_TextField::SetCounterMode() {
    TMarkTextField::SetCounterMode();
    CountSign = FamilyValue1 == 2 ? '-' : '+';
}

// Gives each label across its own block of numbers, LineCount apart. In column 2, a field with 3
// lines and FieldNumber 1 starts at 1 * 3 + 1 = 4. Column 1 keeps the number already set.
void Tx72_TextField::beforeNumbering() {
    const int32_t column = m_mark.GetLabelColumn();
    if (column > 1)
        m_mark.SetTextAreaNumber((column - 1) * LineCount + FieldNumber);
}

QByteArray Tx72_TextField::GetFormatCommand(int32_t Line) {
    const drvengine::TGenericSingleTextLine& line = Lines[Line];
    // Magnification is written in tenths, 10 to 80. The clamp to 8 in magnification() also keeps
    // it within the two digits of the command.
    const int32_t m = 10 * magnification();
    const char letter[2] = {CommandLetter, 0};
    const char attribute[2] = {Attribute, 0};
    const char sign[2] = {CountSign, 0};
    const char pitch[2] = {PitchSign, 0};
    // The step is padded to ten digits, so counting up by one reads +0000000001. FamilyValue3
    // follows the Z in two digits, the width valuesFit checks it against.
    return tecFormat("%sP%s%3.3d;%4.4d,%4.4d,%2.2d,%2.2d,%s,%s%2.2d,%d%d,%s,%s%1.10d,Z%2.2d%s%s",
                     p(), letter, LineNumbers[Line].toInt(), line.X, line.Y, m, m,
                     FontLetter.constData(), pitch, std::abs(CharSpacing), RotationDigit,
                     RotationDigit, attribute, sign, IncrementStep, FamilyValue3, t1(), t2());
}

QByteArray Tx72_TextField::GetDataHead(int32_t Line) {
    const char letter[2] = {CommandLetter, 0};
    return tecFormat("%sR%s%3.3d;", p(), letter, LineNumbers[Line].toInt());
}

} // namespace vantu::toshiba
