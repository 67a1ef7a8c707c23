/*
 * Counts a value written in one or more alphabets, digit by digit. GetNextValue and FormatValue
 * put their argument in m_value, and prepare then fixes its width and builds one step and one
 * alphabet per position. After that step moves the digits from right to left with a carry,
 * GetNextValue applies the reset, and format drops leading zeros. Each call overwrites these
 * working members, so an object handles one value at a time, and step may run only after prepare.
 */
#include "data/DFolioComplex.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

const filer::TClassInfo& TFolioComplex::StaticClassInfo() {
    using namespace filer::published;
    using F = TFolioComplex;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, filer::TComponent>(
        "TFolioComplex", {
                             Enumeration("Sens", &F::Sens, incDirectionNames()),
                             Integer("NbDigit", &F::NbDigit),
                             Enumeration("BaseType", &F::BaseType, basesTypesNames()),
                             String("Base", &F::Base),
                             Boolean("StepBool", &F::StepBool),
                             String("Step", &F::Step, &F::SetStep),
                             Enumeration("LimitType", &F::LimitType, folioLimitNames()),
                             String("ResetAfter", &F::ResetAfter),
                             String("ResetTo", &F::ResetTo),
                             String("UpValue", &F::UpValue),
                             String("DownValue", &F::DownValue),
                             Integer("CopyCount", &F::CopyCount),
                             Integer("NbrZero", &F::NbrZero),
                         });
    return info;
}

QString baseOfType(TBasesTypes Type) {
    switch (Type) {
    case btAlphaOrNum:
        // Two alphabets: a digit stays a digit and a letter a letter, so 9 turns to 0 with a
        // carry. In the single alphabet of btAlphanumeric, 9 is followed by A.
        return QStringLiteral("0123456789|ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case btNumeric:
        return QStringLiteral("0123456789");
    case btAlpabetic:
        return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case btAlphanumeric:
        return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    case btHexa:
        return QStringLiteral("0123456789ABCDEF");
    case btCustom:
        break;
    }
    return {};
}

namespace {

// The last N characters of Text, padded on the left with Pad up to N.
QString fitRight(const QString& Text, int32_t N, QChar Pad) {
    // With N = 3 and pad 0, "1234" becomes "234" and "7" becomes "007". A negative N counts as 0
    // and gives an empty text.
    const qsizetype n = std::max<int32_t>(N, 0);
    QString fitted = Text.right(n);
    return QString(n - fitted.size(), Pad) + fitted;
}

} // namespace

void TFolioComplex::prepare() {
    // Checked before anything is sized by NbDigit; callers get the exception and no value.
    if (NbDigit > MaxCounterDigits)
        throw EVantuError("ECounterError", "A counter of " + std::to_string(NbDigit) +
                                               " digits: at most " +
                                               std::to_string(MaxCounterDigits) + " are counted");
    const QString base = Base.isEmpty() ? QStringLiteral("0") : Base;
    m_alphabets = base.split(QLatin1Char('|'));
    const int32_t n = std::max<int32_t>(NbDigit, 0);

    // The value: its last digits, padded, characters outside Base taken as the first one.
    m_value = fitRight(m_value, n, base[0]);
    for (QChar& ch : m_value)
        if (!base.contains(ch))
            ch = base[0];
    // The separator marks a position without a limit, as it can't be a digit of an alphabet. With
    // three digits, an UpValue of "5" becomes "||5" and limits the last digit alone.
    QString up = fitRight(UpValue, n, u'|');
    QString down = fitRight(DownValue, n, u'|');

    // The steps, aligned on the right; a position without one, or with an empty one, stays.
    const QStringList given =
        StepBool ? Step.split(QLatin1Char('|')) : QStringList{QStringLiteral("1")};
    m_steps.clear();
    for (int32_t p = 0; p < n; ++p) {
        const qsizetype fromRight = n - 1 - p;
        // Step "1|5" on three digits gives "0", "1", "5"; on one digit only the "5" is used.
        // Without StepBool the last digit moves by 1 and the others move by carry alone.
        const qsizetype index = given.size() - 1 - fromRight;
        const QString s = index >= 0 ? given[index] : QString();
        m_steps.append(s.isEmpty() ? QStringLiteral("0") : s);
    }

    // The alphabet of each digit: the one holding its character, cut to the custom limits.
    QStringList digitAlphabets;
    for (int32_t p = 0; p < n; ++p) {
        QString alphabet = FindAlphabetOf(m_value[p], base);
        // The separator itself passes the filter above when Base has several alphabets, yet
        // belongs to none of them; such a position takes the first alphabet.
        if (alphabet.isEmpty())
            alphabet = m_alphabets.first();
        // An empty alphabet, as from a Base that begins with the separator, would make back and
        // front below invalid.
        if (alphabet.isEmpty())
            alphabet = QStringLiteral("0");
        if (up[p] == u'|')
            up[p] = alphabet.back();
        if (down[p] == u'|')
            down[p] = alphabet.front();
        // Limits 2 and 5 cut "0123456789" to "2345". A limit that is not in this alphabet leaves
        // that end open, and a lower limit standing after the upper one gives an empty alphabet.
        if (LimitType == flCustom) {
            qsizetype from = alphabet.indexOf(down[p]);
            qsizetype to = alphabet.indexOf(up[p]);
            if (from < 0)
                from = 0;
            if (to < 0)
                to = alphabet.size() - 1;
            alphabet = from <= to ? alphabet.mid(from, to - from + 1) : QString();
        }
        digitAlphabets.append(alphabet);
    }
    // From here on m_alphabets is indexed by digit position, no longer by the order of alphabets
    // in Base.
    m_alphabets = digitAlphabets;
}

void TFolioComplex::step() {
    // A step is any integer the rules hold: the digit's move and its carry are counted in whole
    // turns of the alphabet, wide enough not to overflow, not one turn at a time.
    int64_t carry = 0;
    for (int32_t p = int32_t(m_value.size()) - 1; p >= 0; --p) {
        const QString& s = m_steps[p];
        // X stops the carry, so the digits to its left count independently of those to its right.
        if (s == QLatin1String("X")) {
            carry = 0;
            continue;
        }
        // L keeps its character and lets the carry pass on to the next digit on the left. A step
        // of "0" differs: that digit still takes the carry.
        if (s == QLatin1String("L"))
            continue;
        const QString& alphabet = m_alphabets[p];
        const int64_t length = alphabet.size();
        // The carry is kept for the next digit on the left, and the divisions by length below are
        // never reached with zero.
        if (length == 0)
            continue; // custom limits that hold no character leave the digit alone
        const int64_t n = StrToIntDef(s, 0);
        // Positions count from 1, so a result within 1 to length needs no carry.
        const int64_t i = alphabet.indexOf(m_value[p]) + 1;
        int64_t t = Sens == dDecrement ? i - n - carry : i + n + carry;
        carry = 0;
        // From 7 with a step of 25 over ten digits, t is 8 + 25 = 33; the carry is 32 / 10 = 3 and
        // t becomes 3, which is the digit 2.
        if (t > length) {
            carry = (t - 1) / length;
            t -= carry * length;
        } else if (t < 1) {
            // Counting down from 0 by 1, t is 1 - 1 = 0; the carry is 10 / 10 = 1 and t becomes
            // 10, the digit 9. The next digit then subtracts this carry.
            carry = (length - t) / length;
            t += carry * length;
        }
        m_value[p] = alphabet[qsizetype(t - 1)];
    }
}

QString TFolioComplex::format(const QString& Value) const {
    const QChar pad = Base.isEmpty() || Base[0].isNull() ? QChar(u' ') : Base[0];
    // A value longer than NbDigit, such as a long ResetTo, is kept whole; a shorter one is padded.
    QString text = fitRight(Value, std::max<int32_t>(NbDigit, int32_t(Value.size())), pad);
    qsizetype cut = 0;
    // NbrZero is the most leading pad characters to drop, and the last character always stays:
    // with 2, "0007" gives "07"; with 5, "000" gives "0".
    while (cut < NbrZero && cut < text.size() - 1 && text[cut] == pad)
        ++cut;
    return text.mid(cut);
}

QString TFolioComplex::GetNextValue(const QString& Current) {
    m_value = Current;
    // Current may come with its leading zeros dropped: prepare pads it again, so "9" counts as
    // "009" and moves on to "010".
    prepare();
    step();
    if (LimitType == flReset) {
        const QString base = Base.isEmpty() ? QStringLiteral("0") : Base;
        // The test follows the step, so ResetAfter itself is still given out: counting up with
        // "050", the value "050" appears and "051" is replaced by ResetTo.
        if ((Sens == dIncrement && IsAfter(m_value, ResetAfter, base)) ||
            (Sens == dDecrement && IsBefore(m_value, ResetAfter, base)))
            m_value = ResetTo;
    }
    return format(m_value);
}

QString TFolioComplex::FormatValue(const QString& Value) {
    m_value = Value;
    prepare();
    return format(m_value);
}

void TFolioComplex::CopyFrom(const TFolioComplex* Source) {
    if (Source == nullptr)
        return;
    // The steps and per-digit alphabets are left out because prepare rebuilds them. A new stored
    // property has to be added here as well as to StaticClassInfo.
    m_value = Source->m_value;
    Sens = Source->Sens;
    NbDigit = Source->NbDigit;
    BaseType = Source->BaseType;
    Base = Source->Base;
    StepBool = Source->StepBool;
    Step = Source->Step;
    LimitType = Source->LimitType;
    ResetAfter = Source->ResetAfter;
    ResetTo = Source->ResetTo;
    UpValue = Source->UpValue;
    DownValue = Source->DownValue;
    CopyCount = Source->CopyCount;
    NbrZero = Source->NbrZero;
}

bool TFolioComplex::IsAfter(const QString& A, const QString& B, const QString& Alphabets) {
    const QString alphabets = Alphabets.isEmpty() ? QStringLiteral("0") : Alphabets;
    const QChar first = alphabets[0];
    const qsizetype n = std::max(A.size(), B.size());
    // Both texts get the same width first, so "9" against "10" is compared as "09" and "10" and is
    // not after it.
    QString a = fitRight(A, int32_t(n), first), b = fitRight(B, int32_t(n), first);
    for (QChar& ch : a)
        if (!alphabets.contains(ch))
            ch = first;
    for (QChar& ch : b)
        if (!alphabets.contains(ch))
            ch = first;
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return alphabets.indexOf(a[i]) > alphabets.indexOf(b[i]);
    return false;
}

bool TFolioComplex::IsBefore(const QString& A, const QString& B, const QString& Alphabets) {
    return A != B && !IsAfter(A, B, Alphabets);
}

QString TFolioComplex::FindAlphabetOf(QChar Ch, const QString& Alphabets) {
    // Splitting removes the separators, so looking up the separator finds nothing; a character
    // held by two alphabets gets the first.
    for (const QString& alphabet : Alphabets.split(QLatin1Char('|')))
        if (alphabet.contains(Ch))
            return alphabet;
    return {};
}

int32_t TFolioComplex::CountChar(const QString& Text, QChar Ch) {
    return int32_t(Text.count(Ch));
}

bool TFolioComplex::IsValidValue(const QString& Text) const {
    // The separator is refused by name because Base may contain it without it being a digit. The
    // first bad character shows the message and ends the check; an empty text passes.
    for (QChar ch : Text)
        if (ch == u'|' || !Base.contains(ch)) {
            messages().messageBox(
                TranslateText(QStringLiteral("Invalid character")) + QStringLiteral(". ") +
                    TranslateText(QStringLiteral("Is a Counter value. Valid characters are :")) +
                    QStringLiteral(" '") + Base + QLatin1Char('\''),
                TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
            return false;
        }
    return true;
}

bool TFolioComplex::IsSimple() const {
    // Step is compared even when StepBool is off. Sens, NbDigit and NbrZero are not tested, since
    // PackForPrinter hands them over.
    return (BaseType == btAlphaOrNum || BaseType == btNumeric) && Step == QLatin1String("1") &&
           LimitType == flNo && ResetAfter.isEmpty() && ResetTo.isEmpty() && UpValue.isEmpty() &&
           DownValue.isEmpty() && CopyCount == 1;
}

QString TFolioComplex::PackForPrinter(const QString& Value) const {
    // The direction goes out as its ordinal, 1 for up and 2 for down. "007" with no zeros dropped,
    // three digits and counting up gives the parts 007, 0, 3 and 1.
    return Value + PrinterCounterSeparator + IntToStr(NbrZero) + PrinterCounterSeparator +
           IntToStr(NbDigit) + PrinterCounterSeparator + IntToStr(int(Sens));
}

} // namespace vantu::data
