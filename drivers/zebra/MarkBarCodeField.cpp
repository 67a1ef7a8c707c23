/*
 * Turns a barcode record into the ZPL commands that place the symbol and carry its data. Init
 * prepares the data and the command letters, SelectBarcode the bar widths, and the placement
 * methods the origin in X1 and Y1, which Prepare then shifts. Generate combines these results and
 * chooses between a serial, a variable and a fixed field. The building of the barcode command can
 * shorten the data, so it has to precede the data command.
 */
#include "drivers/zebra/MarkBarCodeField.h"

#include "drivers/engine/Code128Plan.h"
#include "drivers/engine/CommandText.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/zebra/Mark.h"
#include "drivers/zebra/ZplFieldData.h"
#include "drivers/zebra/ZplMessages.h"
#include "platform/numeric/Rounding.h"

#include <charconv>

namespace vantu::zebra {

namespace {

drvengine::TDecimal number(int32_t Value) {
    return drvengine::decimalText(Value);
}

bool isDigit(char C) {
    return C >= '0' && C <= '9';
}

// Codabar names its four start and stop characters either A to D or T, N, * and E; both sets are
// accepted in either case.
bool isCodabarEnd(char C) {
    return QByteArray("ABCDTN*Eabcdtne").contains(C);
}

} // namespace

TMarkBarCodeField::TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Family)
    : TGenericBarCodeField(Record, Family), m_family(Family) {
    CounterNumbering = false;
    CentreOnWidth = false;
    EscapeChar = '>';
}

void TMarkBarCodeField::Init() {
    TGenericBarCodeField::Init();
    // The explicit length keeps zero bytes inside the data.
    Data = QByteArray(m_record.Header.Data, m_record.Header.DataLength);
    // Type 8 shares the command parameters of 6 and 7 but keeps its data unconverted.
    if (BarcodeType == 6 || BarcodeType == 7)
        Data = ConvertCode128(Data);
    // The angle is in tenths of a degree and counts counterclockwise, while ZPL's R means a
    // clockwise quarter turn; hence 900 gives B and 2700 gives R. Another angle leaves the
    // parameter empty.
    switch (Rotation) {
    case 0:
        RotationLetter = "N";
        break;
    case 900:
        RotationLetter = "B";
        break;
    case 1800:
        RotationLetter = "I";
        break;
    case 2700:
        RotationLetter = "R";
        break;
    default:
        RotationLetter.clear();
        break;
    }
    ReadableLetter = ShowReadable != 0 ? "Y" : "N";
}

void TMarkBarCodeField::IncFieldNumber() {
    m_family.AdvanceNamedField(Name);
}

void TMarkBarCodeField::KeepFieldNumber() {
    m_family.KeepNamedField(Name, m_record.Header.FieldNumber);
}

void TMarkBarCodeField::SelectBarcode() {
    TGenericBarCodeField::SelectBarcode();
    NarrowWidth = NarrowBar;
    WideWidth = WideBar;
    const drvengine::TBarCode* item = m_family.BarcodeList().Find(BarcodeType);
    // RatioIndex counts from 1, so index 2 reads the second row. An index of 0, one past the table
    // or an unknown barcode keeps the widths set above.
    if (RatioIndex >= 1 && item != nullptr &&
        static_cast<size_t>(RatioIndex) <= item->RatioTable.size()) {
        NarrowWidth = item->RatioTable[RatioIndex - 1][0];
        WideWidth = item->RatioTable[RatioIndex - 1][1];
    }
}

void TMarkBarCodeField::Place() {
    // BarHeight is in tenths of a millimetre: at 8 units per millimetre, 125 becomes 100. The
    // rotation methods subtract this value, so it must be set before they run.
    BarHeightDots =
        static_cast<int32_t>(RoundHalfEven(m_family.GetUnitsPerMillimetre() * BarHeight / 10.0));
    TGenericBarCodeField::Place();
}

void TMarkBarCodeField::Rotate90() {
    X1 = BoxLeft;
    Y1 = BoxTop;
}

void TMarkBarCodeField::Rotate180() {
    X1 = BoxLeft;
    // ZPL places a field by its upper left corner, so the bar height is taken off the lower edge:
    // a bottom of 400 and a height of 100 give 300.
    Y1 = BoxBottom - BarHeightDots;
}

void TMarkBarCodeField::Rotate270() {
    // Only x depends on the bar height here; Y1 keeps the value it had.
    X1 = BoxRight - BarHeightDots;
}

void TMarkBarCodeField::Prepare() {
    // Modules at rotations 0, 90, 180 and 270; the x or the y of the origin moves.
    int32_t modules[4] = {0, 0, 0, 0};
    switch (BarcodeType) {
    case 1:
    case 4:
    case 5:
        modules[0] = modules[1] = modules[2] = modules[3] = 7;
        break;
    case 2:
        modules[0] = modules[3] = 11;
        modules[1] = modules[2] = 7;
        break;
    case 3:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15:
        modules[0] = modules[1] = modules[2] = modules[3] = 11;
        break;
    default:
        return;
    }
    // Quarter turns from 0 to 3; the mask brings a full turn of 3600 back to 0.
    const int32_t q = (Rotation / 900) & 3;
    // Type 2 at 900 with a narrow bar of 3 moves by 7 x 3 = 21 dots, and as the quarter is odd, y
    // takes the move. Kinds that left through the default case stay where they are.
    const int32_t move = modules[q] * NarrowBar;
    if (q % 2 == 0)
        X1 += move;
    else
        Y1 += move;
}

// Walks the text with i and the plan with m, writing ZPL's ">" codes for everything that is not a
// plain character. In the plan a small letter selects or shifts a set and a capital stands for
// symbol content. Text "AB" with plan "bBB" gives ">:AB", and "1234" with "cCC" gives ">;1234".
QByteArray TMarkBarCodeField::ConvertCode128(const QByteArray& Text) const {
    const QByteArray mask = drvengine::code128Plan(Text);
    QByteArray out;
    qsizetype i = 0;
    qsizetype m = 0;
    char set = 0;
    // Reading past the end gives a zero character, so the look-ahead tests below need no bounds
    // checks.
    auto at = [&Text](qsizetype p) { return p < Text.size() ? Text[p] : '\0'; };
    // A set starts the symbol; later ones change to it.
    auto setCode = [&](char Letter) {
        static constexpr const char* Starts[] = {">9", ">:", ">;"};
        static constexpr const char* Changes[] = {">7", ">6", ">5"};
        const int32_t k = Letter - 'a';
        out += set == 0 ? Starts[k] : Changes[k];
        set = Letter;
    };
    while (m < mask.size()) {
        const char k = mask[m];
        if (k == 'a' || k == 'b')
            setCode(k);
        else if (k == 's')
            out += ">4";
        if (k == 'c') {
            setCode('c');
            ++m;
            // Each C in the plan takes one digit pair or one FNC 1 from the text. The run moves m
            // itself, which is why the loop continues without the common step at the end.
            while (m < mask.size() && mask[m] == 'C') {
                // Set hints carry no symbol character.
                while (at(i) == '^' && (at(i + 1) == 'C' || at(i + 1) == 'c'))
                    i += 2;
                if (at(i) == '^' && (at(i + 1) == 'F' || at(i + 1) == 'f') && at(i + 2) == '1') {
                    out += ">8";
                    i += 3;
                } else {
                    out += Text.mid(i, 2);
                    i += 2;
                }
                ++m;
            }
            continue;
        }
        if (i < Text.size()) {
            const char c = Text[i];
            const char next = at(i + 1);
            const char third = at(i + 2);
            // A caret and two digits name a symbol value: ^05 becomes ">" and character 69, so
            // ">E". This test has to precede the one for a lone caret.
            if (c == '^' && isDigit(next) && isDigit(third)) {
                out += '>';
                out += static_cast<char>(64 + (next - '0') * 10 + (third - '0'));
                i += 3;
            } else if (c == '^' && (next == 'F' || next == 'f') && isDigit(third)) {
                switch (third) {
                case '1':
                    out += ">8";
                    break;
                case '2':
                    out += ">3";
                    break;
                case '3':
                    out += ">2";
                    break;
                case '4':
                    // FNC 4 has the value of the other set's change in sets A and B.
                    if (set == 'a')
                        out += ">7";
                    else if (set == 'b')
                        out += ">6";
                    break;
                default:
                    break;
                }
                i += 3;
            } else if (c == '^' && next == '^') {
                // A doubled caret stands for a literal one.
                out += "><";
                i += 2;
            } else if (c == '^' && QByteArray("ABCabc").contains(next) && next != 0) {
                // A set hint is consumed without output, as the plan has already settled the set.
                i += 2;
            } else if (c == '^') {
                // A caret that introduces nothing known is dropped, and the next character is
                // handled normally.
                i += 1;
            } else if (c == '>') {
                // ">" opens the codes, so a literal one needs its own: "A>B" in set B becomes
                // ">:A>0B".
                out += ">0";
                ++i;
            } else if (c == '~') {
                out += ">=";
                ++i;
            } else {
                out += c;
                ++i;
            }
        }
        // A small letter and the capital after it belong to the character just handled, so both
        // are skipped; a capital alone counts once.
        m += (k == 'a' || k == 'b' || k == 's') ? 2 : 1;
    }
    return out;
}

QByteArray TMarkBarCodeField::GetRatioText() const {
    // The ratio is held between 2.0 and 3.0: 1.5 is sent as 2.0, 2.5 unchanged and 4 as 3.0.
    if (WideRatio >= 3)
        return "3.0";
    if (WideRatio <= 2)
        return "2.0";
    // One decimal with a full stop whatever the locale.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, WideRatio, std::chars_format::fixed, 1);
    return QByteArray(buffer, result.ptr - buffer);
}

// Moves the end characters out of Data: "A123B" leaves "123" with start A and stop B. A single "A"
// becomes the start and leaves no stop. Running it again on the same data would clear both and
// find nothing, so it belongs to one build of the command.
void TMarkBarCodeField::takeCodabarStartAndStop() {
    StartCharacter.clear();
    StopCharacter.clear();
    if (!Data.isEmpty() && isCodabarEnd(Data.front())) {
        StartCharacter = Data.left(1);
        Data.remove(0, 1);
    }
    if (!Data.isEmpty() && isCodabarEnd(Data.back())) {
        StopCharacter = Data.right(1);
        Data.chop(1);
    }
}

QByteArray TMarkBarCodeField::GetBarcodeCommand() {
    const QByteArray& fp = m_family.FormatPrefix();
    const QByteArray& sep = m_family.Separator();
    const QByteArray h = number(BarHeightDots);
    const QByteArray& o = RotationLetter;
    const QByteArray& f = ReadableLetter;
    QByteArray parameters;
    // The parameters are positional, and the order differs by command: the height is second for
    // types 1 and 2 but third for 17, 19 and 20.
    switch (BarcodeType) {
    case 1:
    case 2:
        parameters = o + sep + h + sep + f;
        break;
    case 3:
    case 13:
        parameters = o + sep + h + sep + f + sep + "N" + sep + "Y";
        break;
    case 6:
    case 7:
    case 8:
    case 18:
        parameters = o + sep + h + sep + f + sep + "N" + sep + "N";
        break;
    case 17:
        parameters = o + sep + "A" + sep + h + sep + "Y" + sep + "N" + sep + "N";
        break;
    case 19:
        parameters = o + sep + "N" + sep + h + sep + f + sep + "N";
        break;
    case 20:
        takeCodabarStartAndStop();
        parameters = o + sep + "N" + sep + h + sep + f + sep + "N" + sep + StartCharacter + sep +
                     StopCharacter;
        break;
    default:
        return {};
    }
    // With "^" and "," a type 1 symbol of width 2, ratio 3, origin 100,50 and height 80 starts
    // ^BY2,3.0^FO100,50^B, then has its command name, N,80,Y and ^FR.
    return fp + "BY" + number(NarrowWidth) + sep + GetRatioText() + fp + "FO" + number(X1) + sep +
           number(Y1) + fp + "B" + CommandName + parameters + fp + "FR";
}

QByteArray TMarkBarCodeField::dataCommand(const char* Command) const {
    // The namespace is needed because this method's own name hides the function it calls.
    return zebra::dataCommand(
        m_family.FormatPrefix(), Command,
        zplData(Data, m_family.FormatPrefixChar(), m_family.ControlPrefixChar()));
}

void TMarkBarCodeField::write(char Letter, const QByteArray& Text) {
    AddOutput(Letter, Text);
    WriteOutputs();
    FreeOutputs();
}

void TMarkBarCodeField::Generate() {
    if (CommandName == "CB_NONE") {
        Refuse(drvengine::SNoBarcodeCommand);
        return;
    }
    // Built before any data command, because for type 20 it removes the start and stop characters
    // from Data.
    const QByteArray barcode = GetBarcodeCommand();
    const QByteArray& fp = m_family.FormatPrefix();
    const QByteArray& T = m_family.Terminator();
    const QByteArray end = fp + "FS" + T;
    const TMarkData& s = m_family.Settings();
    // A counter takes precedence over a variable marker. A value of 1 counts up by one and any
    // other nonzero value counts down.
    if (FamilyValue1 != 0) {
        // The separator would end the start value and shift the counter's parameters.
        if (Data.contains(m_family.SeparatorChar())) {
            Refuse(SSerialSeparator);
            return;
        }
        const QByteArray& sep = m_family.Separator();
        write('P', barcode + dataCommand("SN") + sep + (FamilyValue1 == 1 ? "+" : "-") + "1" + end);
        m_family.SetSerialFieldCount(m_family.GetSerialFieldCount() + 1);
    } else if (Marker != 0) {
        if (m_family.GetVariableFieldCount() > m_family.GetMaxVariableAreas()) {
            Refuse(STooManyVariableAreas);
            return;
        }
        // This mode sends the whole field and returns before the variable field count is raised.
        if (s.WorkMode == 3) {
            write('P', barcode + dataCommand("FV") + end);
            return;
        }
        // Download type 1 repeats the complete barcode command with its data for each label.
        if (s.DownloadType == 1) {
            write('P', barcode + dataCommand("FD") + end);
        } else {
            // Otherwise the first label defines the barcode under a field number, and each label
            // sends just that number with its data. The number must therefore be the same on later
            // labels, which KeepFieldNumber provides for named fields.
            const QByteArray field = fp + "FN" + number(m_family.GetFieldCounter());
            if (m_family.GetLabelCounter() == 1)
                write('O', barcode + field + end);
            write('P', field + dataCommand("FD") + end);
        }
        m_family.SetVariableFieldCount(m_family.GetVariableFieldCount() + 1);
    } else {
        // Fixed data goes out complete under the letter that also carries the numbered
        // definitions, and changes neither field count.
        write('O', barcode + dataCommand("FD") + end);
    }
}

} // namespace vantu::zebra
