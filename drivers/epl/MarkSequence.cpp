/*
 * Writes the commands that surround a label's fields, from memory setup to printing and cutting.
 * WriteLabel runs the writers in a fixed chain, and each stores text under a letter through TMark.
 * That letter, not the writer's name or its turn in the chain, decides where TMarkScenario places
 * the text: the options of WriteFileL go under C, ahead of the media of J. The writers share the
 * printer data in TMark, and some change it, so their order matters: A, B and C read the partition
 * request before C clears it. The variant picks between command forms or leaves a writer silent.
 */
#include "drivers/epl/MarkSequence.h"

#include "drivers/engine/CommandText.h"
#include "drivers/epl/EplText.h"
#include "drivers/epl/Mark.h"
#include "platform/text/Cp1252.h"

#include <cstdlib>

namespace vantu::epl {

namespace {

drvengine::TDecimal num(int64_t Value) {
    return drvengine::decimalText(Value);
}

// The first character of a stored choice; Fallback for an empty one.
QByteArray first(const QString& Text, const char* Fallback) {
    // Only one character is kept, from the stored text or from the fallback, so a choice stored
    // with a longer description still gives a one-letter parameter.
    return Text.isEmpty() ? QByteArray(Fallback).left(1) : toCp1252(Text.left(1));
}

} // namespace

TMarkSequence::TMarkSequence(TMark& Model, TSequenceVariant Variant)
    : TVirtualSequence(Model), m_mark(Model), m_variant(Variant) {}

double TMarkSequence::u() const {
    return m_mark.GetUnitsPerMillimetre();
}

int32_t TMarkSequence::dots(double Millimetres) const {
    return roundDots(u() * Millimetres);
}

int32_t TMarkSequence::WriteCommand(char Letter, const QByteArray& Text) {
    return m_mark.WriteCommand(Letter, Text);
}

int32_t TMarkSequence::WriteLabel() {
    const uint16_t flags = m_mark.GetJobFlags();
    int32_t result = -1;
    // Bit 1 runs the whole chain, which already ends with the print commands; bit 2 runs the print
    // commands alone. With neither bit set the result stays -1. A writer that returns nonzero
    // stops the chain.
    if ((flags & 1) != 0) {
        using TWriter = int32_t (TMarkSequence::*)();
        static constexpr TWriter Chain[] = {
            &TMarkSequence::WriteFileA, &TMarkSequence::WriteFileB, &TMarkSequence::WriteFileC,
            &TMarkSequence::WriteFileF, &TMarkSequence::WriteFileJ, &TMarkSequence::WriteFileK,
            &TMarkSequence::WriteFileL, &TMarkSequence::WriteFileM, &TMarkSequence::WriteFileN,
            &TMarkSequence::WriteFileO, &TMarkSequence::WriteFileP, &TMarkSequence::WriteFileR,
            &TMarkSequence::WriteFileS, &TMarkSequence::WriteFileT, &TMarkSequence::WriteFileU,
            &TMarkSequence::WriteFileW};
        result = 0;
        for (const TWriter writer : Chain)
            if ((result = (this->*writer)()) != 0)
                break;
    }
    if ((flags & 2) != 0)
        return WriteFileW();
    return result;
}

void TMarkSequence::userCommands() {
    TMarkData& s = m_mark.PrinterData();
    if (s.CommandList.isEmpty())
        return;
    for (const QString& line : s.CommandList.split(QLatin1Char('|'))) {
        const QByteArray bytes = toCp1252(line);
        // Pieces that begin with T go under Y, which the walk reaches just before the print
        // command in W; the others go under A at the start. The list "T1|Q100" is split that way.
        // The list itself is left alone here, so the caller clears it.
        if (bytes.startsWith('T'))
            WriteCommand('Y', Crlf + bytes + Crlf);
        else
            WriteCommand('A', bytes + Crlf);
    }
}

int32_t TMarkSequence::WriteFileA() {
    TMarkData& s = m_mark.PrinterData();
    if (companion()) {
        WriteCommand('A', QByteArray("^T") + Crlf);
        WriteCommand('A', QByteArray("GK\"*\"") + Crlf);
        userCommands();
        s.CommandList.clear();
        return 0;
    }
    userCommands();
    // The commands go to the printer once, with this job.
    s.CommandList.clear();
    m_mark.WriteSettingsFile();
    if (s.AutoMemorySettings) {
        // A label of 100 by 150 gives 100 * 150 * 8 / 1024, about 117. PartitionMemory then takes
        // a third of this figure, so it has to be set before that call.
        s.LabelMemory = roundDots(m_mark.GetLabelWidth() * m_mark.GetLabelHeight() * 8 / 1024);
        PartitionMemory();
    }
    // In work mode 2 no partition is sent, although the sizes above may still have been
    // recalculated.
    if ((s.SystematicMemoryFormat || s.PartitionMemory || s.AutoMemorySettings) && s.WorkMode != 2)
        WriteCommand('A', Crlf +
                              ("M" + num(s.ImageBuffer) + "," + num(s.LabelMemory) + "," +
                               num(s.GraphicMemory)) +
                              Crlf);
    return 0;
}

// Splits the total between label, image and graphic memory. The label gets a third of its earlier
// size, but at least 20, and the rest is shared by percentage. With TotalMemory 1 and a label
// figure of 141, the label gets 47, leaving 200 of 247: 120 for the image buffer and 80 for
// graphics. Each call divides LabelMemory again, so it must be set afresh beforehand.
void TMarkSequence::PartitionMemory() {
    TMarkData& s = m_mark.PrinterData();
    s.LabelMemory = std::max(20, roundDots(s.LabelMemory / 3.0));
    int32_t graphic = 18, image = 82, total = 119;
    switch (s.TotalMemory) {
    case 1:
        graphic = 40, image = 60, total = 247;
        break;
    case 2:
        graphic = 40, image = 60, total = 375;
        break;
    case 3:
        graphic = 40, image = 60, total = 501;
        break;
    default:
        if (s.TotalMemory == 0)
            s.LabelMemory = 9;
        break;
    }
    s.ImageBuffer = roundDots(image * (total - s.LabelMemory) / 100.0);
    s.GraphicMemory = roundDots(graphic * (total - s.LabelMemory) / 100.0);
    // The image buffer is held at 90 or more, and what it gains is taken from the graphics, so
    // their sum stays the same. An image share of 85 becomes 90 and the graphics lose 5.
    if (s.ImageBuffer < 90) {
        s.GraphicMemory -= 90 - s.ImageBuffer;
        s.ImageBuffer = 90;
    }
}

int32_t TMarkSequence::WriteFileB() {
    const TMarkData& s = m_mark.PrinterData();
    // Wipes stored forms and graphics when memory is being repartitioned. The Companion sends its
    // own GK under A instead.
    if (!companion() && (s.SystematicMemoryFormat || s.PartitionMemory || s.AutoMemorySettings))
        WriteCommand('B', QByteArray("FK\"*\"") + Crlf + "GK\"*\"" + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileC() {
    if (companion())
        return 0;
    TMarkData& s = m_mark.PrinterData();
    if (s.SystematicMemoryFormat || s.PartitionMemory || s.AutoMemorySettings)
        WriteCommand('C', QByteArray("I8,0,001") + Crlf);
    // The request is cleared only now because WriteFileA and WriteFileB test it too; clearing it
    // earlier would drop their commands. The settings are written again afterwards, so the request
    // is not still set at that point.
    s.PartitionMemory = false;
    m_mark.WriteSettingsFile();
    return 0;
}

int32_t TMarkSequence::WriteFileF() {
    const int32_t wm = m_mark.PrinterData().WorkMode;
    // These cases store no form, so N clears the image buffer and the fields are drawn directly.
    // It goes under I, which work mode 3 reaches straight from E.
    if (companion() || wm == 2 || wm == 3) {
        WriteCommand('I', Crlf + QByteArray("N") + Crlf);
        return 0;
    }
    const QByteArray name = quotedName(formName(m_mark.GetJobName()));
    // The old form of this name is deleted before FS opens the new one, since the printer does not
    // overwrite a stored form. WriteFileR closes it with FE, and WriteFileT recalls it by the same
    // name.
    WriteCommand('E', Crlf + ("FK" + name) + Crlf);
    WriteCommand('E', "FS" + name + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileJ() {
    const TMarkData& s = m_mark.PrinterData();
    if (companion()) {
        WriteCommand('J', "Q" + num(dots(m_mark.GetLabelHeight())) + "," +
                              (s.Sensor == 1 ? "1" : "0") + Crlf);
        return 0;
    }
    if (s.Sensor == 0)
        writeContinuousMedia();
    else if (s.Sensor == 1)
        writeGapMedia();
    else
        writeBlackMarkMedia();
    return 0;
}

void TMarkSequence::writeContinuousMedia() {
    const double height = m_mark.GetLabelHeight();
    if (qb()) {
        WriteCommand('J', "Q" + num(dots(height + m_mark.GetVerticalGap())) + ",0+0" + Crlf);
        return;
    }
    if (m_variant == TSequenceVariant::Strata) {
        WriteCommand('J', "Q" + num(dots(height)) + ",0+0" + Crlf);
        return;
    }
    // Two lines of zero size mark the top and the full height of the label among the fields, while
    // Q carries only the gap. At 8 dots per millimetre, a height of 100 and a gap of 3 give
    // LE0,800,0,0 and Q24,0+0. The gap is raised to one dot when it is zero, and is one dot in any
    // case on the TLP2046 variant.
    WriteCommand('Q', QByteArray("LE0,0,0,0") + Crlf);
    WriteCommand('Q', "LE0," + num(dots(height)) + ",0,0" + Crlf);
    int32_t gap = dots(m_mark.GetVerticalGap());
    if (gap == 0 || tlp2046())
        gap = 1;
    WriteCommand('J', "Q" + num(gap) + ",0+0" + Crlf);
}

void TMarkSequence::writeGapMedia() {
    WriteCommand('J', "Q" + num(dots(m_mark.GetLabelHeight())) + "," +
                          num(dots(m_mark.GetVerticalGap())) + "+0" + Crlf);
}

void TMarkSequence::writeBlackMarkMedia() {
    const TMarkData& s = m_mark.PrinterData();
    // The offset is unsigned: a negative distance goes as its magnitude with the sign reversed.
    bool plus = s.PerforationPosition;
    // At 8 dots per millimetre, a height of 50, a gap of 3 and a distance of -2 with
    // PerforationPosition set give Q400,B24-16.
    if (s.BlackMarkDistance < 0)
        plus = !plus;
    WriteCommand('J', "Q" + num(dots(m_mark.GetLabelHeight())) + ",B" +
                          num(dots(m_mark.GetVerticalGap())) + (plus ? "+" : "-") +
                          num(dots(std::abs(s.BlackMarkDistance))) + Crlf);
}

// Centres one label on the print width, then shifts it by the adjustment and by an offset above
// zero; a negative offset is ignored. A print width of 104 and a label of 60 leave 22 on each
// side, or 176 dots at 8 per millimetre, and 164 on the QB variants. The TLP2046 variant skips the
// centring.
int32_t TMarkSequence::referenceXSingle() const {
    const TMarkData& s = m_mark.PrinterData();
    const double x0 = m_mark.GetXOffset();
    if (tlp2046())
        return x0 > 0 ? dots(s.AdjustX + x0) : dots(s.AdjustX);
    const double m = (m_mark.GetMaxPrintWidth() - m_mark.GetLabelWidth()) / 2;
    const int32_t x = dots(m + s.AdjustX + (x0 > 0 ? x0 : 0));
    return qb() ? x - 12 : x;
}

int32_t TMarkSequence::referenceXAcross() const {
    if (tlp2046())
        return referenceXSingle();
    const TMarkData& s = m_mark.PrinterData();
    const int32_t across = m_mark.GetLabelsAcross();
    // Centres the whole row: half the print width less half the row. Two labels of 40 with a gap
    // of 4 make 84, so on a width of 104 the row starts at 52 - 42 = 10. Here a negative offset
    // does count, unlike in referenceXSingle.
    const int32_t x =
        dots(m_mark.GetMaxPrintWidth() / 2.0 -
             (across * m_mark.GetLabelWidth() + (across - 1) * m_mark.GetAcrossGap()) / 2 +
             m_mark.GetXOffset() + s.AdjustX);
    return qb() ? x - 12 : x;
}

int32_t TMarkSequence::referenceY() const {
    const TMarkData& s = m_mark.PrinterData();
    const int32_t longest = m_mark.GetMaxLabelLength() - 2;
    // The cap looks at the adjustment alone. Once it applies, the label's own offset is left out;
    // below it, the offset is added without a further limit.
    if (longest < s.AdjustY)
        return dots(longest);
    if (tlp2046())
        return m_mark.GetYOffset() > 0 ? dots(s.AdjustY + m_mark.GetYOffset()) : dots(s.AdjustY);
    return dots(s.AdjustY + m_mark.GetYOffset());
}

int32_t TMarkSequence::WriteFileK() {
    const int32_t across = m_mark.GetLabelsAcross();
    // The gap is counted once per label, also after the last one: two labels of 40 with a gap of 4
    // give 88, which is 704 dots at 8 per millimetre.
    const QByteArray width =
        "q" +
        num(dots((m_mark.GetLabelWidth() + m_mark.GetAcrossGap()) * across + m_mark.GetXOffset())) +
        Crlf;
    const int32_t x = across <= 1 ? referenceXSingle() : referenceXAcross();
    const QByteArray reference = "R" + num(x) + "," + num(referenceY()) + Crlf;
    if (companion() || (tlp2046() && m_mark.GetTagRotation() != 0)) {
        WriteCommand('K', width);
    } else if (qb()) {
        if (m_mark.PrinterData().Sensor == 0) {
            WriteCommand('K', width);
        } else {
            WriteCommand('K', reference);
            // In work mode 3 later labels pass over K but still take Q, so the reference point is
            // placed there as well.
            if (m_mark.PrinterData().WorkMode == 3)
                WriteCommand('Q', reference);
        }
    } else {
        WriteCommand('K', reference);
        WriteCommand('K', width);
    }
    return 0;
}

QByteArray TMarkSequence::verifier(bool InFileL) const {
    const TQBData& q = m_mark.QBData();
    if (q.LaserSwitch == QLatin1String("F"))
        return "F,";
    QByteArray out = num(q.WarningDesigner) + "," + num(q.RejectDesigner) + "," +
                     first(q.AnsiChoice, "C") + "," + first(q.VoidWarning, "1") + ",";
    // The list under C carries an extra V and may give the analysis as the two characters 10.
    // Lists built through BuildOptionList have neither, so a stored value starting with 10
    // shortens to 1 there.
    if (InFileL)
        out += "V,";
    if (InFileL && q.CompleteAnalysis.startsWith(QLatin1String("10")))
        out += "10,";
    else
        out += first(q.CompleteAnalysis, "1") + ",";
    out += first(q.VoidStop, "5") + "," + num(q.VerifStandard) + "," + num(q.DataMatch) + "," +
           num(q.OutputStatus) + ",";
    return out;
}

QByteArray TMarkSequence::options(bool InFileL) const {
    const TMarkData& s = m_mark.PrinterData();
    QByteArray out;
    // Every entry ends in a comma, which the callers chop off. The issue mode reads differently by
    // variant: N gives P on the QB variants and N elsewhere, while another mode gives N on the QB
    // variants and nothing elsewhere.
    if (qb())
        out += s.IssueMode == 'N' ? "P," : "N,";
    else if (s.IssueMode == 'N')
        out += "N,";
    if (s.Ribbon == 0)
        out += "D,";
    else if (s.Ribbon == 2)
        out += "R,";
    if (s.LabelType == 1)
        out += "S,";
    if (m_variant == TSequenceVariant::QB)
        out += verifier(InFileL);
    return out;
}

QByteArray TMarkSequence::BuildOptionList(char First) const {
    QByteArray out = First != 0 ? QByteArray(1, First) : QByteArray();
    out += options(false);
    // Drops the trailing comma. If there are no options it removes First instead, so
    // BuildOptionList(',') yields ",D" for direct thermal alone and an empty text for none, making
    // "OC,D" or plain "OC".
    out.chop(1);
    return out;
}

int32_t TMarkSequence::WriteFileL() {
    if (companion())
        return 0;
    TMarkData& s = m_mark.PrinterData();
    QByteArray list = options(true);
    if (!list.isEmpty()) {
        list.chop(1);
        WriteCommand('C', "O" + list + Crlf);
    } else if (s.PrinterChangeOption != 0) {
        if (s.PrinterChangeOption == 1)
            WriteCommand('C', QByteArray("O") + Crlf);
        s.PrinterChangeOption = 0;
    } else {
        WriteCommand('C', Crlf);
    }
    return 0;
}

int32_t TMarkSequence::WriteFileM() {
    WriteCommand('M', "S" + num(m_mark.PrinterData().Speed) + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileN() {
    WriteCommand('N', "D" + num(m_mark.PrinterData().HeadVoltage) + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileO() {
    const bool cutAdjust = qb() || m_variant == TSequenceVariant::TLP ||
                           m_variant == TSequenceVariant::Strata || tlp2046();
    if (cutAdjust && m_mark.PrinterData().Cutter)
        WriteCommand('A', "f" + num(m_mark.PrinterData().CutAdjustPosition) + Crlf);
    // The cut adjustment above goes under A, ahead of the media and fields, while the print
    // direction stays under O.
    WriteCommand('O', QByteArray(m_mark.GetTagRotation() != 0 ? "ZT" : "ZB") + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileP() {
    if (!companion())
        WriteCommand('P', QByteArray(m_mark.PrinterData().Retract ? "JB" : "JF") + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileR() {
    if (!companion())
        WriteCommand('R', QByteArray("FE") + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileS() {
    WriteCommand('S', Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileT() {
    if (!companion())
        WriteCommand('T', Crlf + ("FR" + quotedName(formName(m_mark.GetJobName()))) + Crlf);
    return 0;
}

int32_t TMarkSequence::WriteFileU() {
    // Announces the variable data, so it has to stand before the values that text fields put under
    // V and Y. TMarkScenario takes this letter only when VariablesPresent is set, except on walks
    // that step through it by name.
    if (!companion())
        WriteCommand('U', QByteArray("?") + Crlf);
    return 0;
}

int32_t TMarkSequence::rows() const {
    const int32_t across = m_mark.GetLabelsAcross();
    const int32_t quantity = m_mark.GetQuantity();
    // With several labels across, P counts rows, not labels. Two labels on a form three across
    // need one row.
    if (across > 1)
        return across < quantity ? rowsForQuantity(quantity, across) : 1;
    return quantity;
}

// Prints in groups that each end in one label under the cut option, then restores the plain
// options. With one label across, an interval of 3 and a quantity of 8, it prints 2 and 1, 2 and
// 1, then 1 and 1, cutting after the third, sixth and eighth. The interval must be above zero,
// which WriteFileW checks.
void TMarkSequence::writeCutBatches(char Letter) {
    const int32_t across = std::max(1, m_mark.GetLabelsAcross());
    const int32_t n = m_mark.GetCutInterval();
    int32_t quantity = m_mark.GetQuantity();
    if (across > 1) {
        quantity = rowsForQuantity(quantity, across);
        // The model's quantity now holds rows. Code that still needs the number of labels must
        // read it before this call.
        m_mark.SetQuantity(quantity);
    }
    int32_t count = 0;
    int32_t batch = 0;
    bool batched = true;
    while (quantity > count) {
        if (across > 1) {
            if (across < n) {
                const int32_t g = rowsForQuantity(n, across);
                batch = g - 1;
                count += g - 1;
                // The group would run past the end, so the step is undone and the group shrinks to
                // what is left before the final label. The count then stands one short of the
                // quantity, and the increment below ends the loop.
                if (count >= quantity) {
                    count -= g - 1;
                    batch = quantity - count - 1;
                    if (quantity - count == 1)
                        batched = false;
                    count = quantity - 1;
                }
            } else {
                batched = false;
            }
        } else if (n == 1) {
            batched = false;
        } else {
            batch = n - 1;
            count += n - 1;
            if (count >= quantity) {
                count -= n - 1;
                batch = quantity - count - 1;
                if (batch <= 0)
                    batched = false;
                count = quantity - 1;
            }
        }
        if (batched)
            WriteCommand(Letter, "P" + num(batch) + Crlf);
        WriteCommand(Letter, Crlf + ("OC" + BuildOptionList(',')) + Crlf);
        ++count;
        WriteCommand(Letter, QByteArray("P1") + Crlf);
        WriteCommand(Letter, Crlf + ("O" + BuildOptionList()) + Crlf);
    }
}

void TMarkSequence::writeCutSingleBase() {
    const int32_t n = m_mark.GetCutInterval();
    // The interval is a divisor here, so it must not be zero. With an interval of 3, labels 3 and
    // 6 are cut; a cut flag of 1 forces a cut at another label.
    const bool cut = m_mark.GetLabelCounter() % n == 0 || m_mark.GetCutFlag() == 1;
    if (cut)
        WriteCommand('S', Crlf + ("OC" + BuildOptionList(',')) + Crlf);
    WriteCommand('W', "P" + num(rows()) + Crlf);
    // The cut option would otherwise stay on for the following labels.
    if (cut)
        WriteCommand('W', Crlf + ("O" + BuildOptionList()) + Crlf);
}

void TMarkSequence::writePrintUncutQB() {
    const int32_t wm = m_mark.PrinterData().WorkMode;
    // The walk of work mode 2 goes from A to D and from E to S, bypassing the options under C and
    // the N under I. The first label therefore carries both under A.
    if (wm == 2 && m_mark.GetLabelCounter() == 1) {
        WriteCommand('A', QByteArray("N") + Crlf);
        WriteCommand('A', Crlf + ("O" + BuildOptionList()) + Crlf);
    }
    WriteCommand('W', "P" + num(rows()) + Crlf);
    if (m_mark.GetCutFlag() == 0 && (wm == 0 || wm == 2)) {
        WriteCommand('W', Crlf + QByteArray("N") + Crlf);
        // This line has no end of its own; the closing line end in WriteFileW supplies it.
        WriteCommand('W', "O" + BuildOptionList());
    }
}

void TMarkSequence::writePrintCutSingleQB() {
    const int32_t n = m_mark.GetCutInterval();
    const int32_t label = m_mark.GetLabelCounter();
    const bool cut = label % n == 0 || m_mark.GetCutFlag() == 1;
    if (!cut) {
        if (m_mark.PrinterData().WorkMode == 2 && label == 1) {
            WriteCommand('A', QByteArray("N") + Crlf);
            WriteCommand('A', "O" + BuildOptionList() + Crlf);
        } else {
            WriteCommand('S', "O" + BuildOptionList() + Crlf);
        }
    } else {
        WriteCommand('S', "OC" + BuildOptionList(',') + Crlf);
    }
    // Each label has set its options under A or S by now, cut or not, so a plain O after printing
    // is needed only when the cut flag is 1.
    WriteCommand('W', "P" + num(rows()) + Crlf);
    if (m_mark.GetCutFlag() == 1)
        WriteCommand('W', Crlf + ("O" + BuildOptionList()) + Crlf);
}

int32_t TMarkSequence::WriteFileW() {
    // Each label numbers its counters and variables from 0.
    m_mark.CounterCount = 0;
    m_mark.VariableCount = 0;
    const int32_t n = m_mark.GetCutInterval();
    const int32_t quantity = m_mark.GetQuantity();
    if (companion()) {
        const int32_t count = rows();
        const QByteArray orientation(m_mark.GetTagRotation() != 0 ? "ZT" : "ZB");
        WriteCommand('W', QByteArray("P1") + Crlf);
        // The first row is already printed, so three rows give P1 followed by two rounds of ^T,
        // direction and P1.
        for (int32_t row = 1; row < count; ++row) {
            WriteCommand('W', QByteArray("^T") + Crlf);
            WriteCommand('W', orientation + Crlf);
            WriteCommand('W', QByteArray("P1") + Crlf);
        }
    } else if (qb()) {
        // An interval of zero or less means no cutting. This test must come first, because the
        // single-label cut writers divide by the interval.
        if (n <= 0)
            writePrintUncutQB();
        else if (quantity > 1)
            writeCutBatches('W');
        else
            writePrintCutSingleQB();
    } else if (n <= 0) {
        WriteCommand('W', "P" + num(rows()) + Crlf);
    } else if (quantity > 1) {
        writeCutBatches('W');
    } else {
        writeCutSingleBase();
    }
    WriteCommand('W', Crlf);
    return 0;
}

} // namespace vantu::epl
