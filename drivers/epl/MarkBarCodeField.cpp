/*
 * Writes one bar code record as an EPL2 "B" command. Generate picks the corner the rotation starts
 * from, checks position and data, then takes one of two paths. Data that is fixed, or sent to a
 * printer that stores no form, goes quoted inside the command; a changing value is declared as a
 * counter or variable, referred to by number and fed on its own line. The numbers come from counts
 * in the model, so the order in which fields generate decides which number each one gets.
 */
#include "drivers/epl/MarkBarCodeField.h"

#include "drivers/engine/CommandText.h"
#include "drivers/engine/DrvMessages.h"
#include "drivers/epl/EplMessages.h"
#include "drivers/epl/EplText.h"
#include "drivers/epl/Mark.h"
#include "drivers/epl/MarkFieldCheck.h"

namespace vantu::epl {

namespace {

drvengine::TDecimal num(int64_t Value) {
    return drvengine::decimalText(Value);
}

} // namespace

TMarkBarCodeField::TMarkBarCodeField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericBarCodeField(Record, Model), m_mark(Model) {
    CentreOnWidth = false;
}

// With 8 dots per millimetre, a BarHeight of 100 gives 8 * 100 / 10 = 80 dots.
int32_t TMarkBarCodeField::HeightDots() const {
    int32_t h = BarHeight;
    if (BarcodeType == 1 || BarcodeType == 2 || BarcodeType == 3 || BarcodeType == 13)
        h += GuardHeight;
    return roundDots(m_mark.GetUnitsPerMillimetre() * h / 10.0);
}

// DataLength is only an upper limit: the text ends at the first zero byte, if there is one before
// it.
QByteArray TMarkBarCodeField::recordData() const {
    if (m_record.Header.Data == nullptr || m_record.Header.DataLength <= 0)
        return {};
    const QByteArray data(m_record.Header.Data, m_record.Header.DataLength);
    const qsizetype zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

void TMarkBarCodeField::Generate() {
    const TMarkFieldCheck check(*this, Name);
    if (CommandName.isEmpty() || CommandName == "CB_NONE")
        check.Refuse(drvengine::SNoBarcodeCommand);
    // The origin by rotation: the corner the bars start from.
    int32_t x = AnchorX;
    int32_t y = AnchorY;
    switch (Rotation) {
    case 900:
        y = BoxBottom;
        break;
    case 1800:
        x = BoxRight;
        y = BoxBottom;
        break;
    case 2700:
        x = BoxRight;
        break;
    default:
        break;
    }
    if (BarcodeType == 13) {
        // The number system digit of UPC-A stands before the bars.
        switch (Rotation) {
        case 900:
            y -= 11;
            break;
        case 1800:
            x -= 11;
            break;
        case 2700:
            y += 11;
            break;
        default:
            x += 11;
            break;
        }
    }
    // Checked after the UPC-A shift: at rotation 900 a BoxBottom of 5 becomes -6 and is refused.
    check.Position({x, y});
    const QByteArray data = recordData();
    check.Data(data);

    TMarkData& s = m_mark.PrinterData();
    const bool counter = FamilyValue1 != 0 && FamilyValue4 == 0;
    const bool variable = !Name.isEmpty() && Marker == 2;
    const QByteArray head = "B" + num(x) + "," + num(y) + "," + num(eplRotation(Rotation)) + "," +
                            CommandName + "," + num(NarrowWidth) + "," + num(WideWidth) + "," +
                            num(HeightDots()) + "," + (ShowReadable != 0 ? "B" : "N") + ",";
    if (!m_mark.StoresForm() || (!counter && !variable)) {
        WriteText(s.WorkMode == 3 && (counter || variable) ? 'H' : 'Q', head + quoted(data) + Crlf);
        return;
    }
    // A reference, so the increment below reaches the model. Numbers start at 0, which lets V00 to
    // V29 through and refuses the next variable.
    int32_t& count = counter ? m_mark.CounterCount : m_mark.VariableCount;
    if (!counter && count > MaxVariable)
        check.Refuse(STooManyVariables);
    s.VariablesPresent = true;
    QByteArray reference;
    QByteArray declaration;
    if (counter) {
        reference = "C" + num(count);
        // Five characters of data with FamilyValue3 at 0 declare the first upward counter as
        // C0,5,N,+1,"".
        const int32_t digits = BarcodeType == 13  ? 11
                               : FamilyValue3 > 0 ? FamilyValue3
                                                  : static_cast<int32_t>(data.size());
        declaration = reference + "," + num(digits) + ",N," + (FamilyValue1 == 1 ? "+" : "-") +
                      "1,\"\"" + Crlf;
    } else {
        reference = "V" + num(count).rightJustified(2, '0');
        declaration = reference + ",99,N,\"\"" + Crlf;
    }
    // Advanced even when no declaration is written, so that later labels keep the numbers used in
    // the declared form.
    ++count;
    if (m_mark.GetJobFlags() == 1) {
        WriteText(counter ? 'G' : 'F', declaration);
        WriteText('Q', head + reference + Crlf);
    }
    // The value goes unquoted and ends at the line end, which is why data holding CR or LF was
    // refused above.
    WriteText(counter ? 'Y' : 'V', data + Crlf);
}

} // namespace vantu::epl
