/*
 * Turns text fields into EPL2 text commands, by one of three routes in Generate. A counter or
 * variable on a stored form is declared and placed with the first label, and only its values
 * follow with each label. Text starting with a tilde can carry a raw declaration, and other text
 * is printed as quoted data. Numbering runs through the counts in TMark, shared by all fields of a
 * label, and setting VariablesPresent there makes TMarkScenario include the step that announces
 * the values.
 */
#include "drivers/epl/MarkTextField.h"

#include "drivers/engine/CommandText.h"
#include "drivers/epl/EplMessages.h"
#include "drivers/epl/EplText.h"
#include "drivers/epl/Mark.h"
#include "drivers/epl/MarkFieldCheck.h"
#include "platform/text/Cp1252.h"

#include <algorithm>

namespace vantu::epl {

namespace {

// Width factors for sizes 1 to 9: sizes 5, 7 and 9 fall back to 4, 6 and 8, while the height keeps
// the size itself.
constexpr int32_t Horizontal[9] = {1, 2, 3, 4, 4, 6, 6, 8, 8};

drvengine::TDecimal num(int64_t Value) {
    return drvengine::decimalText(Value);
}

} // namespace

TMarkTextField::TMarkTextField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericTextField(Record, Model), m_mark(Model) {
    // EPL2 names its soft fonts A to Z and its resident fonts 1 to 5.
    FontLetterRanges = {{{'A', 'Z'}, {'1', '5'}}};
    CentreOnWidth = false;
}

int32_t TMarkTextField::GetFontCode(const QByteArray& FontName) {
    // The cast keeps codes above 127 from turning negative.
    return static_cast<uint8_t>(eplFont(fromCp1252(FontName)).Code);
}

void TMarkTextField::ComputeLinePitch() {
    const int32_t lines = std::max(1, LineCount);
    // At a quarter turn the lines are stacked across the box, so its width is divided instead of
    // its height.
    if (Rotation == 900 || Rotation == 2700)
        LinePitch = roundDots(static_cast<double>(BoxRight - BoxLeft) / lines);
    else
        LinePitch = roundDots(static_cast<double>(BoxBottom - BoxTop) / lines);
}

int32_t TMarkTextField::HorizontalMultiplier(int32_t SizeIndex) {
    return Horizontal[std::clamp(SizeIndex, 1, 9) - 1];
}

int32_t TMarkTextField::VerticalMultiplier(int32_t SizeIndex) {
    return std::clamp(SizeIndex, 1, 9);
}

// Ends in a comma so that quoted text, a counter or a variable can follow directly. Both factors
// come from HMagnification: size 5 gives 4 across and 5 down.
QByteArray TMarkTextField::head(size_t Line) const {
    const drvengine::TGenericSingleTextLine& line = Lines[Line];
    return "A" + num(line.X) + "," + num(line.Y) + "," + num(eplRotation(Rotation)) + "," +
           FontLetter.left(1) + "," + num(HorizontalMultiplier(HMagnification)) + "," +
           num(VerticalMultiplier(HMagnification)) + "," + (Reverse != 0 ? "R" : "N") + ",";
}

QByteArray TMarkTextField::prompt(size_t Line) const {
    // The first line is prompted with the whole name, further lines with 20 characters of it.
    const QByteArray name = toCp1252(Name);
    return quotedName(Line == 0 ? name : name.left(20));
}

void TMarkTextField::Generate() {
    const TMarkFieldCheck check(*this, Name);
    for (const drvengine::TGenericSingleTextLine& line : Lines) {
        check.Position({line.X, line.Y});
        check.Data(line.Text);
    }
    TMarkData& s = m_mark.PrinterData();
    const bool first = m_mark.GetJobFlags() == 1;
    const bool counter = FamilyValue1 != 0 && FamilyValue4 == 0;
    const bool variable = !Name.isEmpty() && Marker == 2;
    const auto lines = static_cast<int32_t>(Lines.size());

    if (m_mark.StoresForm() && (counter || variable)) {
        // A reference, so the numbers go on from field to field within a label.
        int32_t& count = counter ? m_mark.CounterCount : m_mark.VariableCount;
        // The printer holds 30 variables; a label without this text must not print.
        if (!counter && count + lines - 1 > MaxVariable)
            check.Refuse(STooManyVariables);
        if (!fitsCp1252(Name))
            check.Refuse(SUnprintableName);
        s.VariablesPresent = true;
        QByteArray declarations, references, values;
        for (int32_t i = 0; i < lines; ++i) {
            const auto index = static_cast<size_t>(i);
            QByteArray reference;
            if (counter) {
                reference = "C" + num(count);
                // Without a fixed digit count the length of the text is used: "0042" as the first
                // counter, counting up, is declared as C0,4,N,+1 and its prompt.
                const int32_t digits = FamilyValue3 > 0
                                           ? FamilyValue3
                                           : static_cast<int32_t>(Lines[index].Text.size());
                declarations += reference + "," + num(digits) + ",N," +
                                (FamilyValue1 == 1 ? "+" : "-") + "1," + prompt(index) + Crlf;
            } else {
                reference = "V" + num(count).rightJustified(2, '0');
                declarations += reference + ",99,N," + prompt(index) + Crlf;
            }
            ++count;
            references += head(index) + reference + Crlf;
            // Values go out in the order of the declarations, variables before counters in both,
            // because the printer assigns them by position.
            values += Lines[index].Text + Crlf;
        }
        if (first) {
            WriteText(counter ? 'G' : 'F', declarations);
            WriteText('Q', references);
        }
        WriteText(counter ? 'Y' : 'V', values);
        return;
    }

    // Lines must hold at least one entry from here on.
    const QByteArray& text = Lines.front().Text;
    // A raw declaration comes only from the format's own text: a text with a variable name
    // carries a value, which prints as typed even when it does not change from label to label.
    if (Name.isEmpty() && !counter && lines == 1 && text.startsWith('~') && text.size() >= 3) {
        // For "~C1,5,N,+1" the declaration goes under X without the tilde, and the field under Q
        // refers to C1, its first two characters. The walk takes X before Q, so the counter is
        // declared before it is used.
        const QByteArray raw = text.mid(1);
        WriteText('X', raw + Crlf);
        if (s.WorkMode != 3 || first)
            WriteText('Q', head(0) + raw.left(2) + Crlf);
        return;
    }
    // Work mode 3 keeps changing text apart under H, which the walk takes right after Q.
    const char letter = s.WorkMode == 3 && (variable || counter) ? 'H' : 'Q';
    QByteArray commands;
    for (int32_t i = 0; i < lines; ++i)
        commands +=
            head(static_cast<size_t>(i)) + quoted(Lines[static_cast<size_t>(i)].Text) + Crlf;
    WriteText(letter, commands);
}

} // namespace vantu::epl
