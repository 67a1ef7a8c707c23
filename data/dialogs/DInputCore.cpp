/*
 * Keeps the free-input field's character type and limits as plain values, moves them between field
 * and dialog, and checks them before they are accepted. InitFieldSpec fills C from the field,
 * CharsChanged and CounterChanged react to the page, and StoreFieldData writes C back.
 * VerifIntegrity runs the base checks, then tests the default value's characters, then takes one
 * of two branches: the limits of LimitFailures, or the counter's current value. V.UseCounter picks
 * the branch, and C.CheckValue tells whether the limits apply to the value or to its length.
 */
#include "data/dialogs/DInputCore.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DChecking.h"
#include "data/DFieldInputStandard.h"
#include "data/DFolioField.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

// Both ends of a range are included, so a pair such as {' ', ' '} adds one character. The bounds
// go through unsigned char so that codes above 127 do not turn into negative indexes.
TCharSet asciiSet(std::initializer_list<std::pair<char, char>> Ranges) {
    TCharSet set;
    for (const auto& [from, to] : Ranges)
        for (int c = static_cast<unsigned char>(from); c <= static_cast<unsigned char>(to); ++c)
            set.set(static_cast<size_t>(c));
    return set;
}

// What a value read as a file name or a phrase key may hold.
TCharSet interpretationSet() {
    // The ranges lean on ASCII order: '-' to '.' is just those two characters, and '0' to ':' is
    // the ten digits plus the colon.
    return asciiSet(
        {{' ', ' '}, {'-', '.'}, {'0', ':'}, {'A', 'Z'}, {'\\', '\\'}, {'_', '_'}, {'a', 'z'}});
}

// Empty or unparsable text counts as 0, so a caller that must tell "0" from bad input has to check
// the text first, as LimitFailures does.
double numberOf(const QString& Text) {
    double value = 0;
    return TryStrToFloat(Text, value) ? value : 0;
}

QString lengthLine(const char* Text, int32_t Limit) {
    return TranslateText(QString::fromLatin1(Text)) + u' ' + IntToStr(Limit);
}

} // namespace

TInputDlgCore::TInputDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlgCore(Server, Mode, Reload, ctStandard) {}

// The length limits and the choice between value and length stay as they are, because they do not
// depend on the character type.
void TInputDlgCore::CharsChanged(TInputChars Chars) {
    C.Chars = Chars;
    C.SpinMin = C.SpinMax = 0;
    C.MinValueOn = C.MaxValueOn = false;
    C.TextMin.clear();
    C.TextMax.clear();
}

// Unchecking, or any call while loading, changes just the flag and leaves Folio alone. Otherwise
// Folio is first reset to the defaults, which drops all earlier counter settings, and then gets
// its base from C.Chars, so C.Chars must be up to date before the call.
void TInputDlgCore::CounterChanged(bool Checked) {
    V.UseCounter = Checked;
    if (!Checked || loading())
        return;
    const TFolioComplex defaults;
    Folio.CopyFrom(&defaults);
    switch (C.Chars) {
    case TInputChars::All:
        Folio.BaseType = btAlphaOrNum;
        break;
    case TInputChars::Numeric:
        Folio.BaseType = btNumeric;
        break;
    case TInputChars::Alphabetic:
        Folio.BaseType = btAlpabetic;
        break;
    }
    // Base follows from BaseType, so it is computed after the switch has settled the type.
    Folio.Base = baseOfType(Folio.BaseType);
}

void TInputDlgCore::InitFieldSpec(TField_Gen& Field) {
    auto& f = fieldAs<TFieldInputStandard>(Field);
    C.Chars = f.CaractType == tfistdNumeric      ? TInputChars::Numeric
              : f.CaractType == tfistdAlphabetic ? TInputChars::Alphabetic
                                                 : TInputChars::All;
    // The field stores its value limits as text. Both forms are filled whatever the character
    // type: a minimum of "12" gives TextMin "12" and SpinMin 12, while "abc" gives SpinMin 0.
    C.MinValueOn = f.IsMinValue;
    C.TextMin = f.MinValue;
    C.SpinMin = numberOf(f.MinValue);
    C.MaxValueOn = f.IsMaxValue;
    C.TextMax = f.MaxValue;
    C.SpinMax = numberOf(f.MaxValue);
    C.MinLength = f.MinCaract;
    C.MaxLength = f.MaxCaract;
    C.MaxLengthOn = f.IsMaxCaract;
    C.MinLengthOn = f.IsMinCaract;
    // A field without any limit also opens on "Check value"; tlLengthLimit alone selects the
    // length choice.
    C.CheckValue = f.LimitValidation != tlLengthLimit;
    C.SpaceDeletion = f.SpaceDeletion == toLeft ? 1 : f.SpaceDeletion == toRight ? 2 : 0;
    C.KeepLastValue = f.KeepLastValue;
}

// The four on/off flags are always written, but limits are written just for the chosen kind. With
// CheckValue false and a minimum length of 3, LimitValidation becomes tlLengthLimit, MinCaract
// becomes 3, and the field's MinValue and MaxValue keep their previous contents.
void TInputDlgCore::StoreFieldData(TField_Gen& Field) {
    auto& f = fieldAs<TFieldInputStandard>(Field);
    f.Name = V.Name;
    f.IsMaxValue = C.MaxValueOn;
    f.IsMinValue = C.MinValueOn;
    f.IsMaxCaract = C.MaxLengthOn;
    f.IsMinCaract = C.MinLengthOn;
    if (C.CheckValue) {
        f.LimitValidation = C.MinValueOn || C.MaxValueOn ? tlValueLimit : tlNoLimit;
        if (C.Chars == TInputChars::Numeric) {
            f.MinValue = FloatToStr(C.SpinMin);
            f.MaxValue = FloatToStr(C.SpinMax);
        } else {
            f.MinValue = C.TextMin;
            f.MaxValue = C.TextMax;
        }
    } else {
        f.LimitValidation = C.MinLengthOn || C.MaxLengthOn ? tlLengthLimit : tlNoLimit;
        f.MinCaract = C.MinLength;
        f.MaxCaract = C.MaxLength;
    }
    f.CaractType = C.Chars == TInputChars::Numeric      ? tfistdNumeric
                   : C.Chars == TInputChars::Alphabetic ? tfistdAlphabetic
                                                        : tfistdAlphanumeric;
    f.SpaceDeletion = C.SpaceDeletion == 1 ? toLeft : C.SpaceDeletion == 2 ? toRight : toNone;
    f.KeepLastValue = C.KeepLastValue;
}

void TInputDlgCore::StoreField() {
    // A counter's values are the counter's: the field checks no limit of its own.
    if (V.UseCounter) {
        TDefautDlgCore::StoreField();
        // Set after the base call, so that tlNoLimit is the last value written.
        fieldAs<TFieldInputStandard>(*field()->GetBaseField()).LimitValidation = tlNoLimit;
        return;
    }
    TDefautDlgCore::StoreField();
}

// Compares the limits with each other, then the default value with the limits. Equal limits pass.
// Texts are compared character by character, not as numbers: outside numeric input a minimum of
// "9" and a maximum of "10" fail, because '9' sorts after '1'.
QStringList TInputDlgCore::LimitFailures() const {
    QStringList lines;
    const bool numeric = C.Chars == TInputChars::Numeric;
    if (C.CheckValue && C.MinValueOn && C.MaxValueOn &&
        (numeric ? C.SpinMax < C.SpinMin : C.TextMin.compare(C.TextMax) > 0))
        lines << TranslateText(QStringLiteral("Maxi value must be greater than mini value"));
    if (!C.CheckValue && C.MinLengthOn && C.MaxLengthOn && C.MinLength > C.MaxLength)
        lines << TranslateText(QStringLiteral("Maxi length must be greater than mini length "));
    const QString& value = V.DefaultValue;
    // An empty default value is not measured against the limits, so a minimum length does not
    // force a default.
    if (!value.isEmpty()) {
        if (!C.CheckValue) {
            if (C.MinLengthOn && value.size() < C.MinLength)
                lines << lengthLine("Mimimum Length :", C.MinLength);
            // A maximum of 0 does not restrict the default value's length, although the check of
            // minimum against maximum above still counts it as 0.
            if (C.MaxLengthOn && C.MaxLength != 0 && value.size() > C.MaxLength)
                lines << lengthLine("Maximum Length :", C.MaxLength);
        } else if (numeric) {
            QString message;
            // A default that is not a number gives this one line and skips the range tests, where
            // numberOf would have turned it into 0.
            if (!IsNumericValue(value, message)) {
                lines << TranslateText(QStringLiteral("Default value:")) + u' ' + message;
            } else {
                const double number = numberOf(value);
                if (C.MinValueOn && number < C.SpinMin)
                    lines << TranslateText(QStringLiteral("Default value must be >= to ")) + u' ' +
                                 FloatToStr(C.SpinMin);
                if (C.MaxValueOn && number > C.SpinMax)
                    lines << TranslateText(QStringLiteral("Default value must be <= to ")) + u' ' +
                                 FloatToStr(C.SpinMax);
            }
        } else {
            if (C.MinValueOn && !C.TextMin.isEmpty() && value.compare(C.TextMin) < 0)
                lines << TranslateText(QStringLiteral("Default value must be >= to ")) + C.TextMin;
            if (C.MaxValueOn && !C.TextMax.isEmpty() && value.compare(C.TextMax) > 0)
                lines << TranslateText(QStringLiteral("Default value must be <= to ")) + C.TextMax;
        }
    }
    // Numbering comes last, so the numbers run without gaps whichever checks failed: two failures
    // read "1) ..." and "2) ...".
    for (int i = 0; i < lines.size(); ++i)
        lines[i] = QString::number(i + 1) + QStringLiteral(") ") + lines[i];
    return lines;
}

// Stops at the first group of checks that fails and calls refuse with the page concerned. The
// limit failures are the exception in that they are gathered and shown together in one message.
bool TInputDlgCore::VerifIntegrity() {
    if (!TDefautDlgCore::VerifIntegrity())
        return false;
    TCharSet allowed;
    // Interpretation takes precedence over the character type: even a numeric field is then tested
    // against the file name and phrase key set.
    if (V.Interpretation)
        allowed = interpretationSet();
    else if (C.Chars == TInputChars::All)
        allowed = captionCharSet();
    else if (C.Chars == TInputChars::Alphabetic)
        allowed = letterCharSet();
    else
        allowed = numberCharSet();
    if (!CheckValidChars(V.DefaultValue, allowed)) {
        refuse(TDlgPage::General, QStringLiteral("edDefaultValue"));
        return false;
    }
    if (!V.UseCounter) {
        const QStringList lines = LimitFailures();
        if (!lines.isEmpty()) {
            messages().messageBox(lines.join(u'\n'), TranslateText(QStringLiteral("Warning")),
                                  mtWarning, mbOK);
            refuse(TDlgPage::Check, QString());
            return false;
        }
        return true;
    }
    // The current value is tested just for an automatic counter. For numeric input it may hold
    // digits and a minus sign but no decimal point.
    if (V.Automatic) {
        const TCharSet counterSet = C.Chars == TInputChars::All ? captionCharSet()
                                    : C.Chars == TInputChars::Alphabetic
                                        ? letterCharSet()
                                        : asciiSet({{'-', '-'}, {'0', '9'}});
        if (!CheckValidChars(V.CurrentValue, counterSet)) {
            refuse(TDlgPage::Counter, QStringLiteral("edCurrentValue"));
            return false;
        }
    }
    return true;
}

} // namespace vantu::data
