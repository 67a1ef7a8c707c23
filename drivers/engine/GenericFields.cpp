/*
 * Turns a driver field record into the positions, sizes and prepared data from which a family's
 * field class can write its commands. Each Init runs the base class first, copies its part of the
 * record, then places the field and adds the centring; the steps read members set by earlier ones,
 * so their order matters. Text is also split into placed lines, pictures are copied and masked in
 * a working buffer, and barcodes get their module widths and quiet zone. Barcode data is converted
 * by a separate call, PrepareData. The fields share the model's counters, which OwnCounter hands
 * out by reference.
 */
#include "drivers/engine/GenericFields.h"

#include "drivers/engine/Code128Plan.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/VirtualDrv.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/Cp1252.h"

#include <cstdlib>
#include <new>

namespace vantu::drvengine {

namespace {

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

// Both advance tables hold 30 entries: a magnification of 35 reads entry 29 and a negative one
// reads entry 0, never outside the table.
int32_t tableIndex(int32_t Magnification) {
    return qBound(0, Magnification, 29);
}

bool isDigit(char C) {
    return C >= '0' && C <= '9';
}

} // namespace

// ---- Text ----

TGenericTextField::TGenericTextField(TDriverFieldRecord& Record, TVirtualDrv& Model)
    : TGraphicData(Record, Model, Record.Text.Counters) {
    m_advanceByAcross = true;
}

int32_t& TGenericTextField::OwnCounter() {
    return m_model.Data().TextCounter;
}

// The font code must exist before the letter, and the magnification before the advances, which the
// line pitch multiplies. SplitLines comes last because CreateLine copies X1, Y1 and LinePitch into
// each line; a later change to them would not reach lines already made.
void TGenericTextField::Init() {
    TGraphicData::Init();
    FontName = m_record.Text.FontName;
    Reverse = m_record.Text.Reverse;
    CharSpacing = m_record.Text.CharSpacing;
    FontCode = GetFontCode(FontName);
    ComputeMagnification(FontName, m_record.Text.FontSizeB);
    InitFont();
    ComputeFontLetter();
    SelectAdvances();
    Place();
    addCentring();
    ComputeLinePitch();
    SplitLines(m_record.Header.Data, m_record.Header.DataLength);
}

// There is no generic font code, yet Init asks for one for every text, so a family with text
// fields has to override this.
int32_t TGenericTextField::GetFontCode(const QByteArray&) {
    abstractCall("TGenericTextField.GetFontCode");
}

void TGenericTextField::ComputeMagnification(const QByteArray& Font, int32_t Size) {
    const int32_t height = m_model.GetFontHeight(fromCp1252(Font));
    // Size / 72 times the resolution is the wanted height in dots, and dividing by the font's own
    // height gives the multiple. Size 12 at resolution 203 with a font height of 17 gives 1.99, so
    // 2. A height of zero or less would spoil the division and yields 1 instead.
    HMagnification =
        height > 0
            ? roundToInt(m_model.GetResolutionY() * (static_cast<double>(Size) / height / 72.0))
            : 1;
    VMagnification = HMagnification;
}

// The default ranges run from 1 down to 0 and so match no code, which leaves "0" until the family
// fills them. With a range of 65 to 90, font code 65 gives the letter "A".
void TGenericTextField::ComputeFontLetter() {
    FontLetter = QByteArrayLiteral("0");
    for (const auto& [low, high] : FontLetterRanges)
        if (FontCode >= low && FontCode <= high)
            FontLetter = QByteArray(1, static_cast<char>(FontCode));
}

void TGenericTextField::SelectAdvances() {
    HAdvance = HAdvanceTable[tableIndex(HMagnification)];
    VAdvance = VAdvanceTable[tableIndex(VMagnification)];
}

int32_t TGenericTextField::GetMagnificationUnits(bool Horizontal) {
    const int32_t magnification = Horizontal ? HMagnification : VMagnification;
    // A media value of zero or less counts as 1, which keeps the division valid. Magnification 2,
    // media value 64 and 8 units per millimetre give 2 * 256 / 64 * 8 = 64.
    const int32_t divisor = qMax(1, m_model.GetMediaValue2());
    return roundToInt(static_cast<double>(magnification) * 256 / divisor *
                      m_model.GetUnitsPerMillimetre());
}

void TGenericTextField::ComputeLinePitch() {
    Width = BoxRight - BoxLeft;
    Height = BoxBottom - BoxTop;
    // A line count of zero is taken as one line.
    const int32_t lines = qMax(1, LineCount);
    // Rotation is in tenths of a degree. Upright lines stack along the box height, quarter-turned
    // ones along its width. The share of one line is rounded before it is multiplied: height 100,
    // three lines and advance 2 give 33 * 2 = 66, not 67. Any other angle has no pitch.
    if (Rotation == 0 || Rotation == 1800)
        LinePitch = roundToInt(static_cast<double>(Height) / lines) * HAdvance;
    else if (Rotation == 900 || Rotation == 2700)
        LinePitch = roundToInt(static_cast<double>(Width) / lines) * VAdvance;
    else
        LinePitch = 0;
}

TGenericSingleTextLine TGenericTextField::CreateLine(int32_t Index, const QByteArray& Text) {
    TGenericSingleTextLine line{Text.isEmpty() ? QByteArrayLiteral(" ") : Text, X1, Y1};
    // Index 0 stays at the field's own position. At 1800 with Y1 = 200 and a pitch of 30, the line
    // with index 2 lies at Y = 140.
    switch (Rotation) {
    case 0:
        line.Y += Index * LinePitch;
        break;
    case 900:
        line.X += Index * LinePitch;
        break;
    case 1800:
        line.Y -= Index * LinePitch;
        break;
    case 2700:
        line.X -= Index * LinePitch;
        break;
    default:
        break;
    }
    return line;
}

// CR ends a line and an LF directly after it is swallowed, so "A", CR, LF, "B" makes two lines,
// while an LF without a CR stays inside its line. Two CRs in a row make a blank line between; a CR
// at the very end adds none.
void TGenericTextField::SplitLines(const char* Text, qsizetype Length) {
    Lines.clear();
    qsizetype start = 0;
    while (Text != nullptr && start < Length) {
        qsizetype end = start;
        while (end < Length && Text[end] != '\r')
            ++end;
        Lines.push_back(
            CreateLine(static_cast<int32_t>(Lines.size()), QByteArray(Text + start, end - start)));
        start = end;
        if (start < Length && Text[start] == '\r')
            ++start;
        if (start < Length && Text[start] == '\n')
            ++start;
    }
    // Null or empty text still leaves one blank line, so Lines is never empty afterwards.
    if (Lines.empty())
        Lines.push_back(CreateLine(0, {}));
}

// ---- Picture ----

TGenericBitmapField::TGenericBitmapField(TDriverFieldRecord& Record, TVirtualDrv& Model)
    : TGraphicField(Record, Model) {
    m_advanceByAcross = true;
}

int32_t& TGenericBitmapField::OwnCounter() {
    return m_model.Data().PictureCounter;
}

void TGenericBitmapField::Init() {
    TGraphicField::Init();
    Name = m_record.Header.Name;
    ByteCount = m_record.Header.DataLength;
    Bits = m_record.Header.Data;
    PixelWidth = m_record.Picture.Width;
    PixelHeight = m_record.Picture.Height;
    // The row stride depends on the byte count and the alignment flag, so both are settled before
    // the buffer is sized. When the allocation fails the buffer is empty, and masking it would
    // write out of bounds.
    BuildPadMask();
    CheckAlignment();
    Place();
    addCentring();
    if (AllocateWork())
        MaskRows();
}

void TGenericBitmapField::Place() {
    X1 = BoxLeft;
    Y1 = BoxTop;
    X2 = BoxLeft + PixelWidth;
    Y2 = BoxTop + PixelHeight;
    rotate();
}

// A width of 12 pixels needs 2 bytes, leaves 4 pad bits and gives the mask 0xF0; a width of 16
// leaves none and gives 0xFF. Pixels fill a byte from its high bit, so the pad bits are the low
// ones.
void TGenericBitmapField::BuildPadMask() {
    BytesPerRow = PixelWidth / 8 + (PixelWidth % 8 != 0 ? 1 : 0);
    PadBits = BytesPerRow * 8 - PixelWidth;
    PadMask = static_cast<uint8_t>(0xFF << PadBits);
}

// Stored rows have an even length: 20 pixels take 3 bytes, and the stride becomes 4.
void TGenericBitmapField::CheckAlignment() {
    RowPadded = BytesPerRow % 2 != 0;
}

bool TGenericBitmapField::AllocateWork() {
    try {
        // The source must already use the same stride, as it is copied in one piece. Missing bytes
        // stay zero and surplus ones are cut off; a negative height counts as no rows.
        Work = QByteArray(static_cast<qsizetype>(RowStride()) * qMax(0, PixelHeight), '\0');
        if (Bits != nullptr)
            memcpy(Work.data(), Bits, static_cast<size_t>(qMin<qsizetype>(ByteCount, Work.size())));
        ResetCursors();
        return true;
    } catch (const std::bad_alloc&) {
        Work.clear();
        showDriverWarning(SAllocationError);
        return false;
    }
}

void TGenericBitmapField::FreeWork() {
    Work.clear();
}

void TGenericBitmapField::MaskRows() {
    // A picture of zero width has no last byte, and the index below would be -1.
    if (BytesPerRow == 0)
        return;
    const int32_t stride = RowStride();
    for (int32_t row = 0; row < PixelHeight; ++row) {
        char* bytes = Work.data() + static_cast<qsizetype>(row) * stride;
        bytes[BytesPerRow - 1] =
            static_cast<char>(static_cast<uint8_t>(bytes[BytesPerRow - 1]) & PadMask);
        if (RowPadded)
            bytes[BytesPerRow] = 0;
    }
}

void TGenericBitmapField::CopyText() {}

// ---- Rectangle ----

TGenericRectangleField::TGenericRectangleField(TDriverFieldRecord& Record, TVirtualDrv& Model)
    : TGraphicField(Record, Model) {}

// Returns a reference so that callers can step the counter itself. Codes without a counter of
// their own share the general graphic counter.
int32_t& TGenericRectangleField::codeCounter() {
    TVirtualData& data = m_model.Data();
    switch (ObjectCode) {
    case 4:
    case 7:
        return data.GraphicCounters[gcBox];
    case 8:
    case 9:
        return data.GraphicCounters[gcRoundBox];
    case 5:
    case 10:
        return data.GraphicCounters[gcEllipse];
    default:
        return data.GraphicCounter;
    }
}

int32_t& TGenericRectangleField::OwnCounter() {
    return BoxFlag ? m_model.Data().GraphicCounter : codeCounter();
}

void TGenericRectangleField::AdvanceOwnCounters(int32_t Step) {
    int32_t& graphic = m_model.Data().GraphicCounter;
    graphic += Step;
    // The graphic counter moves for every rectangle, even one numbered by its code. Comparing
    // addresses keeps a code that falls back to the graphic counter from being stepped twice.
    int32_t& code = codeCounter();
    if (&code != &graphic)
        code += Step;
}

void TGenericRectangleField::Init() {
    TGraphicField::Init();
    const TDriverBoxPart& box = m_record.Box;
    Thickness = qMax(1, box.Thickness);
    CornerX = box.CornerX;
    CornerY = box.CornerY;
    RadiusX = box.RadiusX;
    RadiusY = box.RadiusY;
    Flag1 = box.Flag1;
    Filled = box.Filled;
    MaxLineSize = m_model.GetMaxLineSize();
    // The absolute difference lets the corner lie on either side of the anchor.
    Width = std::abs(CornerX - AnchorX);
    Height = std::abs(CornerY - AnchorY);
    Place();
    addCentring();
}

void TGenericRectangleField::Place() {
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = CornerX;
    Y2 = CornerY;
    rotate();
}

// ---- Line ----

TGenericLineField::TGenericLineField(TDriverFieldRecord& Record, TVirtualDrv& Model)
    : TGraphicField(Record, Model) {}

int32_t& TGenericLineField::OwnCounter() {
    return m_model.Data().GraphicCounter;
}

void TGenericLineField::Init() {
    TGraphicField::Init();
    const TDriverLinePart& line = m_record.Line;
    EndX = line.EndX;
    EndY = line.EndY;
    Thickness = qMax(1, line.Thickness);
    Kind = line.Kind;
    MaxLineSize = m_model.GetMaxLineSize();
    Place();
    addCentring();
}

void TGenericLineField::Place() {
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = EndX;
    Y2 = EndY;
    // Measured before rotate() changes X1 and Y1, so the size is that of the unrotated line.
    Width = std::abs(X1 - EndX);
    Height = std::abs(Y1 - EndY);
    rotate();
    // The hooks see the rotated points, but the centring is not yet added. An unknown kind keeps
    // the points as they are.
    switch (Kind) {
    case 0:
        PlaceKind0();
        break;
    case 1:
        PlaceKind1();
        break;
    case 2:
        PlaceKind2();
        break;
    case 3:
        PlaceKind3();
        break;
    case 4:
        PlaceKind4();
        break;
    case 5:
        PlaceKind5();
        break;
    case 6:
        PlaceKind6();
        break;
    default:
        break;
    }
}

// ---- Barcode ----

TGenericBarCodeField::TGenericBarCodeField(TDriverFieldRecord& Record, TVirtualDrv& Model)
    : TGraphicData(Record, Model, Record.Barcode.Counters) {
    m_advanceByAcross = true;
}

int32_t& TGenericBarCodeField::OwnCounter() {
    return m_model.Data().BarcodeCounter;
}

void TGenericBarCodeField::Init() {
    TGraphicData::Init();
    CopyRecord(m_record.Barcode);
    // Prepare needs NarrowWidth from here and shifts the position that Place sets, so it has to
    // follow both.
    SelectBarcode();
    Place();
    Prepare();
    addCentring();
}

void TGenericBarCodeField::CopyRecord(const TDriverBarcodePart& Record) {
    BarcodeType = Record.BarcodeType;
    Reserved = Record.Reserved;
    RatioIndex = Record.RatioIndex;
    WideRatio = Record.WideRatio;
    NarrowBar = Record.NarrowBar;
    WideBar = Record.WideBar;
    BarHeight = Record.BarHeight;
    GuardHeight = Record.GuardHeight;
    ShowReadable = Record.ShowReadable;
}

void TGenericBarCodeField::SelectBarcode() {
    const std::vector<TBarCode>& items = m_model.BarcodeList().Items;
    const TBarCode* item = nullptr;
    CommandName = QByteArrayLiteral("CB_NONE");
    // Index 0 is also a valid item; a type missing from the list is told apart by the name
    // CB_NONE.
    ItemIndex = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].TypeCode == BarcodeType) {
            item = &items[i];
            CommandName = item->CommandName;
            ItemIndex = static_cast<int32_t>(i);
            break;
        }
    NarrowWidth = NarrowBar;
    WideWidth = WideBar;
    // A ratio index from 1 up to the table's end replaces the record's module widths; zero, a
    // negative index or one past the end keeps them.
    if (RatioIndex >= 1 && item != nullptr &&
        static_cast<size_t>(RatioIndex) < item->RatioTable.size()) {
        NarrowWidth = item->RatioTable[RatioIndex][0];
        WideWidth = item->RatioTable[RatioIndex][1];
    }
}

void TGenericBarCodeField::Prepare() {
    int32_t modules = 0;
    switch (BarcodeType) {
    case 1:
    case 4:
    case 5:
        modules = 7;
        break;
    case 2:
    case 3:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
        modules = 11;
        break;
    default:
        break;
    }
    // The shift follows the reading direction: type 2 with a narrow width of 3 at rotation 900
    // moves Y1 by -33. It is added to the current position, so a second call without Place would
    // shift again.
    const int32_t move = modules * NarrowWidth;
    switch (Rotation) {
    case 0:
        X1 += move;
        break;
    case 900:
        Y1 -= move;
        break;
    case 1800:
        X1 -= move;
        break;
    case 2700:
        Y1 += move;
        break;
    default:
        break;
    }
}

void TGenericBarCodeField::PrepareData() {
    // For type 7 the conversion leaves the last code set in CodeSets, and the check character must
    // be written in that set.
    ConvertedData = ConvertData();
    ConvertedData += AppendCheckCharacter(CodeSets);
}

QByteArray TGenericBarCodeField::ConvertData() {
    const QByteArray data(m_record.Header.Data, m_record.Header.DataLength);
    const char E = EscapeChar;
    QByteArray out;
    char set = 'b';
    qsizetype i = 0;
    // One ordinary data element at i.
    auto element = [&] {
        // Past the end the look-ahead reads as zero, so a caret that ends the data matches no
        // escape and is copied as it stands.
        const char c = data[i];
        const char next = i + 1 < data.size() ? data[i + 1] : 0;
        const char third = i + 2 < data.size() ? data[i + 2] : 0;
        if (c == '^' && isDigit(next) && isDigit(third)) {
            out += E;
            // "^13" becomes the escape character and "M", as 64 + 13 = 77.
            out += static_cast<char>(64 + (next - '0') * 10 + (third - '0'));
            i += 3;
        } else if (c == '^' && (next == 'F' || next == 'f') && third >= '1' && third <= '4') {
            out += E;
            // F4 has no code of its own in Code 128: it shares the value that selects the current
            // set, hence 7 in set A and 6 otherwise.
            out += third == '1'   ? '8'
                   : third == '2' ? '3'
                   : third == '3' ? '2'
                   : set == 'a'   ? '7'
                                  : '6';
            i += 3;
        } else if (c == '^' && next == '^') {
            out += '^';
            i += 2;
        } else if (c == '^' && QByteArray("AaBbCc").contains(next) && next != 0) {
            // A set mark prints nothing and is dropped; for type 7 the plan's letters choose the
            // sets.
            i += 2;
        } else if (c == E) {
            out += E;
            out += '0';
            ++i;
        } else {
            out += c;
            ++i;
        }
    };
    if (BarcodeType != 7) {
        while (i < data.size())
            element();
        return out;
    }
    CodeSets = 0;
    // Set and shift letters write an escape without using data, while the others move i on by what
    // they write, so plan and data must stay in step. For "1234" a plan of c, C, C gives ">51234"
    // with the default escape character.
    for (char letter : code128Plan(data)) {
        switch (letter) {
        case 'a':
        case 'b':
        case 'c':
            out += E;
            out += letter == 'a' ? '7' : letter == 'b' ? '6' : '5';
            set = letter;
            CodeSets = letter;
            break;
        case 's':
            out += E;
            out += '4';
            break;
        case 'C':
            // Set C marks ahead of a digit pair are skipped, or they would be copied as if they
            // were the pair. An F1 takes the place of a whole pair.
            while (i + 1 < data.size() && data[i] == '^' &&
                   (data[i + 1] == 'C' || data[i + 1] == 'c'))
                i += 2;
            if (i + 2 < data.size() && data[i] == '^' &&
                (data[i + 1] == 'F' || data[i + 1] == 'f') && data[i + 2] == '1') {
                out += E;
                out += '8';
                i += 3;
            } else if (i + 1 < data.size()) {
                out += data.mid(i, 2);
                i += 2;
            }
            break;
        default:
            if (i < data.size())
                element();
            break;
        }
    }
    return out;
}

QByteArray TGenericBarCodeField::AppendCheckCharacter(char SetLetter) {
    const QByteArray data(m_record.Header.Data, m_record.Header.DataLength);
    const int32_t value = code128CheckValue(data);
    const QByteArray E(1, EscapeChar);
    // Set C writes values below 100 as two digits, so 7 becomes "07"; 100 to 102 become the
    // escapes 6 to 8.
    if (SetLetter == 'c') {
        if (value < 100)
            return QByteArray::number(value).rightJustified(2, '0');
        return E + static_cast<char>('6' + value - 100);
    }
    if (value < 64) {
        // Value 33 gives "A". Value 30 gives ">", which is the default escape character and so
        // becomes ">0".
        const char c = static_cast<char>(value + 32);
        // The escape character itself is written escaped.
        return c == EscapeChar ? E + '0' : QByteArray(1, c);
    }
    // Values from 95 use the same digits as ConvertData: 98 gives 4, the shift, and 102 gives 8,
    // which is F1.
    if (value >= 95)
        return E + static_cast<char>('1' + value - 95);
    // In set A the values from 64 to 94 stand for control characters and take the form of "^nn":
    // 77 gives ">M", like "^13". In set B, 65 is simply "a".
    if (SetLetter == 'a')
        return E + static_cast<char>(value);
    return QByteArray(1, static_cast<char>(value + 32));
}

} // namespace vantu::drvengine
