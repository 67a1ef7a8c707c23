/*
 * Turns a barcode field into a format command and a data command. Init converts the data and
 * sizes, Place and the rotation methods set the corners in output units, and Prepare shifts the
 * origin; Generate relies on all these results. It tests the values, settles the area number and
 * writes the outputs. The two subclasses supply the command layouts, the file letters, the counter
 * signs and tighter digit limits.
 */
#include "drivers/toshiba/MarkBarCodeField.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecMessages.h"
#include "platform/numeric/Rounding.h"

namespace vantu::toshiba {

namespace {

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

// Rotation is in tenths of a degree, and the digits run the opposite way: 900 gives 3 and 2700
// gives 1. Any other value counts as unrotated.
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

// The modules an EAN or UPC origin moves by.
int32_t originModules(int32_t Kind) {
    switch (Kind) {
    case 2:
    case 3:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
        return 9;
    case 1:
    case 4:
    case 5:
        return 7;
    default:
        return 0;
    }
}

} // namespace

// ---- TMarkBarCodeField ----

TMarkBarCodeField::TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericBarCodeField(Record, Model), m_mark(Model) {
    CounterNumbering = true;
    CentreOnWidth = Model.CentresFields();
    EscapeChar = '>';
    RotationDigit = rotationDigit(Rotation);
}

void TMarkBarCodeField::Init() {
    TGenericBarCodeField::Init();
    // Kinds 17 to 21 keep mode 1 whatever FamilyValue1 holds; for the others a nonzero value
    // selects mode 3.
    if (BarcodeType >= 17 && BarcodeType <= 21)
        CheckDigitMode = 1;
    else
        CheckDigitMode = FamilyValue1 != 0 ? 3 : 1;
    SentData = DataText;
    // Code 128 in the printer's notation; the printer adds the check character.
    if ((BarcodeType == 6 || BarcodeType == 7) && !SentData.isEmpty())
        SentData = ConvertData();
    // From here on BarHeight is in output units, which the B-30 rotations rely on when they turn
    // it back into dots. With 10 units per millimetre, 150 stays 150.
    BarHeight = roundToInt(m_mark.GetUnitsPerMillimetre() * BarHeight / 10);
    GuardLength = m_mark.UnitsX(GuardHeight);
    PrintDigits = ShowReadable != 0 ? 1 : 0;
}

void TMarkBarCodeField::Place() {
    X1 = m_mark.UnitsX(AnchorX);
    Y1 = m_mark.UnitsY(AnchorY);
    X2 = m_mark.UnitsX(BoxRight);
    Y2 = m_mark.UnitsY(BoxBottom);
    // Must come last, because the rotation methods replace all four coordinates set above.
    rotate();
}

void TMarkBarCodeField::Rotate90() {
    X1 = m_mark.UnitsX(AnchorX);
    Y1 = m_mark.UnitsY(BoxBottom);
    X2 = m_mark.UnitsX(BoxRight);
    Y2 = m_mark.UnitsY(BoxTop);
}

void TMarkBarCodeField::Prepare() {
    // Kind 2 with a narrow bar of 3 shifts by 9 x 3 = 27, kind 1 by 7 x 3 = 21. The shift follows
    // the turned code's direction, so it changes X1 or Y1 and its sign depends on the rotation; X2
    // and Y2 stay.
    const int32_t shift = roundToInt(static_cast<double>(originModules(BarcodeType)) * NarrowBar);
    switch (Rotation) {
    case 0:
        X1 += shift;
        break;
    case 900:
        Y1 -= shift;
        break;
    case 1800:
        X1 -= shift;
        break;
    case 2700:
        Y1 += shift;
        break;
    default:
        break;
    }
}

void TMarkBarCodeField::SetCounterMode() {
    const bool counts = FamilyValue1 == 1 || FamilyValue1 == 2;
    // Counting needs FamilyValue1 at 1 or 2 and FamilyValue4 at 0; otherwise the step is 0 and the
    // sign sent with it has no effect.
    IncrementStep = counts && FamilyValue4 == 0 ? 1 : 0;
}

bool TMarkBarCodeField::valuesFit() const {
    // A layout such as %4.4d sets a minimum width, not a maximum: 12345 would go out with five
    // digits and break the fixed-width field.
    return fitsDigits(X1, 4) && fitsDigits(Y1, 4) && fitsDigits(BarHeight, 4);
}

void TMarkBarCodeField::Generate() {
    if (CommandName == "CB_NONE") {
        Refuse(drvengine::SNoBarcodeCommand);
        return;
    }
    // Has to run before GetFormatCommand, which prints the sign and step chosen here.
    SetCounterMode();
    // Tests SentData, not DataText, because the converted form is what goes between the framing
    // characters.
    if (m_mark.ActsAsFraming(SentData)) {
        Refuse(SFramingInData);
        return;
    }
    if (!valuesFit()) {
        Refuse(SOutOfRange);
        return;
    }
    // The hook may replace the area number, so it runs before the limit test and before either
    // command is built.
    beforeNumbering();
    // An area number the printer does not have: no command at all.
    if (m_mark.GetBarcodeAreaNumber() > m_mark.GetMaxBarcodeAreas()) {
        Refuse(STooManyBarcodeAreas);
        return;
    }
    FreeOutputs();
    // The format command is added ahead of the data command that refers to the same area. Labels
    // that do not define fields send the data alone.
    if (m_mark.DefinesFields())
        AddOutput(GetFormatFile(), GetFormatCommand());
    AddOutput(GetDataFile(), GetDataHead() + SentData + t1() + t2());
    WriteOutputs();
    if (m_mark.DefinesFields())
        m_mark.RecordArea(Y1, Y2);
}

// ---- Tx30_BarCodeField ----

Tx30_BarCodeField::Tx30_BarCodeField(drvengine::TDriverFieldRecord& Record, TFM_30& Model)
    : TMarkBarCodeField(Record, Model) {}

void Tx30_BarCodeField::Rotate180() {
    X1 = m_mark.UnitsX(BoxRight);
    // The origin lies one bar height above the bottom of the box. The height goes back to dots
    // first, as the box is in dots: 150 units at 203 dots per inch give 119.9, so 120.
    Y1 = m_mark.UnitsY(BoxBottom - roundToInt(BarHeight * m_mark.GetResolutionY() / 254.0));
    X2 = m_mark.UnitsX(BoxLeft);
    Y2 = m_mark.UnitsY(BoxTop);
}

void Tx30_BarCodeField::Rotate270() {
    // The same step as for 180 degrees, but the bars now extend sideways, so the horizontal
    // resolution applies.
    X1 = m_mark.UnitsX(BoxRight - roundToInt(BarHeight * m_mark.GetResolutionX() / 254.0));
    Y1 = m_mark.UnitsY(BoxTop);
    X2 = m_mark.UnitsX(BoxLeft);
    Y2 = m_mark.UnitsY(BoxBottom);
}

void Tx30_BarCodeField::SetCounterMode() {
    TMarkBarCodeField::SetCounterMode();
    // The letter is 'I' even when nothing counts; the step is then 0.
    CountSign = FamilyValue1 == 2 ? 'D' : 'I';
}

bool Tx30_BarCodeField::valuesFit() const {
    // These limits match the three-digit places of the XNB layout and must change together with
    // it.
    return TMarkBarCodeField::valuesFit() && fitsDigits(NarrowWidth, 3) &&
           fitsDigits(WideWidth, 3) && fitsDigits(GuardLength, 3) && fitsDigits(FamilyValue3, 3);
}

QByteArray Tx30_BarCodeField::GetFormatCommand() {
    const char sign[2] = {CountSign, 0};
    // The sign goes in as a one-character string directly before the step: counting down by one
    // prints "D00001".
    return tecFormat("%sXNB%2.2d;%4.4d,%4.4d,%s,%d,%3.3d,%3.3d,%d,%4.4d,%s%5.5d,%3.3d,%d,%3.3d%s%s",
                     p(), m_mark.GetBarcodeAreaNumber(), X1, Y1, CommandName.constData(),
                     CheckDigitMode, NarrowWidth, WideWidth, RotationDigit, BarHeight, sign,
                     IncrementStep, GuardLength, PrintDigits, FamilyValue3, t1(), t2());
}

QByteArray Tx30_BarCodeField::GetDataHead() {
    return tecFormat("%srB%2.2d;", p(), m_mark.GetBarcodeAreaNumber());
}

// ---- Tx72_BarCodeField ----

Tx72_BarCodeField::Tx72_BarCodeField(drvengine::TDriverFieldRecord& Record, TFM_72& Model)
    : TMarkBarCodeField(Record, Model) {}

void Tx72_BarCodeField::Rotate180() {
    X1 = m_mark.UnitsX(BoxRight);
    // Takes the box corner as it is, without the B-30's correction by the bar height.
    Y1 = m_mark.UnitsY(BoxBottom);
    X2 = m_mark.UnitsX(BoxLeft);
    Y2 = m_mark.UnitsY(BoxTop);
}

void Tx72_BarCodeField::Rotate270() {
    X1 = m_mark.UnitsX(BoxRight);
    Y1 = m_mark.UnitsY(AnchorY);
    X2 = m_mark.UnitsX(BoxLeft);
    Y2 = m_mark.UnitsY(BoxBottom);
}

int32_t Tx72_BarCodeField::GetCharacterGap() const {
    return BarcodeType == 17 || BarcodeType == 18 ? 0 : NarrowWidth;
}

void Tx72_BarCodeField::SetCounterMode() {
    TMarkBarCodeField::SetCounterMode();
    CountSign = FamilyValue1 == 2 ? '-' : '+';
}

void Tx72_BarCodeField::beforeNumbering() {
    const int32_t column = m_mark.GetLabelColumn();
    // Gives each label column its own block of numbers: column 3 with LineCount 4 and FieldNumber
    // 2 gets 2 x 4 + 2 = 10. Column 1 keeps its current number.
    if (column > 1)
        m_mark.SetBarcodeAreaNumber((column - 1) * LineCount + FieldNumber);
}

bool Tx72_BarCodeField::valuesFit() const {
    // The widths and FamilyValue3 have only two digits in the XB layouts, against three for the
    // B-30.
    return TMarkBarCodeField::valuesFit() && fitsDigits(NarrowWidth, 2) &&
           fitsDigits(WideWidth, 2) && fitsDigits(GuardLength, 3) && fitsDigits(FamilyValue3, 2);
}

QByteArray Tx72_BarCodeField::GetFormatCommand() {
    const char sign[2] = {CountSign, 0};
    const int32_t area = m_mark.GetBarcodeAreaNumber();
    // This layout carries one bar width and the guard length. The one for kinds 17 to 21 has no
    // guard length but sends narrow and wide twice each, followed by the character gap.
    if (BarcodeType >= 1 && BarcodeType <= 16)
        return tecFormat("%sXB%2.2d;%4.4d,%4.4d,%s,%d,%2.2d,%d,%4.4d,%s%10.10d,%3.3d,%d,%2.2d%s%s",
                         p(), area, X1, Y1, CommandName.constData(), CheckDigitMode, NarrowWidth,
                         RotationDigit, BarHeight, sign, IncrementStep, GuardLength, PrintDigits,
                         FamilyValue3, t1(), t2());
    if (BarcodeType >= 17 && BarcodeType <= 21)
        return tecFormat("%sXB%2.2d;%4.4d,%4.4d,%s,%d,%2.2d,%2.2d,%2.2d,%2.2d,%2.2d,%d,%4.4d,%s%10."
                         "10d,%d,%2.2d%s%s",
                         p(), area, X1, Y1, CommandName.constData(), CheckDigitMode, NarrowWidth,
                         NarrowWidth, WideWidth, WideWidth, GetCharacterGap(), RotationDigit,
                         BarHeight, sign, IncrementStep, PrintDigits, FamilyValue3, t1(), t2());
    return {};
}

QByteArray Tx72_BarCodeField::GetDataHead() {
    // Uses the same area number as the XB command, which ties the data to its format.
    return tecFormat("%sRB%2.2d;", p(), m_mark.GetBarcodeAreaNumber());
}

} // namespace vantu::toshiba
