/*
 * Turns a text field in a resident font into ZPL. Geometry comes first: the Rotate methods choose
 * the corner the text starts from, ComputeLinePitch sets the pitch, size, orientation and font
 * cell, and CreateLine uses these to place a line. Generate then chooses the form of the data from
 * the field's kind, the work mode, the download type and the label counter. Each line becomes one
 * text, which writeLine sends to file 'O' for the format or 'P' for the label's data. Lines sent
 * by number and serial lines also raise counts in the family object.
 */
#include "drivers/zebra/MarkTextField.h"

#include "drivers/engine/CommandText.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/zebra/Mark.h"
#include "drivers/zebra/ZplFieldData.h"
#include "drivers/zebra/ZplMessages.h"
#include "platform/numeric/Rounding.h"

namespace vantu::zebra {

namespace {

// The size of a character at magnification 1. The gap is kept apart because the font command gets
// height and width alone, while the length of a line needs all of it.
struct TFontCell {
    char Letter;
    const char* Name;
    int32_t Height;
    int32_t Width;
    int32_t Gap;
};

// Fonts by name; any other name prints with font A.
constexpr TFontCell Cells[] = {{'B', "Zebra Font B", 11, 7, 2},
                               {'C', "Zebra Font C", 18, 10, 2},
                               {'D', "Zebra Font D", 18, 10, 2},
                               {'E', "Zebra OCR-B", 0, 0, 0},
                               {'F', "Zebra Font F", 26, 13, 3},
                               {'G', "Zebra Font G", 60, 40, 8},
                               {'H', "Zebra OCR-A", 0, 0, 0},
                               {'A', "Zebra Font A", 9, 5, 1},
                               {'I', "", 24, 24, 0}};
// 'E' and 'H' have zero sizes in the list above, which serves their name lookup; SetFontCell takes
// their sizes from these four by printer class. The names are empty because the lookup does not
// read them.
constexpr TFontCell OcrB600{'E', "", 82, 40, 5};
constexpr TFontCell OcrA600{'H', "", 60, 38, 6};
constexpr TFontCell OcrB300{'E', "", 41, 20, 6};
constexpr TFontCell OcrA300{'H', "", 30, 19, 9};

drvengine::TDecimal number(int32_t Value) {
    return drvengine::decimalText(Value);
}

} // namespace

TMarkTextField::TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Family,
                               TTextClass Class)
    : TGenericTextField(Record, Family), m_family(Family), m_class(Class) {
    CentreOnWidth = false;
    FontLetterRanges = {{{'A', 'I'}, {'A', 'I'}}};
    // Magnifications 1 to 10; none gives 1, more than 10 gives 10.
    for (int32_t k = 0; k < static_cast<int32_t>(HAdvanceTable.size()); ++k)
        HAdvanceTable[k] = VAdvanceTable[k] = qBound(1, k, 10);
}

// The entry with an empty name is skipped, so an empty font name gives 'A' and not 'I'.
int32_t TMarkTextField::GetFontCode(const QByteArray& FontName) {
    for (const TFontCell& cell : Cells)
        if (*cell.Name && FontName.compare(cell.Name, Qt::CaseInsensitive) == 0)
            return cell.Letter;
    return 'A';
}

void TMarkTextField::IncFieldNumber() {
    m_family.AdvanceNamedField(Name);
}

void TMarkTextField::KeepFieldNumber() {
    m_family.KeepNamedField(Name, m_record.Header.FieldNumber);
}

void TMarkTextField::Rotate90() {
    Y1 = BoxTop;
}

// With several lines the origin starts at the bottom edge, and CreateLine takes one pitch off to
// reach the top of the line.
void TMarkTextField::Rotate180() {
    X1 = BoxLeft;
    Y1 = LineCount > 1 ? BoxBottom : BoxTop;
}

// Several lines start at the right edge, from which CreateLine moves left by one pitch. A single
// line gets no such shift and so starts at the left edge.
void TMarkTextField::Rotate270() {
    X1 = LineCount > 1 ? BoxRight : BoxLeft;
}

// Must run before CreateLine and BuildLinePrefix, which read the values set here. Rotation counts
// in tenths of a degree; lines stack along the height at 0 and 1800 and along the width at 900 and
// 2700. A height of 100 with 3 lines gives a pitch of 33.
void TMarkTextField::ComputeLinePitch() {
    Width = BoxRight - BoxLeft;
    Height = BoxBottom - BoxTop;
    // At least 1, so that a field without lines does not divide by zero.
    const double lines = qMax(1, LineCount);
    if (Rotation == 0 || Rotation == 1800)
        LinePitch = static_cast<int32_t>(RoundHalfEven(Height / lines));
    else if (Rotation == 900 || Rotation == 2700)
        LinePitch = static_cast<int32_t>(RoundHalfEven(Width / lines));
    // ZPL names its turns clockwise, so 900 becomes 'B', text read from the bottom up, and 2700
    // becomes 'R'. Any other angle prints as 'N'.
    Orientation = Rotation == 900 ? 'B' : Rotation == 1800 ? 'I' : Rotation == 2700 ? 'R' : 'N';
    SetFontCell();
}

void TMarkTextField::SetFontCell() {
    const char letter = FontLetter.isEmpty() ? 'A' : FontLetter[0];
    const TFontCell* cell = nullptr;
    if (letter == 'E')
        cell = m_class == TTextClass::Dots600 ? &OcrB600 : &OcrB300;
    else if (letter == 'H')
        cell = m_class == TTextClass::Dots600 ? &OcrA600 : &OcrA300;
    // Takes effect only while no cell is chosen, so the OCR sizes picked above are not replaced by
    // the zeros of the list. An unknown letter leaves the cell values as they were.
    for (const TFontCell& c : Cells)
        if (cell == nullptr && c.Letter == letter)
            cell = &c;
    if (cell == nullptr)
        return;
    CellHeight = cell->Height;
    CellWidth = cell->Width;
    CellGap = cell->Gap;
}

drvengine::TGenericSingleTextLine TMarkTextField::CreateLine(int32_t Index,
                                                             const QByteArray& Text) {
    // The origin moved by the pitch for every line before this one.
    drvengine::TGenericSingleTextLine line = TGenericTextField::CreateLine(Index, Text);
    if (LineCount > 1) {
        // The length of the line along its reading direction: 10 characters of font A at
        // magnification 2 take (5 + 1) * 2 * 10 = 120 dots. FO places a field by its top left
        // corner however the text is turned, so text that starts at the bottom or right edge needs
        // this length to begin there; at 900 in a height of 300 it moves down by 180.
        const int32_t run =
            (CellWidth + CellGap) * magnification() * static_cast<int32_t>(line.Text.size());
        switch (Rotation) {
        case 900:
            line.Y += Height - run;
            break;
        case 1800:
            line.X += Width - run;
            line.Y -= LinePitch;
            break;
        case 2700:
            line.X -= LinePitch;
            break;
        default:
            break;
        }
    }
    return line;
}

// Font D at magnification 2, placed at 100,50, gives FO100,50 and ADN,36,20.
QByteArray TMarkTextField::BuildLinePrefix(int32_t Index) const {
    const QByteArray& fp = m_family.FormatPrefix();
    const QByteArray& sep = m_family.Separator();
    // Letter 'I' prints symbols, which have a command of their own, GS, in place of A with a
    // letter.
    const QByteArray font = FontLetter == "I" ? QByteArray("GS") : "A" + FontLetter;
    const int32_t m = magnification();
    const QByteArray command =
        fp + font + Orientation + sep + number(CellHeight * m) + sep + number(CellWidth * m);
    if (Reverse == 0) {
        const drvengine::TGenericSingleTextLine& line = Lines[static_cast<size_t>(Index)];
        return fp + "FO" + number(line.X) + sep + number(line.Y) + command;
    }
    // A filled box under the text, which then prints reversed.
    const QByteArray origin = fp + "FO" + number(X1) + sep + number(Y1);
    // A box whose border is as thick as its height comes out solid. FS ends it before the text is
    // placed on the same origin.
    return origin + fp + "GB" + number(Width) + sep + number(Height) + sep + number(Height) + fp +
           "FS" + origin + command + fp + "FR";
}

void TMarkTextField::writeLine(char Letter, const QByteArray& Text) {
    AddOutput(Letter, Text);
    WriteOutputs();
    FreeOutputs();
}

void TMarkTextField::writeLines(char Letter, const char* Command) {
    const QByteArray& fp = m_family.FormatPrefix();
    for (size_t i = 0; i < Lines.size(); ++i) {
        const TZplData data =
            zplData(Lines[i].Text, m_family.FormatPrefixChar(), m_family.ControlPrefixChar());
        writeLine(Letter, BuildLinePrefix(static_cast<int32_t>(i)) +
                              dataCommand(fp, Command, data) + fp + "FS" + m_family.Terminator());
    }
}

// The stored format gets the number without data; WriteDataByNumber sends the data under the same
// number, so both must use FieldNumber.
void TMarkTextField::WritePlaceholders() {
    const QByteArray& fp = m_family.FormatPrefix();
    for (size_t i = 0; i < Lines.size(); ++i)
        writeLine('O', BuildLinePrefix(static_cast<int32_t>(i)) + fp + "FN" + number(FieldNumber) +
                           fp + "FS" + m_family.Terminator());
}

// No position or font is sent, as the recalled format holds them.
void TMarkTextField::WriteDataByNumber() {
    const QByteArray& fp = m_family.FormatPrefix();
    for (const drvengine::TGenericSingleTextLine& line : Lines) {
        const TZplData data =
            zplData(line.Text, m_family.FormatPrefixChar(), m_family.ControlPrefixChar());
        writeLine('P', fp + "FN" + number(FieldNumber) + dataCommand(fp, "FD", data) + fp + "FS" +
                           m_family.Terminator());
        m_family.SetVariableFieldCount(m_family.GetVariableFieldCount() + 1);
    }
}

void TMarkTextField::WriteSerial() {
    const QByteArray& fp = m_family.FormatPrefix();
    const QByteArray& sep = m_family.Separator();
    const char letter = Marker == 2 ? 'P' : 'O';
    // The separator would end the start value and shift the counter's parameters.
    for (const drvengine::TGenericSingleTextLine& line : Lines)
        if (line.Text.contains(m_family.SeparatorChar())) {
            // All lines are checked before the first is written, so a refused field leaves no part
            // of itself in the file.
            Refuse(SSerialSeparator);
            return;
        }
    for (size_t i = 0; i < Lines.size(); ++i) {
        const TZplData data =
            zplData(Lines[i].Text, m_family.FormatPrefixChar(), m_family.ControlPrefixChar());
        // A FamilyValue1 of 1 counts up and any other value counts down, by 1. The last Y prints
        // leading zeros, so 0042 is followed by 0043.
        writeLine(letter, BuildLinePrefix(static_cast<int32_t>(i)) + dataCommand(fp, "SN", data) +
                              sep + (FamilyValue1 == 1 ? "+" : "-") + "1" + sep + "Y" + fp + "FS" +
                              m_family.Terminator());
        m_family.SetSerialFieldCount(m_family.GetSerialFieldCount() + 1);
    }
}

// The order of the tests matters: a serial field is taken out first whatever its name, then the
// fixed texts, and only variable texts reach the work mode.
void TMarkTextField::Generate() {
    const TMarkData& s = m_family.Settings();
    if (FamilyValue1 != 0) {
        WriteSerial();
    } else if (Name.isEmpty() || Marker != 2) {
        writeLines('O', "FD");
    } else if (s.WorkMode == 3) {
        // The printer clears FV data after printing while the kept bitmap stays, so the next label
        // can put new text in the same place.
        writeLines('P', "FV");
    } else if (m_family.GetLabelCounter() != 1 || s.WorkMode == 2) {
        // From the second label on, or at once in work mode 2, the fixed part is already in the
        // printer. A stored image has no numbered places, so download type 1 sends the text with
        // its position; a stored format takes it by number.
        if (s.DownloadType == 1)
            writeLines('P', "FD");
        else
            WriteDataByNumber();
    } else if (s.DownloadType == 1) {
        // The route stores the image at 'L' before it reaches 'P', so the variable text stays out
        // of the image.
        writeLines('P', "FD");
    } else {
        // The first label needs both: the places go into the format through 'O', and this label's
        // data follows the recall through 'P'.
        WritePlaceholders();
        WriteDataByNumber();
    }
}

} // namespace vantu::zebra
