/*
 * Writes the commands around a label's fields: printer setup under letters A to J, then the label
 * format from K to V. WriteLabel runs the writers in order for a full label, while WriteGroup runs
 * those of a single letter. Numbers pass through fixed, which shows a message and fails the label
 * when a value has too many digits; the writer then returns -1 and the chain stops. The model
 * variant decides which commands some writers send.
 */
#include "drivers/datamax/MarkSequence.h"

#include "common/zUtils.h"
#include "drivers/datamax/DplMessages.h"
#include "drivers/datamax/DplText.h"
#include "drivers/datamax/Mark.h"
#include "platform/numeric/Rounding.h"

#include <algorithm>

namespace vantu::datamax {

namespace {

// The largest number the four digits of the M command can hold.
constexpr int32_t MaxLengthLimit = 9999;

} // namespace

TMarkSequence::TMarkSequence(TMark& Model, TSequenceVariant Variant)
    : TVirtualSequence(Model), m_mark(Model), m_variant(Variant) {}

// For system commands, which need the lead character. After WriteK has opened the label format,
// the commands are plain text with CR LF and do not use this.
QByteArray TMarkSequence::stx(const QByteArray& Text) const {
    return QByteArray(1, m_mark.PrinterData().StxChar) + Text + Crlf;
}

// Unlike TMarkFieldManager::Fixed this does not raise: it returns false and leaves Out alone, and
// the caller must return -1 without writing its command.
bool TMarkSequence::fixed(int64_t Value, int32_t Width, const char* What, QByteArray& Out) {
    if (fitsDigits(Value, Width)) {
        Out = digits(Value, Width);
        return true;
    }
    showDplError(TranslateText(QString::fromUtf8(SLabelValueError))
                     .arg(TranslateText(QString::fromUtf8(What)), QString::number(Value),
                          QString::number(Width)));
    m_mark.FailLabel();
    return false;
}

// These variants have their modules A and B cleared one by one in WriteH.
bool TMarkSequence::allegroMemory() const {
    switch (m_variant) {
    case TSequenceVariant::Alg:
    case TSequenceVariant::Alg2:
    case TSequenceVariant::ProP152:
    case TSequenceVariant::ProP203:
    case TSequenceVariant::ProPL:
        return true;
    default:
        return false;
    }
}

// These two variants get no double buffer command, an extra W line in the label format, and clear
// commands spelled with CLEAR.
bool TMarkSequence::prodigy() const {
    return m_variant == TSequenceVariant::Pro152 || m_variant == TSequenceVariant::Pro203;
}

int32_t TMarkSequence::WriteCommand(char Letter, const QByteArray& Text) {
    return m_mark.WriteCommand(Letter, Text);
}

// With job flags other than 1 only the quantity is written. Otherwise the first writer that
// returns non-zero ends the chain, and its result goes to the caller.
int32_t TMarkSequence::WriteLabel() {
    if (m_mark.GetJobFlags() != 1)
        return WriteU();
    using TWriter = int32_t (TMarkSequence::*)();
    // Order matters here: K opens the label format, V closes it, and the setup commands must come
    // before K. The speeds of O go between the first and second parts of N.
    static constexpr TWriter Chain[] = {
        &TMarkSequence::WriteA,  &TMarkSequence::WriteB, &TMarkSequence::WriteC,
        &TMarkSequence::WriteD,  &TMarkSequence::WriteE, &TMarkSequence::WriteF,
        &TMarkSequence::WriteG,  &TMarkSequence::WriteH, &TMarkSequence::WriteJ,
        &TMarkSequence::WriteK,  &TMarkSequence::WriteL, &TMarkSequence::WriteM,
        &TMarkSequence::WriteN1, &TMarkSequence::WriteO, &TMarkSequence::WriteN2,
        &TMarkSequence::WriteN3, &TMarkSequence::WriteT, &TMarkSequence::WriteU,
        &TMarkSequence::WriteV};
    for (const TWriter writer : Chain)
        if (const int32_t result = (this->*writer)(); result != 0)
            return result;
    return 0;
}

// The number is the letter's place in the alphabet: 1 is A, 20 is T. The return values are those
// of the writers.
int32_t TMarkSequence::WriteGroup(int32_t Number) {
    switch (Number) {
    case 1:
        return WriteA();
    case 2:
        return WriteB();
    case 3:
        return WriteC();
    case 4:
        return WriteD();
    case 5:
        return WriteE();
    case 6:
        return WriteF();
    case 7:
        return WriteG();
    case 8:
        return WriteH();
    case 10:
        return WriteJ();
    case 11:
        return WriteK();
    case 12:
        return WriteL();
    case 13:
        return WriteM();
    // All three parts of N are written together here, with no O between them as in WriteLabel.
    case 14:
        if (const int32_t result = WriteN1(); result != 0)
            return result;
        if (const int32_t result = WriteN2(); result != 0)
            return result;
        return WriteN3();
    case 15:
        return WriteO();
    case 20:
        return WriteT();
    case 21:
        return WriteU();
    case 22:
        return WriteV();
    default:
        // I (pictures), R and S (fields) and W to Y have no header command.
        return 0;
    }
}

// Besides writing, this changes the printer data: the command list is emptied and the settings
// file saved, so that the next job does not send the list again. The save happens even when the
// list was empty.
int32_t TMarkSequence::WriteA() {
    TMarkData& printer = m_mark.PrinterData();
    if (printer.StatusResponse == 1)
        WriteCommand('A', stx("a"));
    const QByteArray commands = expandCommandList(printer.CommandList);
    if (!commands.isEmpty())
        WriteCommand('A', commands);
    // The commands go to the printer once, with this job.
    printer.CommandList.clear();
    m_mark.WriteSettingsFile();
    return 0;
}

int32_t TMarkSequence::WriteB() {
    if (prodigy())
        return 0;
    WriteCommand('B', stx(m_mark.PrinterData().DoubleBuffer.toLatin1()));
    return 0;
}

int32_t TMarkSequence::WriteC() {
    const TMarkData& printer = m_mark.PrinterData();
    switch (printer.Sensor) {
    // Continuous stock has no gap to find, so its length is sent instead: 100 mm at 8 units per
    // millimetre is 800, in four digits.
    case 0: {
        QByteArray length;
        if (!fixed(RoundHalfEven(m_mark.GetLabelHeight() * m_mark.GetUnitsPerMillimetre()), 4,
                   "continuous label length", length))
            return -1;
        WriteCommand('C', stx("c" + length));
        break;
    }
    case 1:
        WriteCommand('C', stx("e"));
        break;
    case 2:
        WriteCommand('C', stx("r"));
        break;
    // An unknown sensor value sends no sensor command, but the feed speed below still goes out.
    default:
        break;
    }
    WriteCommand('C', stx("S" + QByteArray(1, static_cast<char>(printer.PageFeedSpeed))));
    if (printer.PauseEachLabel)
        WriteCommand('C', stx("J"));
    return 0;
}

// Ribbon 0 sends neither command, which leaves the printer's own setting as it is.
int32_t TMarkSequence::WriteD() {
    const int32_t ribbon = m_mark.PrinterData().Ribbon;
    if (ribbon == 1)
        WriteCommand('D', stx("RN"));
    else if (ribbon == 2)
        WriteCommand('D', stx("RY"));
    return 0;
}

int32_t TMarkSequence::WriteE() {
    const TMarkData& printer = m_mark.PrinterData();
    const bool dispenser = printer.IssueMode == 'N';
    // The cutter counts 1 and the dispenser 4: neither gives V0, the cutter alone V1, the
    // dispenser alone V4, both V5.
    const int32_t value = printer.Cutter ? (dispenser ? 5 : 1) : (dispenser ? 4 : 0);
    WriteCommand('E', stx("V" + QByteArray::number(value)));
    return 0;
}

int32_t TMarkSequence::WriteF() {
    QByteArray distance;
    if (!fixed(m_mark.PrinterData().CutAdjustPosition, 4, "present distance", distance))
        return -1;
    WriteCommand('F', stx("Kf" + distance));
    return 0;
}

int32_t TMarkSequence::WriteG() {
    QByteArray offset;
    if (!fixed(m_mark.PrinterData().TopOfForm, 4, "start of print offset", offset))
        return -1;
    WriteCommand('G', stx("O" + offset));
    return 0;
}

// Clearing all memory takes precedence over clearing the chosen module, so at most one of the two
// is sent. The length is written first in either case.
int32_t TMarkSequence::WriteH() {
    const TMarkData& printer = m_mark.PrinterData();
    // The longest label the printer looks for a gap over: three labels, at most 99.99 inches.
    const int64_t length = std::min<int64_t>(
        RoundHalfEven(m_mark.GetLabelHeight() * m_mark.GetUnitsPerMillimetre() * 3),
        MaxLengthLimit);
    QByteArray maximum;
    if (!fixed(length, 4, "maximum label length", maximum))
        return -1;
    WriteCommand('H', stx("M" + maximum));
    const QByteArray module(1, static_cast<char>(printer.MemoryModule));
    if (printer.ClearAllMemory) {
        if (allegroMemory()) {
            WriteCommand('H', stx("qA"));
            WriteCommand('H', stx("qB"));
        } else if (prodigy()) {
            WriteCommand('H', stx("QCCLEAR"));
        } else {
            WriteCommand('H', stx("Q"));
        }
    } else if (printer.ClearMemory) {
        WriteCommand('H', prodigy() ? stx("Q" + module + "CLEAR") : stx("q" + module));
    }
    return 0;
}

int32_t TMarkSequence::WriteJ() {
    if (m_mark.PrinterData().FeedLabel)
        WriteCommand('J', stx("F"));
    return 0;
}

// From here to the E of WriteV the printer reads label format records, so no setup command may
// follow.
int32_t TMarkSequence::WriteK() {
    WriteCommand('K', stx("L"));
    return 0;
}

int32_t TMarkSequence::WriteL() {
    if (prodigy())
        WriteCommand('L', QByteArray("W") + Crlf);
    return 0;
}

// Only the DPLD variant is sent the format operation; Load has limited it to 1, 2, 3 or 5.
int32_t TMarkSequence::WriteM() {
    if (m_variant != TSequenceVariant::DPLD)
        return 0;
    WriteCommand('M', "A" + QByteArray::number(m_mark.PrinterData().FormatOperation) + Crlf);
    return 0;
}

// All three values are checked before the first line goes out, so a bad one leaves neither D nor H
// behind.
int32_t TMarkSequence::WriteN1() {
    const TMarkData& printer = m_mark.PrinterData();
    QByteArray width, height, heat;
    if (!fixed(printer.DotWidth, 1, "dot width", width) ||
        !fixed(printer.DotHeight, 1, "dot height", height) ||
        !fixed(printer.HeadVoltage, 2, "heat setting", heat))
        return -1;
    WriteCommand('N', "D" + width + height + Crlf);
    WriteCommand('N', "H" + QByteArray::number(printer.HeadVoltage) + Crlf);
    return 0;
}

// The z command is sent only when ZeroCheck is off; otherwise nothing is written.
int32_t TMarkSequence::WriteN2() {
    if (!m_mark.PrinterData().ZeroCheck)
        WriteCommand('N', QByteArray("z") + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteN3() {
    WriteCommand('N', "yS" + symbolSet(m_mark.PrinterData().CharacterSet) + Crlf);
    return 0;
}

// The stored speeds are character codes, so 67 goes out as "C". Load has made sure that each is a
// capital letter, which keeps control characters out of these lines.
int32_t TMarkSequence::WriteO() {
    const TMarkData& printer = m_mark.PrinterData();
    WriteCommand('O', "S" + QByteArray(1, static_cast<char>(printer.FeedSpeed)) + Crlf);
    WriteCommand('O', "P" + QByteArray(1, static_cast<char>(printer.PrintSpeed)) + Crlf);
    WriteCommand('O', "p" + QByteArray(1, static_cast<char>(printer.BackupSpeed)) + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteT() {
    TMarkData& printer = m_mark.PrinterData();
    if (!printer.Cutter)
        return 0;
    // Cutting at the end means one cut after the whole run: 50 labels set the cut quantity to 50.
    // The new quantity stays in the printer data after this call.
    if (printer.CutAtEnd)
        printer.CutterQuantity = m_mark.GetQuantity();
    QByteArray quantity;
    if (!fixed(printer.CutterQuantity, 4, "cut quantity", quantity))
        return -1;
    // Here and in WriteU a failed write is reported as -1, which ends the chain in WriteLabel.
    return WriteCommand('T', ":" + quantity + Crlf) == 0 ? 0 : -1;
}

// This also runs alone, when WriteLabel finds job flags other than 1. A quantity above 9999 does
// not fit four digits and fails the label.
int32_t TMarkSequence::WriteU() {
    QByteArray quantity;
    if (!fixed(m_mark.GetQuantity(), 4, "label quantity", quantity))
        return -1;
    return WriteCommand('U', "Q" + quantity + Crlf) == 0 ? 0 : -1;
}

// E ends the label format and lets the printer print, so it has to come after the fields, the cut
// quantity and the label quantity.
int32_t TMarkSequence::WriteV() {
    WriteCommand('V', QByteArray("E") + Crlf);
    return 0;
}

} // namespace vantu::datamax
