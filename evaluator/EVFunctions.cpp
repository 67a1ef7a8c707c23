/*
 * Carries out the function calls of formulas. ResolveCall turns a name and an argument count into
 * a call, and CallResolved runs it on the argument values, so a call resolved once can run many
 * times. The functions sit in static tables by argument count, test the kinds of their own
 * arguments and fail at the span of the one at fault. Single-text check digits come from their own
 * table, and CONCAT, which takes any number of arguments, has its own path. Texts these calls give
 * are held to one length limit.
 */
#include "evaluator/EVFunctions.h"

#include "common/DynamicIntFactory.h"
#include "common/zErrorMg.h"
#include "data/zDatTime.h"
#include "evaluator/EVCatalogue.h"
#include "evaluator/EVCheckDigits.h"
#include "evaluator/EVLetter.h"
#include "evaluator/EVOperators.h"
#include "evaluator/EVText.h"
#include "phrasebook/IPhrasebook_It.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/numeric/Rounding.h"
#include "platform/text/DelphiFormat.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace vantu::evaluator {

namespace {

using K = TValueSubtype;
using TArgs = std::vector<DtStack>;
using TFunction = std::function<TFormulaValue(const TArgs&, const TTextSpan&)>;

const char kTextParameter[] = "This parameter must be 'text' subtype";
const char kIntegerParameter[] = "This parameter must be 'integer' subtype";

// Fail does not return, so after this test the matching member of the value can be read.
void requireKind(const DtStack& Arg, K Kind, const char* Message) {
    if (Arg.Value.Kind != Kind)
        Fail(Message, Arg.Span);
}

void requireText(const DtStack& Arg) {
    requireKind(Arg, K::vsString, kTextParameter);
}

void requireInteger(const DtStack& Arg) {
    requireKind(Arg, K::vsInteger, kIntegerParameter);
}

// Integers and reals both pass; callers then branch on the kind or read asReal().
void requireNumber(const DtStack& Arg, const char* Message) {
    if (!Arg.Value.isNumber())
        Fail(Message, Arg.Span);
}

TFormulaValue text(std::string s) {
    return TFormulaValue::string(std::move(s));
}

// Integers beyond 32 bits keep their low 32 bits.
int32_t low32(int64_t v) {
    // 4294967297, which is 2 to the power 32 plus 1, becomes 1. The unsigned steps drop the high
    // bits without a signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// A real that the platform cannot hold as an integer fails as the operation it came from.
template <class F> int64_t realToInteger(F Convert, double Value, const TTextSpan& Span) {
    try {
        // The conversion knows no place in the formula, so its message is raised again with the
        // span of the call.
        return Convert(Value);
    } catch (const EVantuError& e) {
        Fail(e.what(), Span);
    }
}

std::string trimLeft(const std::string& s) {
    size_t i = 0;
    // Tabs, line breaks and other control codes go as well as blanks. Without the unsigned cast,
    // accented characters would be negative where char is signed, and would be trimmed too.
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32)
        ++i;
    return s.substr(i);
}

std::string trimRight(std::string s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.pop_back();
    return s;
}

// The phrase the phrase library keeps under a key path; empty when there is none. The
// library is loaded for each call.
std::string libraryPhrase(const std::string& Path) {
    ComPtr<IPhrasebook_It> book;
    GetPhrasebookIntf(book);
    // Declared before the book is tested or used, so that the library is released on each way out,
    // a failed text conversion included.
    struct TRelease {
        ComPtr<IPhrasebook_It>& Book;
        ~TRelease() { ReleasePhrasebookIntf(Book); }
    } release{book};
    if (!book) {
        // A missing library is logged and gives an empty text; the formula goes on.
        LogError(QStringLiteral("EVFunctions"), QStringLiteral("DtYaccClass"),
                 QStringLiteral("Library_Ref"),
                 QStringLiteral("The phrase library \"Phrasebook.dll\" cannot be loaded"), nullptr,
                 Continuable);
        return {};
    }
    return CheckedAnsi(book->ReturnTextInTopic(FromAnsi(Path)));
}

bool readDateTime(const std::string& Text, TDateTime& Value) {
    return TryStrToDateTime(FromAnsi(Text), Value);
}

// The text as a time, or failing that as a date and time.
bool readTime(const std::string& Text, TDateTime& Value) {
    // The time alone is tried first; the longer form is read only when that fails.
    return TryStrToTime(FromAnsi(Text), Value) || readDateTime(Text, Value);
}

// Which is 0 for the year, 1 for the month, 2 for the day, and otherwise the week number.
TFormulaValue datePart(const TArgs& a, int Which) {
    requireText(a[0]);
    TDateTime value = 0;
    // A text that is no date gives 0 and not a formula error.
    if (!readDateTime(a[0].Value.String, value))
        return TFormulaValue::integer(0);
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    switch (Which) {
    case 0:
        return TFormulaValue::integer(y);
    case 1:
        return TFormulaValue::integer(m);
    case 2:
        return TFormulaValue::integer(d);
    default:
        return TFormulaValue::integer(WeekNumber(y, m, d));
    }
}

// Which is 0 for the hour, 1 for the minute, and otherwise the second. As with dates, an
// unreadable text gives 0.
TFormulaValue timePart(const TArgs& a, int Which) {
    requireText(a[0]);
    TDateTime value = 0;
    if (!readTime(a[0].Value.String, value))
        return TFormulaValue::integer(0);
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(value, h, n, s, ms);
    return TFormulaValue::integer(Which == 0 ? h : (Which == 1 ? n : s));
}

// Checked in the order written, so the leftmost wrong argument is the one reported.
void requireFormatArguments(const TArgs& a) {
    requireText(a[0]);
    requireText(a[1]);
    requireText(a[2]);
    requireInteger(a[3]);
}

// The arguments are the date, the name of a stored format, a unit and an amount. Wrong kinds fail,
// but an empty format name, an unreadable date, a refused increment or a format without parts
// gives an empty text.
TFormulaValue dateFormat(const TArgs& a) {
    requireFormatArguments(a);
    const QString name = FromAnsi(a[1].Value.String);
    if (name.isEmpty())
        return text({});
    const QString definition = ReadFormat(name, DateFormatsSection);
    QStringList parts;
    SplitFormatParts(definition, parts);
    TDateTime date = 0;
    if (!TryStrToDate(FromAnsi(a[0].Value.String), date))
        return text({});
    const int32_t amount = a[3].Value.Integer;
    // Zero and negative amounts leave the date as it is, and the unit is then not looked at.
    if (amount > 0) {
        const std::string unit = UpperAscii(a[2].Value.String);
        // The unit is compared in upper case; one that is neither MONTH nor YEAR gets code 0 and
        // is not refused.
        const int32_t code = unit == "MONTH" ? 1 : (unit == "YEAR" ? 2 : 0);
        if (IncrementDate(date, code, amount) != 0)
            return text({});
    }
    if (parts.isEmpty())
        return text({});
    return text(CheckedAnsi(DecryptDate(parts, LanguageOfFormat(definition), date)));
}

// Follows the same steps as dateFormat, but the format's language plays no part.
TFormulaValue timeFormat(const TArgs& a) {
    requireFormatArguments(a);
    const QString name = FromAnsi(a[1].Value.String);
    if (name.isEmpty())
        return text({});
    QStringList parts;
    SplitFormatParts(ReadFormat(name, TimeFormatsSection), parts);
    TDateTime time = 0;
    // There is no second try as a date and time here, unlike in readTime.
    if (!TryStrToTime(FromAnsi(a[0].Value.String), time))
        return text({});
    const int32_t amount = a[3].Value.Integer;
    if (amount > 0) {
        // Units other than MINUTE get code 0.
        const int32_t code = UpperAscii(a[2].Value.String) == "MINUTE" ? 1 : 0;
        if (IncrementTime(time, code, amount) != 0)
            return text({});
    }
    if (parts.isEmpty())
        return text({});
    return text(CheckedAnsi(FormatTimeParts(parts, time)));
}

TFormulaValue floatRound(const TArgs& a, const TTextSpan& Span) {
    requireNumber(a[0], "This parameter must be 'real' subtype");
    requireInteger(a[1]);
    const int32_t count = a[1].Value.Integer;
    // Beyond nine decimals the power of ten no longer fits in 32 bits.
    if (count < 0 || count > 9)
        Fail("Parameter not valid", a[1].Span);
    int32_t power = 1;
    for (int32_t i = 0; i < count; ++i)
        power *= 10;
    const double x = a[0].Value.asReal();
    const double scaled = CheckedReal(x * power, Span);
    // Adding a half away from zero before cutting rounds halves outwards: 1.25 to one decimal goes
    // 12.5, 13, 1.3, and -1.25 gives -1.3.
    const double r = std::trunc(x >= 0 ? scaled + 0.5 : scaled - 0.5);
    const double result = r / power;
    // Results this close to zero become plain 0, which also removes a negative zero: -0.2 to no
    // decimals is cut from -0.7 to -0.
    return TFormulaValue::real(std::fabs(result) <= 0.00000001 ? 0.0 : result);
}

TFormulaValue extract(const TArgs& a) {
    requireText(a[0]);
    // One call covers both arguments: if the second is no integer it is tested and fails,
    // otherwise the third is tested.
    requireInteger(a[1].Value.Kind == K::vsInteger ? a[2] : a[1]);
    const std::string& s = a[0].Value.String;
    const int64_t position = a[1].Value.Integer;
    const int64_t count = a[2].Value.Integer;
    // Positions count from 1. A start outside the text or a negative count gives an empty text,
    // not an error.
    if (position < 1 || position > static_cast<int64_t>(s.size()) || count < 0)
        return text({});
    // substr stops at the end of the text: from "ABCDE", position 4 and count 10 give "DE".
    return text(s.substr(static_cast<size_t>(position - 1), static_cast<size_t>(count)));
}

TFormulaValue hex(const TArgs& a) {
    // Tests the number first and the digit count only when the number is an integer, so both are
    // checked before use.
    requireInteger(a[0].Value.Kind == K::vsInteger ? a[1] : a[0]);
    // The digit count is limited before any padding is built, as it sets the length of the text.
    if (a[1].Value.Integer > MaxBuiltTextLength)
        Fail("Parameter not valid", a[1].Span);
    // A negative number is written as its 32-bit two's complement.
    const uint32_t bits = static_cast<uint32_t>(a[0].Value.Integer);
    // A negative digit count is taken as 0.
    return text(ToAnsi(IntToHex(bits, std::max<int32_t>(a[1].Value.Integer, 0))));
}

// Functions of one argument, by upper-case name.
const std::unordered_map<std::string, TFunction>& oneArgument() {
    // Keys must be upper case, because ResolveCall looks them up that way. The table does not
    // change once built, so resolved calls can keep pointers to its entries.
    static const std::unordered_map<std::string, TFunction> table = {
        {"ORD",
         [](const TArgs& a, const TTextSpan&) {
             requireKind(a[0], K::vsBoolean, "This parameter must be 'Boolean' subtype");
             return TFormulaValue::integer(a[0].Value.Boolean ? 1 : 0);
         }},
        {"LTRIM",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             return text(trimLeft(a[0].Value.String));
         }},
        {"RTRIM",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             return text(trimRight(a[0].Value.String));
         }},
        {"UPPERCASE",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             return text(UpperAscii(a[0].Value.String));
         }},
        {"LOWERCASE",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             return text(LowerAscii(a[0].Value.String));
         }},
        {"TEXT",
         [](const TArgs& a, const TTextSpan&) {
             requireNumber(a[0], "This parameter must be 'integer' or 'real' subtype");
             const TFormulaValue& v = a[0].Value;
             // Integers are written directly and do not pass through the format for reals.
             return text(v.Kind == K::vsInteger ? std::to_string(v.Integer) : RealText(v.Real));
         }},
        {"NUMERIC",
         [](const TArgs& a, const TTextSpan& Span) {
             requireText(a[0]);
             double value = 0;
             // Only an overflow fails here. A text that is no number still gives a value, as "ABC"
             // gives 65.
             if (!NumericValue(a[0].Value.String, value))
                 Fail("Floating point overflow", Span);
             return TFormulaValue::real(value);
         }},
        {"LETTER",
         [](const TArgs& a, const TTextSpan&) {
             requireNumber(a[0], "This parameter must be 'integer' or 'real' subtype");
             std::string words;
             if (!AmountInWords(a[0].Value.asReal(), words))
                 Fail("Parameter not valid", a[0].Span);
             return text(words);
         }},
        {"ROUND",
         [](const TArgs& a, const TTextSpan& Span) {
             requireNumber(a[0], "This parameter must be 'integer' or 'real' subtype");
             // An integer is returned untouched, with no trip through a real.
             if (a[0].Value.Kind == K::vsInteger)
                 return a[0].Value;
             // The conversion gives 64 bits, of which the low 32 are kept; a real it cannot
             // convert fails at the span of the call.
             return TFormulaValue::integer(
                 low32(realToInteger(RoundHalfEven, a[0].Value.Real, Span)));
         }},
        {"INT",
         [](const TArgs& a, const TTextSpan& Span) {
             requireNumber(a[0], "This parameter must be 'integer' or 'real' subtype");
             if (a[0].Value.Kind == K::vsInteger)
                 return a[0].Value;
             return TFormulaValue::integer(low32(realToInteger(Trunc, a[0].Value.Real, Span)));
         }},
        {"LEN",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             // Formula text is Windows-1252, one byte to a character, so the byte count is the
             // length.
             return TFormulaValue::integer(low32(static_cast<int64_t>(a[0].Value.String.size())));
         }},
        {"YEAR", [](const TArgs& a, const TTextSpan&) { return datePart(a, 0); }},
        {"MONTH", [](const TArgs& a, const TTextSpan&) { return datePart(a, 1); }},
        {"DAY", [](const TArgs& a, const TTextSpan&) { return datePart(a, 2); }},
        {"WEEK", [](const TArgs& a, const TTextSpan&) { return datePart(a, 3); }},
        {"HOUR", [](const TArgs& a, const TTextSpan&) { return timePart(a, 0); }},
        {"MINUTE", [](const TArgs& a, const TTextSpan&) { return timePart(a, 1); }},
        {"SECOND", [](const TArgs& a, const TTextSpan&) { return timePart(a, 2); }},
        {"LIBRARY_REF",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             return text(libraryPhrase(a[0].Value.String));
         }},
    };
    return table;
}

const std::unordered_map<std::string, TFunction>& twoArguments() {
    static const std::unordered_map<std::string, TFunction> table = {
        {"HEX", [](const TArgs& a, const TTextSpan&) { return hex(a); }},
        {"WEIGHTEDMODULO10",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             requireInteger(a[1]);
             // The text's span goes along, so a text that is not all digits is reported there and
             // not at the weight.
             return text(WeightedModulo10(a[0].Value.String, a[1].Value.Integer, a[0].Span));
         }},
        {"LIBRARY_BLOCK",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             requireInteger(a[1]);
             // Trailing blanks and line breaks of the phrase go before wrapping and cannot make
             // lines of their own; TEXT_BLOCK keeps those of its argument.
             return text(
                 TextBlock(trimRight(libraryPhrase(a[0].Value.String)), a[1].Value.Integer));
         }},
        {"TEXT_BLOCK",
         [](const TArgs& a, const TTextSpan&) {
             requireText(a[0]);
             requireInteger(a[1]);
             return text(TextBlock(a[0].Value.String, a[1].Value.Integer));
         }},
        {"FLOATROUND", floatRound},
    };
    return table;
}

const std::unordered_map<std::string, TFunction>& moreArguments() {
    // The table does not hold the argument counts. ResolveCall takes 3 for EXTRACT and 4 for the
    // others, so an entry with another count needs a change there too.
    static const std::unordered_map<std::string, TFunction> table = {
        {"EXTRACT", [](const TArgs& a, const TTextSpan&) { return extract(a); }},
        {"DATEFORMAT", [](const TArgs& a, const TTextSpan&) { return dateFormat(a); }},
        {"TIMEFORMAT", [](const TArgs& a, const TTextSpan&) { return timeFormat(a); }},
    };
    return table;
}

TFormulaValue concat(const TArgs& a, const TTextSpan& Span) {
    // The first pass tests every argument and adds up the exact length; the second builds the
    // text.
    size_t length = 0;
    for (const DtStack& arg : a) {
        requireKind(arg, K::vsString, "This parameter must be 'Text' subtype for CONCAT function");
        // An argument that is exactly the six characters #13#10 stands for a line break and counts
        // as 2. Inside a longer text those characters stay as they are.
        length += arg.Value.String == "#13#10" ? 2 : arg.Value.String.size();
    }
    // Refused before it is built.
    if (length > static_cast<size_t>(MaxBuiltTextLength))
        Fail("Parameter not valid", Span);
    std::string joined;
    joined.reserve(length);
    for (const DtStack& arg : a) {
        if (arg.Value.String == "#13#10")
            joined += "\r\n";
        else
            joined += arg.Value.String;
    }
    return text(std::move(joined));
}

// Every text a function gives keeps to the bound, whatever its arguments or the phrase library
// held.
TFormulaValue bounded(TFormulaValue Result, const TTextSpan& Span) {
    // Values that are not texts pass through. CONCAT does not come here, as it applies the same
    // limit before building.
    if (Result.Kind == K::vsString &&
        Result.String.size() > static_cast<size_t>(MaxBuiltTextLength))
        Fail("Parameter not valid", Span);
    return Result;
}

} // namespace

// Does not fail for a bad name or count: it notes which of the two is wrong, and CallResolved
// raises the error when the call runs.
TResolvedCall ResolveCall(const std::string& Name, size_t ArgumentCount) {
    const std::string name = UpperAscii(Name);
    TResolvedCall call;
    call.ArgumentCount = ArgumentCount;
    // Settled before the count is looked at, so CONCAT accepts any number of arguments; with none
    // it gives an empty text.
    if (name == "CONCAT") {
        call.Kind = TResolvedCall::Concat;
        return call;
    }
    const std::unordered_map<std::string, TFunction>* group = nullptr;
    switch (ArgumentCount) {
    case 1:
        // Check digits are looked up before the other functions of one argument and would win over
        // a same name there.
        if (const TCheckDigitFunction* check = FindCheckDigitFunction(name)) {
            call.Kind = TResolvedCall::CheckDigit;
            call.Target = check;
            return call;
        }
        group = &oneArgument();
        break;
    case 2:
        group = &twoArguments();
        break;
    case 3:
    case 4: {
        const auto found = moreArguments().find(name);
        const size_t arity = name == "EXTRACT" ? 3 : 4;
        // A right name with the wrong one of the two counts leaves the switch with no group and
        // goes to the test at the end.
        if (found != moreArguments().end() && arity == ArgumentCount) {
            call.Kind = TResolvedCall::Function;
            call.Target = &found->second;
            return call;
        }
        break;
    }
    default:
        break;
    }
    if (group != nullptr) {
        const auto found = group->find(name);
        if (found != group->end()) {
            call.Kind = TResolvedCall::Function;
            call.Target = &found->second;
            return call;
        }
    }
    // A name in the catalogue is known but was given the wrong number of arguments; another name
    // is unknown. The two lead to different messages.
    call.Kind = IsCatalogueFunction(name) ? TResolvedCall::WrongCount : TResolvedCall::Unknown;
    return call;
}

// Arguments must be as many as the call was resolved for, since the functions index them without a
// test. Name serves only for the error messages.
TFormulaValue CallResolved(const TResolvedCall& Call, const DtStack& Name,
                           const std::vector<DtStack>& Arguments, const TTextSpan& Span) {
    switch (Call.Kind) {
    case TResolvedCall::Concat:
        return concat(Arguments, Span);
    case TResolvedCall::CheckDigit:
        requireText(Arguments[0]);
        // Target has no type of its own, so Kind alone decides the cast. ResolveCall must set the
        // two together.
        return bounded(text((*static_cast<const TCheckDigitFunction*>(Call.Target))(
                           Arguments[0].Value.String, Arguments[0].Span)),
                       Span);
    case TResolvedCall::Function:
        return bounded((*static_cast<const TFunction*>(Call.Target))(Arguments, Span), Span);
    case TResolvedCall::WrongCount:
        Fail("The function has incorrect number of parameters " + UpperAscii(Name.Lexeme),
             Name.Span);
    case TResolvedCall::Unknown:
        break;
    }
    Fail("Function name is not correct", Name.Span);
}

TFormulaValue CallFunction(const DtStack& Name, const std::vector<DtStack>& Arguments,
                           const TTextSpan& Span) {
    return CallResolved(ResolveCall(Name.Lexeme, Arguments.size()), Name, Arguments, Span);
}

TFormulaValue ClockValue(TClockValue Which) {
    // The clock is read once, so the date and the time joined below belong to the same moment even
    // at midnight.
    const TDateTime now = Now();
    switch (Which) {
    case TClockValue::Now:
        return text(CheckedAnsi(DateToStr(now) + u' ' + TimeToStr(now)));
    case TClockValue::Date:
        return text(CheckedAnsi(DateToStr(now)));
    case TClockValue::Time:
        return text(CheckedAnsi(TimeToStr(now)));
    }
    return {};
}

std::string TextBlock(const std::string& Text, int32_t Width) {
    // A width below 1 means no wrapping, and a text that fits comes back unchanged.
    if (Width < 1 || static_cast<int64_t>(Text.size()) <= Width)
        return Text;
    const size_t width = static_cast<size_t>(Width);
    std::string out;
    std::string line;
    size_t afterSpace = 0; // just after the last space placed in the line; 0 for none
    size_t i = 0;
    while (i < Text.size()) {
        // Existing line breaks are copied and counted as ordinary characters. "AB CD EF" at width
        // 4 gives "AB ", "CD " and "EF".
        line += Text[i];
        if (Text[i] == ' ')
            afterSpace = line.size();
        ++i;
        // A line that ends with the text is left for the final return, so no line break is added
        // after it.
        if (line.size() < width || i == Text.size())
            continue;
        if (afterSpace > 0 && Text[i] != ' ') {
            // Break after the last space; the word it cut starts the next line.
            out += line.substr(0, afterSpace) + "\r\n";
            // Steps back over the cut word: with "AB C" full and "D" next, one character is given
            // back. At least the part up to the space stays consumed, so the loop always moves on.
            i -= line.size() - afterSpace;
        } else {
            // The line has no space to break at, or a space comes next and the word is whole.
            // "ABCDEF" at width 4 is cut into "ABCD" and "EF"; a space that comes next opens the
            // following line.
            out += line + "\r\n";
        }
        line.clear();
        afterSpace = 0;
    }
    return out + line;
}

// Gives false only for an overflow. Text that is not wholly a number after its leading blanks
// gives the code of its very first character: "12x" gives 49, the code of "1".
bool NumericValue(const std::string& Text, double& Value) {
    size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    if (i == Text.size()) {
        // Nothing but blanks is no number; an empty text is 0.
        Value = Text.empty() ? 0.0 : static_cast<unsigned char>(Text[0]);
        return true;
    }
    bool negative = false;
    if (Text[i] == '+' || Text[i] == '-')
        negative = Text[i++] == '-';
    const size_t mantissa = i;
    size_t digits = 0;
    while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9')
        ++i, ++digits;
    if (i < Text.size() && Text[i] == '.') {
        ++i;
        while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9')
            ++i, ++digits;
    }
    bool negativeExponent = false;
    // A digit on either side of the point is enough, so "5." and ".5" are numbers and "." is not.
    bool valid = digits > 0;
    if (valid && i < Text.size() && (Text[i] == 'e' || Text[i] == 'E')) {
        ++i;
        if (i < Text.size() && (Text[i] == '+' || Text[i] == '-'))
            negativeExponent = Text[i++] == '-';
        size_t exponentDigits = 0;
        while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9')
            ++i, ++exponentDigits;
        // An exponent needs a digit: "1e" is no number and gives 49.
        valid = exponentDigits > 0;
    }
    if (!valid || i != Text.size()) {
        Value = static_cast<unsigned char>(Text[0]);
        return true;
    }
    // from_chars takes no "+" and reads the number whatever the process locale is.
    std::string number = Text.substr(mantissa);
    double v = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code, so the sign of the
        // exponent decides: "1e400" is an overflow, while "1e-400" becomes 0.
        if (!negativeExponent)
            return false;
        v = 0.0;
    }
    Value = negative ? -v : v;
    return true;
}

} // namespace vantu::evaluator
