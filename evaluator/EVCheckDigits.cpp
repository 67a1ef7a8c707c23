/*
 * Computes check characters for formulas. A table maps each upper-case name to a function that
 * first tests its text, failing at the argument's span, and then computes the characters here or
 * through the linear barcode library. Callers run an entry by name with CheckDigit, or keep a
 * pointer to it from FindCheckDigitFunction. WeightedModulo10 stands outside the table because it
 * takes a weight as well as a text.
 */
#include "evaluator/EVCheckDigits.h"

#include "barcode/linear/Linearcode.h"
#include "evaluator/EVOperators.h"
#include "evaluator/EVText.h"
#include "platform/text/ShortString.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace vantu::evaluator {

namespace {

// Ordinals of the linear barcode library's exports.
constexpr int32_t kGetC128Check = 11;
constexpr int32_t kIsC128Valid = 16;
constexpr int32_t kGetEANCheck = 31;
constexpr int32_t kGetUPCACheck = 61;
constexpr int32_t kGetUPCECheck = 71;
constexpr int32_t kGetC39Check = 91;
constexpr int32_t kGetC93Check = 111;
constexpr int32_t kIsC93Valid = 116;

// Throws for a missing export, so callers can cast and call the result at once. The cast must
// match the export's real signature, which the compiler cannot check.
TLinearcodeProc linearcode(int32_t Ordinal) {
    TLinearcodeProc proc = LinearcodeProcByOrdinal(Ordinal);
    if (proc == nullptr)
        throw EVantuError("Linearcode", "No export at ordinal " + std::to_string(Ordinal));
    return proc;
}

// The library takes short strings: the text is cut to 255 characters. Its answer is kept
// whole, zero codes included.
std::string libraryText(int32_t Ordinal, const std::string& Data) {
    uint8_t in[256];
    // Short strings hold a length byte and up to 255 characters. Zeroing the buffer makes an
    // untouched answer an empty text.
    uint8_t out[256] = {};
    writeShortString(in, Data);
    reinterpret_cast<void (*)(const uint8_t*, uint8_t*)>(linearcode(Ordinal))(in, out);
    return std::string(reinterpret_cast<const char*>(out + 1), out[0]);
}

bool libraryValid(int32_t Ordinal, const std::string& Data) {
    uint8_t in[256];
    writeShortString(in, Data);
    return reinterpret_cast<uint8_t (*)(const uint8_t*)>(linearcode(Ordinal))(in) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Value of a character in a table, -1 when it has none.
int codabarValue(char c) {
    // A place in this string plus 10 is the value: "-" is 10, "+" is 15 and "A" to "D" are 16 to
    // 19. Lower-case letters count as upper case.
    static const std::string kExtra = "-$:/.+ABCD";
    if (isDigit(c))
        return c - '0';
    const size_t at = kExtra.find(UpperAscii(c));
    return at == std::string::npos ? -1 : 10 + static_cast<int>(at);
}

// Digits are 0 to 9 and letters of either case 10 to 35; the WEIGHTEDMODULO36 and
// ARITHMETICMODULO36 entries turn a value back through kAlphanumeric, which must keep this order.
int alphanumericValue(char c) {
    c = UpperAscii(c);
    if (isDigit(c))
        return c - '0';
    return c >= 'A' && c <= 'Z' ? 10 + (c - 'A') : -1;
}

int code39Value(char c) {
    // The characters after the letters take 36 to 42, in the same order as the end of kCode39.
    static const std::string kExtra = "-. $/+%";
    const int v = alphanumericValue(c);
    if (v >= 0)
        return v;
    const size_t at = kExtra.find(c);
    return at == std::string::npos ? -1 : 36 + static_cast<int>(at);
}

const char kAlphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char kCode39[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
const char kCodabar[] = "0123456789-$:/.+A"; // 16 is written A

bool allOf(const std::string& Data, int (*Value)(char)) {
    // An empty text is refused, although all_of alone would accept it.
    return !Data.empty() &&
           std::all_of(Data.begin(), Data.end(), [&](char c) { return Value(c) >= 0; });
}

bool allDigits(const std::string& Data) {
    return !Data.empty() && std::all_of(Data.begin(), Data.end(), isDigit);
}

// The decimal number of the digits modulo M, however many digits there are.
int modulo(const std::string& Digits, int M) {
    // Only the remainder is carried, so long texts cannot overflow: "100" modulo 7 goes 1, 3, 2.
    int r = 0;
    for (char c : Digits)
        r = (r * 10 + (c - '0')) % M;
    return r;
}

std::string digit(int64_t v) {
    return std::string(1, static_cast<char>('0' + v));
}

// Sum of Weight(position from the right) x value over the characters.
template <class Value, class Weight>
int64_t weightedFromRight(const std::string& Data, Value v, Weight w) {
    // Position 0 is the last character. For "123" with weights 2, 3, 4 from the right, the sum is
    // 3x2 + 2x3 + 1x4 = 16.
    int64_t sum = 0;
    const size_t n = Data.size();
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<int64_t>(w(n - 1 - i)) * v(Data[i]);
    return sum;
}

int64_t digitValue(char c) {
    return c - '0';
}

std::string modulo11abc(const std::string& Data) {
    static const int kFirst[12] = {2, 6, 3, 5, 4, 8, 7, 10, 9, 5, 3, 6};
    static const int kSecond[12] = {9, 5, 8, 6, 7, 3, 4, 10, 2, 6, 8, 5};
    // A remainder of 1 would give 10, which is not one digit, so the sum is taken again with the
    // second weights. For "6" the first sum is 12, remainder 1; the second is 54, remainder 10,
    // and the digit is 1.
    int64_t s = weightedFromRight(Data, digitValue, [](size_t p) { return kFirst[p % 12]; });
    if (s % 11 == 1)
        s = weightedFromRight(Data, digitValue, [](size_t p) { return kSecond[p % 12]; });
    return digit(s == 0 ? 0 : 11 - s % 11);
}

std::string modulo3Suisses(const std::string& Data, const TTextSpan& ArgSpan) {
    std::string digits;
    for (char c : Data) {
        // Blanks are dropped before weighting and so take no position, while a hyphen holds its
        // place as a zero.
        if (c == ' ')
            continue;
        if (c != '-' && !isDigit(c))
            Fail("Parameter not valid", ArgSpan);
        digits += c == '-' ? '0' : c;
    }
    // Weights run 2 to 7 from the right and repeat. "1-2 3" becomes "1023", with sum 6 + 6 + 0 + 5
    // = 17, remainder 6 and digit 5.
    const int64_t s =
        weightedFromRight(digits, digitValue, [](size_t p) { return static_cast<int>(p % 6) + 2; });
    const int64_t v = 11 - s % 11;
    // Remainders 0 and 1 give 11 and 10, both written 0; a text without digits also gives 0.
    return digit(v >= 10 ? 0 : v);
}

using TCheckFn = TCheckDigitFunction;

// Functions whose argument must be a numeric string.
TCheckFn numeric(std::function<std::string(const std::string&)> Compute) {
    // Compute is captured by value, because the returned function outlives this call.
    return [Compute](const std::string& Data, const TTextSpan& Span) {
        if (!allDigits(Data))
            Fail("The parameter must be a numeric string", Span);
        return Compute(Data);
    };
}

// Functions whose argument must pass a test, with the plain message.
TCheckFn validated(std::function<bool(const std::string&)> Valid,
                   std::function<std::string(const std::string&)> Compute) {
    return [Valid, Compute](const std::string& Data, const TTextSpan& Span) {
        if (!Valid(Data))
            Fail("Parameter not valid", Span);
        return Compute(Data);
    };
}

// Texts the library receives are cut as its short strings are.
std::string cut(const std::string& Data) {
    // The validity test and the computation both get this cut text, so characters past the limit
    // affect neither.
    return Data.substr(0, kShortStringMax);
}

const std::unordered_map<std::string, TCheckFn>& checks() {
    // Built on the first call and never changed, so pointers to its entries stay valid. The keys
    // are upper case and the lookup is exact.
    static const std::unordered_map<std::string, TCheckFn> table = {
        {"MODULO7DR", numeric([](const std::string& d) { return digit(modulo(d, 7)); })},
        {"MODULO7DSR", numeric([](const std::string& d) { return digit(7 - modulo(d, 7)); })},
        {"MODULO9", numeric([](const std::string& d) {
             int64_t s = 0;
             for (char c : d)
                 s += c - '0';
             // The outer modulo turns 9 into 0: "123" sums to 6 and gives 3, "18" sums to 9 and
             // gives 0.
             return digit((9 - s % 9) % 9);
         })},
        {"MODULO9DSR", numeric([](const std::string& d) { return digit(9 - modulo(d, 9)); })},
        {"MODULO10EAN", numeric([](const std::string& d) { return libraryText(kGetEANCheck, d); })},
        {"MODULO10UPCA",
         numeric([](const std::string& d) { return libraryText(kGetUPCACheck, d); })},
        {"MODULO10UPCE",
         numeric([](const std::string& d) { return libraryText(kGetUPCECheck, d); })},
        {"MODULO11", numeric([](const std::string& d) { return digit(modulo(d, 11)); })},
        {"WEIGHTEDMODULO11", numeric([](const std::string& d) {
             // Weights 2 to 7 repeat from the right: "123" sums to 16, remainder 5, and gives 6.
             const int64_t s = weightedFromRight(
                 d, digitValue, [](size_t p) { return static_cast<int>(p % 6) + 2; });
             return digit(11 - s % 11);
         })},
        {"MODULO11ABC", numeric(modulo11abc)},
        {"MODULO16", validated([](const std::string& d) { return allOf(d, codabarValue); },
                               [](const std::string& d) {
                                   int64_t s = 0;
                                   for (char c : d)
                                       s += codabarValue(c);
                                   // The index runs from 1 to 16, which is why the table needs a
                                   // seventeenth character. "A1B" sums to 16 + 1 + 17 = 34,
                                   // remainder 2, index 14, a point.
                                   return std::string(1, kCodabar[16 - s % 16]);
                               })},
        {"WEIGHTEDMODULO36",
         validated([](const std::string& d) { return allOf(d, alphanumericValue); },
                   [](const std::string& d) {
                       // Weights 3 and 1 alternate from the left, unlike the weights counted from
                       // the right elsewhere: "AB" gives 3x10 + 11 = 41, remainder 5, written 5.
                       int64_t s = 0;
                       for (size_t i = 0; i < d.size(); ++i)
                           s += (i % 2 == 0 ? 3 : 1) * alphanumericValue(d[i]);
                       return std::string(1, kAlphanumeric[s % 36]);
                   })},
        {"ARITHMETICMODULO36",
         validated([](const std::string& d) { return allOf(d, alphanumericValue); },
                   [](const std::string& d) {
                       // Weights rise from 1 at the rightmost character to 36, then start again:
                       // "AB" gives 11x1 + 10x2 = 31, written V.
                       const int64_t s = weightedFromRight(d, alphanumericValue, [](size_t p) {
                           return static_cast<int>(p % 36) + 1;
                       });
                       return std::string(1, kAlphanumeric[s % 36]);
                   })},
        {"MODULO43",
         validated([](const std::string& d) { return allOf(d, code39Value); },
                   [](const std::string& d) { return libraryText(kGetC39Check, cut(d)); })},
        {"WEIGHTEDMODULO43", validated([](const std::string& d) { return allOf(d, code39Value); },
                                       [](const std::string& d) {
                                           // Weights rise from 1 to 43 from the right: "A-" gives
                                           // 36x1 + 10x2 = 56, remainder 13, written D.
                                           const int64_t s =
                                               weightedFromRight(d, code39Value, [](size_t p) {
                                                   return static_cast<int>(p % 43) + 1;
                                               });
                                           return std::string(1, kCode39[s % 43]);
                                       })},
        {"MODULO47",
         validated([](const std::string& d) { return libraryValid(kIsC93Valid, cut(d)); },
                   [](const std::string& d) { return libraryText(kGetC93Check, cut(d)); })},
        {"MODULO103",
         validated([](const std::string& d) { return libraryValid(kIsC128Valid, cut(d)); },
                   [](const std::string& d) { return libraryText(kGetC128Check, cut(d)); })},
        {"MODULO3SUISSES", modulo3Suisses},
    };
    return table;
}

} // namespace

bool IsCheckDigitFunction(const std::string& UpperName) {
    return checks().count(UpperName) != 0;
}

std::string CheckDigit(const std::string& UpperName, const std::string& Data,
                       const TTextSpan& ArgSpan) {
    // The name must be in the table, as at() throws std::out_of_range for another one.
    return checks().at(UpperName)(Data, ArgSpan);
}

const TCheckDigitFunction* FindCheckDigitFunction(const std::string& UpperName) {
    const auto found = checks().find(UpperName);
    // The pointer leads into the static table; the caller must not free it.
    return found == checks().end() ? nullptr : &found->second;
}

std::string WeightedModulo10(const std::string& Data, int32_t Weight, const TTextSpan& ArgSpan) {
    if (!allDigits(Data))
        Fail("Parameter not valid", ArgSpan);
    // Integers wrap as 32-bit values, so that any weight gives one digit.
    int32_t s = 0;
    bool weighted = true;
    // The test comes before the decrement, so the unsigned index stops after character 0.
    for (size_t i = Data.size(); i-- > 0;) {
        int32_t p = weighted ? WrapMul(Weight, Data[i] - '0') : Data[i] - '0';
        // Digits are summed until one is left, which can take two rounds: 99 gives 18, then 9. For
        // "187" with weight 2 the parts are 14, reduced to 5, then 8 and 2; the sum 15 gives the
        // digit 5.
        while (p >= 10) {
            int32_t sum = 0;
            for (; p > 0; p /= 10)
                sum += p % 10;
            p = sum;
        }
        s = WrapAdd(s, p);
        weighted = !weighted;
    }
    // A negative weight can make the sum negative. The remainder is then -9 to 0, so the bracket
    // stays between 1 and 19 and the result is still one digit.
    return digit((10 - s % 10) % 10);
}

} // namespace vantu::evaluator
