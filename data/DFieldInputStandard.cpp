/*
 * Checks and prints a free operator entry. CheckValue has standardCheckMessage test the characters
 * first and then the value or length limits, and shows the resulting text in a box when there is
 * one. GetValue runs no check: it can keep the entry as the next default, trims it and adds the
 * affixes to the printed text. The limit settings count only when LimitValidation selects their
 * kind.
 */
#include "data/DFieldInputStandard.h"

#include "common/zUtils.h"
#include "data/DChecking.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

// Leading or trailing blanks and control characters.
QString trimLeft(const QString& Text) {
    // Every code unit up to the space counts as blank, so tabs and line ends go too: "\t 12" gives
    // "12". A text of blanks alone gives an empty string.
    qsizetype i = 0;
    while (i < Text.size() && Text[i].unicode() <= u' ')
        ++i;
    return Text.mid(i);
}

QString trimRight(const QString& Text) {
    // The n > 0 test comes first, so Text[n - 1] is never read before the start of an empty or
    // all-blank text.
    qsizetype n = Text.size();
    while (n > 0 && Text[n - 1].unicode() <= u' ')
        --n;
    return Text.left(n);
}

} // namespace

const filer::TClassInfo& TFieldInputStandard::StaticClassInfo() {
    using namespace filer::published;
    using F = TFieldInputStandard;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, TFieldInput>(
        "TFieldInputStandard",
        {
            Integer("MaxCaract", &F::MaxCaract),
            Integer("MinCaract", &F::MinCaract),
            String("MaxValue", &F::MaxValue),
            String("MinValue", &F::MinValue),
            Boolean("IsMaxValue", &F::IsMaxValue),
            Boolean("IsMinValue", &F::IsMinValue),
            Boolean("IsMaxCaract", &F::IsMaxCaract),
            Boolean("IsMinCaract", &F::IsMinCaract),
            Enumeration("LimitValidation", &F::LimitValidation, limitTypeNames()),
            Boolean("KeepLastValue", &F::KeepLastValue),
            Enumeration("SpaceDeletion", &F::SpaceDeletion, orientationNames()),
            Enumeration("CaractType", &F::CaractType, inputStdTypeNames()),
        });
    return info;
}

void TFieldInputStandard::GetValue(int32_t, QString& Text) {
    Text.clear();
    if (Value.isEmpty())
        return;
    // Taken before the trimming below, so the next default keeps the blanks as they were typed.
    if (KeepLastValue)
        DefaultValue = Value;
    // The trimmed text goes back into Value. Repeating the call changes nothing more, since no
    // blank is left on that side.
    if (SpaceDeletion == toLeft)
        Value = trimLeft(Value);
    else if (SpaceDeletion == toRight)
        Value = trimRight(Value);
    // The affixes go to the printed text only: decorating Value would decorate it again at
    // every call (a formula reading the entry per label).
    Text = decorated(Value);
}

QString standardCheckMessage(const TFieldInputStandard& Field, const QString& Text) {
    QStringList lines;
    const auto failed = [&lines](const QString& Message) {
        // The number comes from the lines already held, so the first failure reads "1) ...". The
        // header lines are inserted after the checks and do not disturb it.
        lines.append(IntToStr(lines.size() + 1) + QStringLiteral(") ") + Message);
    };
    QString message;
    const bool valueLimit = Field.LimitValidation == tlValueLimit;
    // Within a case the limits are tested only when the characters pass, so one case adds one line
    // at most. The limit functions take their arguments in different orders: the number check has
    // the minimum flag before the maximum flag, the string check the reverse.
    switch (Field.CaractType) {
    case tfistdNumeric:
        if (!IsNumericValue(Text, message))
            failed(message);
        else if (valueLimit &&
                 !CheckNumberLimits(message, Field.IsMinValue, Field.IsMaxValue,
                                    StrToFloatDef(Field.MaxValue, 0),
                                    StrToFloatDef(Field.MinValue, 0), StrToFloatDef(Text, 0)))
            failed(message);
        break;
    case tfistdAlphanumeric:
        if (!IsAlphanumerical(Text, message))
            failed(message);
        else if (valueLimit && !CheckStringLimits(Text, message, Field.IsMaxValue, Field.IsMinValue,
                                                  Field.MaxValue, Field.MinValue))
            failed(message);
        break;
    case tfistdAlphabetic:
        if (!IsAlphabetical(Text, message))
            failed(message);
        else if (valueLimit && !CheckStringLimits(Text, message, Field.IsMaxValue, Field.IsMinValue,
                                                  Field.MaxValue, Field.MinValue))
            failed(message);
        break;
    // No character set to check, and no value limits either; the length limit below still applies.
    case tfistdAll:
        break;
    }
    // Runs only when nothing failed above. The value limits need tlValueLimit and this needs
    // tlLengthLimit, so one call never applies both.
    if (lines.isEmpty() && Field.LimitValidation == tlLengthLimit &&
        !CheckLength(Text, message, Field.IsMaxCaract, Field.IsMinCaract, Field.MaxCaract,
                     Field.MinCaract))
        failed(message);
    if (lines.isEmpty())
        return {};

    const QString crlf = QStringLiteral("\r\n");
    const QString charSet = TranslateText(QStringLiteral("Information")) + QLatin1Char(':') + crlf +
                            TranslateText(QStringLiteral("The set of characters is")) +
                            QLatin1Char(' ');
    // The header goes in front of the failure. For a numeric field the list becomes character set,
    // "Error : " line, then "1) ...".
    switch (Field.CaractType) {
    case tfistdNumeric:
        lines.insert(0, charSet + TranslateText(QStringLiteral("Numeric")));
        break;
    case tfistdAlphanumeric:
        lines.insert(0, charSet + TranslateText(QStringLiteral("Alphanumeric")) + crlf +
                            TranslateText(QStringLiteral("ASCII order : 0..9 < A..Z < a..z")));
        break;
    case tfistdAlphabetic:
        lines.insert(0, charSet + TranslateText(QStringLiteral("Alphabetic")) + crlf +
                            TranslateText(QStringLiteral("ASCII order : A..Z < a..z")));
        break;
    case tfistdAll:
        break;
    }
    // Second line, even without a header: after the first finding then.
    lines.insert(1, crlf + TranslateText(QStringLiteral("Error : ")) + QLatin1Char('\t'));
    QString box;
    // Each entry gets its own CR LF, on top of those inside the header and the "Error : " line,
    // which starts with one and so leaves an empty line before it.
    for (const QString& line : lines)
        box += line + crlf;
    return box;
}

// Passing means that no message was built; a failure shows the warning box before it answers
// false.
bool TFieldInputStandard::CheckValue(const QString& Text) {
    const QString box = standardCheckMessage(*this, Text);
    if (box.isEmpty())
        return true;
    messages().messageBox(box, TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
    return false;
}

uint8_t TFieldInputStandard::GetValueType() {
    // Only a numeric entry is offered as a real number; the three other character types count as
    // text.
    return CaractType == tfistdNumeric ? vtReal : vtText;
}

int32_t TFieldInputStandard::GetMaxLength() {
    // 0 stands for no maximum here: MaxCaract counts only while IsMaxCaract is set, whatever
    // LimitValidation says.
    return IsMaxCaract ? MaxCaract : 0;
}

void TFieldInputStandard::Assign(TField_Gen& Source) {
    TFieldInput::Assign(Source);
    // A source of another class stops after the common part and leaves the limits of this field as
    // they were.
    auto* source = dynamic_cast<TFieldInputStandard*>(Source.GetBaseField());
    if (source == nullptr)
        return;
    MaxCaract = source->MaxCaract;
    MinCaract = source->MinCaract;
    MaxValue = source->MaxValue;
    MinValue = source->MinValue;
    IsMaxValue = source->IsMaxValue;
    IsMinValue = source->IsMinValue;
    IsMaxCaract = source->IsMaxCaract;
    IsMinCaract = source->IsMinCaract;
    LimitValidation = source->LimitValidation;
    KeepLastValue = source->KeepLastValue;
    SpaceDeletion = source->SpaceDeletion;
    CaractType = source->CaractType;
}

} // namespace vantu::data
