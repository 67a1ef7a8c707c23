/*
 * Writes the command files of a label, one letter each, in the text of the printer family.
 * WriteLabel runs the writers whose letters were given at construction; each formats its command
 * from the settings and the label's measures, and write passes the text to the model under a
 * letter. The values of the issue command are checked before it is formatted, and a misfit fails
 * the label. On the B-372 family issuing also changes shared state, since it splits large
 * quantities and rewrites the quantity and the cut count on the way.
 */
#include "drivers/toshiba/MarkSequence.h"

#include "common/zUtils.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/B602.h"
#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecMessages.h"
#include "platform/numeric/Rounding.h"

#include <cstdlib>

namespace vantu::toshiba {

namespace {

// The cut count of the issue command has three digits.
constexpr int32_t MaxCutCount = 999;

// Callers pass constData() of this temporary straight to tecFormat. It lives until that full
// expression ends, so the pointer must not be kept.
QByteArray letter(char Letter) {
    return QByteArray(1, Letter);
}

// The speed of the feed command: "A" for 10, else its decimal text (at most 5 characters).
QByteArray speedText(int32_t Speed) {
    return Speed == 10 ? QByteArray("A") : QByteArray::number(Speed).left(5);
}

} // namespace

// ---- TMarkSequence ----

TMarkSequence::TMarkSequence(TMark& Model, const char* Writers)
    : TVirtualSequence(Model), m_mark(Model), m_writers(Writers) {}

int32_t TMarkSequence::write(char Letter, const QByteArray& Text) {
    return m_mark.WriteCommand(Letter, Text);
}

// Ties go to the even number: 12.25 mm is 122.5 tenths and becomes 122.
int32_t TMarkSequence::tenths(double Millimetres) const {
    return static_cast<int32_t>(RoundHalfEven(10 * Millimetres));
}

// The sum is rounded once: a height of 50.25 and a gap of 2.25 give 502.5 + 22.5 = 525, where
// rounding each part first would give 524.
int32_t TMarkSequence::labelPitch() const {
    return static_cast<int32_t>(
        RoundHalfEven(10 * m_mark.GetLabelHeight() + 10 * m_mark.GetVerticalGap()));
}

// Shows the user the value, its name and its digit limit, and fails the label. Callers chain these
// checks with &&, so only the first misfit is reported.
bool TMarkSequence::fits(int64_t Value, int32_t Digits, const char* What) {
    if (fitsDigits(Value, Digits))
        return true;
    drvengine::showDriverErrorText(TranslateText(QString::fromUtf8(SLabelValueError))
                                       .arg(TranslateText(QString::fromUtf8(What)),
                                            QString::number(Value), QString::number(Digits)));
    m_mark.FailLabel();
    return false;
}

// These values stand in the issue command as single digits without separators, so a sensor of 12
// would push every later digit one place on. The rotation is a parameter because the B-30 family
// recodes it.
bool TMarkSequence::issueSettingsFit(int32_t Rotation) {
    const TMarkData& s = m_mark.Settings();
    return fits(s.Sensor, 1, "sensor") && fits(s.Ribbon, 1, "ribbon") &&
           fits(Rotation, 1, "tag rotation") && fits(s.StatusResponse, 1, "status response");
}

int32_t TMarkSequence::WriteLabel() {
    const uint16_t flags = m_mark.GetJobFlags();
    int32_t answer = 0;
    if (flags & 1) {
        for (const char writer : std::as_const(m_writers)) {
            answer = WriteGroup(writer - 'A' + 1);
            if (answer != 0)
                break;
        }
    }
    if (flags & 2)
        return WriteFileF();
    return answer == 0 ? 0 : -1;
}

// Letters count from A as 1, so L is 12 and M is 13. J and K (10 and 11) have no writer; they
// answer 0, like any other number not listed, and the run goes on.
int32_t TMarkSequence::WriteGroup(int32_t Number) {
    switch (Number) {
    case 1:
        return WriteFileA();
    case 2:
        return WriteFileB();
    case 3:
        return WriteFileC();
    case 4:
        return WriteFileD();
    case 5:
        return WriteFileE();
    case 6:
        return WriteFileF();
    case 7:
        return WriteFileG();
    case 8:
        return WriteFileH();
    case 9:
        return WriteFileI();
    case 12:
        return WriteFileL();
    case 13:
        return WriteFileM();
    default:
        return 0;
    }
}

int32_t TMarkSequence::WriteFileD() {
    const TMarkData& s = m_mark.Settings();
    return write('D', tecFormat("%sT%d%d%s%s%d%s%s", p(), s.Sensor, s.Cutter ? 1 : 0,
                                letter(s.IssueMode).constData(), speedText(s.Speed).constData(),
                                s.Ribbon, t1(), t2()));
}

int32_t TMarkSequence::WriteFileE() {
    return write('E', tecFormat("%sC%s%s", p(), t1(), t2()));
}

int32_t TMarkSequence::WriteFileF() {
    return WriteIssueCommand() == 0 ? 0 : -1;
}

// ---- TSequence_Bx30 ----

TSequence_Bx30::TSequence_Bx30(TModel_Bx30& Model, const char* Writers)
    : TMarkSequence(Model, Writers), m_model(Model) {}

int32_t TSequence_Bx30::WriteFileA() {
    // Two commands share this file: t1 closes each of them, t2 comes once, after the second.
    return write('A', tecFormat("%sD%4.4d%s%sE%4.4d%s%s", p(), labelPitch(), t1(), p(),
                                tenths(m_mark.GetVerticalGap()), t1(), t2()));
}

// Both magnitudes are written ten times over, behind a letter for the sign: a cutter adjustment of
// -12 gives 0120. The load limit of 999 gives 9990, which still fits four digits. Without a cutter
// its digits are 0000.
int32_t TSequence_Bx30::WriteFileB() {
    const TMarkData& s = m_mark.Settings();
    const int32_t feed = m_model.FeedAdjust;
    const unsigned cutter = s.Cutter ? static_cast<unsigned>(std::abs(10 * s.CutterAdjust)) : 0u;
    return write('B', tecFormat("%sAX;%s%4.4d,%s%4.4u%s%s", p(), signB30(feed), std::abs(10 * feed),
                                signB30(s.CutterAdjust), cutter, t1(), t2()));
}

int32_t TSequence_Bx30::WriteFileC() {
    const int32_t voltage = m_mark.Settings().HeadVoltage;
    return write(
        'C', tecFormat("%sAY;%s%2.2d%s%s", p(), signB30(voltage), std::abs(voltage), t1(), t2()));
}

int32_t TSequence_Bx30::WriteFileG() {
    return write('G', tecFormat("%sQ1%s%s", p(), t1(), t2()));
}

int32_t TSequence_Bx30::WriteFileH() {
    return write('H', tecFormat("%sQ2%s%s", p(), t1(), t2()));
}

int32_t TSequence_Bx30::WriteFileL() {
    // The sign letter carries the sign; the digits are the magnitude, as in every other
    // adjustment command.
    const int32_t backfeed = m_mark.Settings().BackfeedAdjust;
    return write(
        'L', tecFormat("%sAO;%s%2.2d%s%s", p(), signB30(backfeed), std::abs(backfeed), t1(), t2()));
}

int32_t TSequence_Bx30::WriteFileM() {
    return write('M',
                 tecFormat("%sLW;%4.4d%s%s", p(), tenths(m_mark.GetMaxPrintWidth()), t1(), t2()));
}

// WriteIssueCommand uses this number both for the digit check and for the command, so an override
// changes the two together.
int32_t TSequence_Bx30::issueRotation() const {
    switch (m_mark.GetTagRotation()) {
    case 1:
        return 3;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

// An override must take the arguments of WriteIssueCommand in the same order and types, as the
// compiler cannot check a format chosen at run time. For 25 labels, no cut, sensor 1, mode C,
// speed 5, ribbon 1 and zeros for the rest, the body is XS;I,0025,000,0001C5100.
QByteArray TSequence_Bx30::GetIssueFormat() {
    return "%sXS;I,%4.4d,%3.3d,%3.3d%d%s%d%d%d%d%s%s";
}

int32_t TSequence_Bx30::WriteIssueCommand() {
    const TMarkData& s = m_mark.Settings();
    // The speed is one plain digit in this command, so 10, which the feed command writes as A, is
    // refused here.
    if (!fits(m_mark.GetQuantity(), 4, "label quantity") ||
        !fits(s.CutterQuantity, 3, "cut quantity") || !fits(s.Speed, 1, "speed") ||
        !issueSettingsFit(issueRotation()))
        return -1;
    const QByteArray format = GetIssueFormat();
    // The layouts of GetIssueFormat all take these arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return write('F', tecFormat(format.constData(), p(), m_mark.GetQuantity(), 0, s.CutterQuantity,
                                s.Sensor, letter(s.IssueMode).constData(), s.Speed, s.Ribbon,
                                issueRotation(), s.StatusResponse, t1(), t2()));
#pragma GCC diagnostic pop
}

// ---- TSequence_B602 ----

int32_t TSequence_B602::WriteFileA() {
    if (m_model.SaveRibbon != 1)
        return TSequence_Bx30::WriteFileA();
    AdjustSaveAreas(m_model.RibbonSaveAreas, m_mark.GetLabelHeight());
    return write('A', tecFormat("%sD%4.4d%s%sE%4.4d%s%s%s%s", p(), labelPitch(), t1(), p(),
                                tenths(m_mark.GetVerticalGap()), t1(),
                                SaveAreaList(m_model.RibbonSaveAreas).constData(), t1(), t2()));
}

// The digit after the comma is the reverse of the ribbon setting: ribbon 0 writes 1, any other
// value writes 0.
int32_t TSequence_B602::WriteFileC() {
    const TMarkData& s = m_mark.Settings();
    return write('C', tecFormat("%sAY;%s%2.2d,%d%s%s", p(), signB30(s.HeadVoltage),
                                std::abs(s.HeadVoltage), s.Ribbon == 0 ? 1 : 0, t1(), t2()));
}

QByteArray TSequence_B602::GetIssueFormat() {
    if (m_model.SaveRibbon == 1)
        return "%sXS;U,%4.4d,%3.3d,%3.3d%d%s%d%d%d%dU%s%s";
    const char mode = m_mark.Settings().IssueMode;
    if (mode == 'D' || mode == 'E')
        return "%sXS;F,%4.4d,%3.3d,%3.3d%d%s%d%d%d%d%s%s";
    return TSequence_Bx30::GetIssueFormat();
}

int32_t TSequence_B602::issueRotation() const {
    return m_mark.GetTagRotation();
}

// ---- TSequence_Bx72 ----

TSequence_Bx72::TSequence_Bx72(TModel_Bx72& Model, const char* Writers)
    : TMarkSequence(Model, Writers), m_model(Model) {}

int32_t TSequence_Bx72::WriteFileA() {
    return write('A', tecFormat("%sD%4.4d,%4.4d,%4.4d%s%s", p(), labelPitch(),
                                tenths(m_mark.GetMaxPrintWidth()), tenths(m_mark.GetLabelHeight()),
                                t1(), t2()));
}

// Unlike the B-30 command, feed and cutter go out unscaled in three digits: -12 gives 012, and the
// cutter's load limit of 999 just fits.
int32_t TSequence_Bx72::WriteFileB() {
    const TMarkData& s = m_mark.Settings();
    const int32_t feed = m_model.FeedAdjust;
    const int32_t cutter = s.Cutter ? std::abs(s.CutterAdjust) : 0;
    return write('A',
                 tecFormat("%sAX;%s%3.3d,%s%3.3d,%s%2.2d%s%s", p(), signB372(feed), std::abs(feed),
                           signB372(s.CutterAdjust), cutter, signB372(s.BackfeedAdjust),
                           std::abs(s.BackfeedAdjust), t1(), t2()));
}

int32_t TSequence_Bx72::WriteFileC() {
    const TMarkData& s = m_mark.Settings();
    return write('C', tecFormat("%sAY;%s%2.2d,%d%s%s", p(), signB372(s.HeadVoltage),
                                std::abs(s.HeadVoltage), s.Ribbon == 0 ? 1 : 0, t1(), t2()));
}

int32_t TSequence_Bx72::issue(int32_t Quantity) {
    const TMarkData& s = m_mark.Settings();
    const QByteArray speed = s.Speed == 10 ? QByteArray("A") : QByteArray::number(s.Speed).left(1);
    // The speed letter is the first digit of the speed, so only a sign would not fit it.
    const bool speedFits = s.Speed >= 0 || fits(s.Speed, 1, "speed");
    if (!speedFits || !fits(Quantity, 4, "label quantity") ||
        !fits(s.CutterQuantity, 3, "cut quantity") || !issueSettingsFit(m_mark.GetTagRotation()))
        return -1;
    return write('F',
                 tecFormat("%sXS;I,%4.4d,%3.3d%d%s%s%d%d%d%s%s", p(), Quantity, s.CutterQuantity,
                           s.Sensor, letter(s.IssueMode).constData(), speed.constData(), s.Ribbon,
                           m_mark.GetTagRotation(), s.StatusResponse, t1(), t2()));
}

// GetMaxQuantity must be above zero, or the batch loop would not end. The model's quantity drops
// only after a batch has been written, so a failure leaves the number of labels still to issue.
// The settings keep the last cut count used here.
int32_t TSequence_Bx72::WriteIssueCommand() {
    TMarkData& s = m_mark.Settings();
    const int32_t most = m_mark.GetMaxQuantity();
    int32_t quantity = m_mark.GetQuantity();
    if (quantity > most) {
        int32_t batch = most;
        if (s.Cutter && s.CutAtEnd)
            s.CutterQuantity = 0;
        else if (s.Cutter && s.CutterQuantity != 0)
            batch = most - most % s.CutterQuantity;
        // A cut interval beyond the largest batch divides nothing: whole batches then.
        if (batch <= 0)
            batch = most;
        while (quantity > most) {
            if (issue(batch) != 0)
                return -1;
            quantity -= batch;
            m_mark.SetQuantity(quantity);
        }
    }
    if (s.CutAtEnd) {
        // The cut count has three digits: the labels before the last 999 go out uncut, and the
        // last batch ends with its one cut.
        if (quantity > MaxCutCount) {
            // If 2500 labels are left here, 1501 go out with cut count 0, then 999 with cut count
            // 999.
            s.CutterQuantity = 0;
            if (issue(quantity - MaxCutCount) != 0)
                return -1;
            quantity = MaxCutCount;
            m_mark.SetQuantity(quantity);
        }
        // Shorter runs work the same way: 40 labels get a cut count of 40, hence one cut.
        s.CutterQuantity = quantity;
    }
    return issue(quantity);
}

// ---- TSequence_B672 ----

int32_t TSequence_B672::WriteFileI() {
    // The two values follow each other without a separator, each as a sign letter and two digits:
    // 5 and -10 give the digits 05 and 10.
    const int32_t rewind = m_model.RewindMotorVolt;
    const int32_t back = m_model.BackMotorVolt;
    return write('I', tecFormat("%sRM;%s%2.2d%s%2.2d%s%s", p(), signB372(rewind), std::abs(rewind),
                                signB372(back), std::abs(back), t1(), t2()));
}

} // namespace vantu::toshiba
