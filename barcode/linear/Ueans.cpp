#include "barcode/linear/Ueans.h"

#include <array>

namespace vantu::linearcode::eans {

namespace {

// Digit patterns of ISO/IEC 15420: set A (odd parity), set B (even parity), set C (right half).
constexpr std::array<const char*, 10> SetA = {"0001101", "0011001", "0010011", "0111101",
                                              "0100011", "0110001", "0101111", "0111011",
                                              "0110111", "0001011"};
constexpr std::array<const char*, 10> SetB = {"0100111", "0110011", "0011011", "0100001",
                                              "0011101", "0111001", "0000101", "0010001",
                                              "0001001", "0010111"};
constexpr std::array<const char*, 10> SetC = {"1110010", "1100110", "1101100", "1000010",
                                              "1011100", "1001110", "1010000", "1000100",
                                              "1001000", "1110100"};
// Parity of digits 2 to 7 of an EAN-13 by its first digit.
constexpr std::array<const char*, 10> EAN13Parity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA",
                                                     "ABAABB", "ABBAAB", "ABBBAA", "ABABAB",
                                                     "ABABBA", "ABBABA"};
// Parity of the six UPC-E digits (number system 0) by the check digit.
constexpr std::array<const char*, 10> UPCEParity = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB",
                                                    "BABBAA", "BAABBA", "BAAABB", "BABABA",
                                                    "BABAAB", "BAABAB"};
constexpr std::array<const char*, 10> AddOn5Parity = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                                      "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

// The digit cells by set ('A', 'B', 'C' at 0, 1, 2) and digit.
constexpr std::array<std::array<Modules, 10>, 3> Cells = [] {
    std::array<std::array<Modules, 10>, 3> t{};
    for (size_t d = 0; d < 10; ++d) {
        t[0][d] = modules(SetA[d]);
        t[1][d] = modules(SetB[d]);
        t[2][d] = modules(SetC[d]);
    }
    return t;
}();

constexpr Modules NormalGuard = modules("101");
constexpr Modules CentreGuard = modules("01010");
constexpr Modules UPCEEndGuard = modules("010101");
constexpr Modules AddOnStart = modules("1011");
constexpr Modules AddOnSeparator = modules("01");

// White modules before an add-on's start pattern. The caller sets the add-on right after
// the main symbol's line, whose right margin is 7 modules (EAN-13, EAN-8) or 11 (UPC-A,
// UPC-E), so the gap comes to 8 or 12 modules: within the 7 to 12 of the GS1 rules, and
// 8 is what readers that look only a little way past the main symbol still find.
constexpr int32_t AddOnLead = 1;

int digitAt(std::string_view s, size_t i) {
    if (i >= s.size() || !isDigit(static_cast<unsigned char>(s[i])))
        return 0;
    return s[i] - '0';
}

Modules digitCell(char set, int d) {
    return Cells[static_cast<size_t>(set - 'A')][static_cast<size_t>(d)];
}

// Normal guard at x, the `half` digits of s from `first` in the sets `parity` names, centre
// guard, the next `half` digits in set C, normal guard. A digit missing from s draws as 0.
// Row 1 holds the guards only.
void drawTwoHalves(MonoRaster& line, int32_t x, std::string_view s, size_t first, size_t half,
                   const char* parity) {
    RowWriter bars(line, 0, x);
    put(bars, NormalGuard);
    for (size_t i = 0; i < half; ++i)
        put(bars, digitCell(parity[i], digitAt(s, first + i)));
    put(bars, CentreGuard);
    for (size_t i = 0; i < half; ++i)
        put(bars, digitCell('C', digitAt(s, first + half + i)));
    put(bars, NormalGuard);
    bars.finish();

    const int32_t digits = static_cast<int32_t>(7 * half);
    RowWriter guards(line, 1, x);
    put(guards, NormalGuard);
    guards.run(false, digits);
    put(guards, CentreGuard);
    guards.run(false, digits);
    put(guards, NormalGuard);
    guards.finish();
}

} // namespace

bool isEANValid(std::string_view data) {
    return allDigits(data);
}

char eanCheckDigit(std::string_view digits) {
    uint32_t sum = 0;
    int weight = 3;
    for (size_t i = digits.size(); i-- > 0;) {
        sum += static_cast<uint32_t>(digitAt(digits, i) * weight);
        weight = weight == 3 ? 1 : 3;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string eanCheck(std::string_view data) {
    return std::string(1, eanCheckDigit(data));
}

std::string eanStr(std::string_view data) {
    return cut255(std::string(data) + eanCheckDigit(data));
}

std::string upcaCheck(std::string_view data) {
    return eanCheck(join({"0", data}));
}

std::string upcaStr(std::string_view data) {
    return cut255(join({"0", data, upcaCheck(data)}));
}

std::string upcaReadable(std::string_view data) {
    return cut255(std::string(data) + upcaCheck(data));
}

std::string upceExpand(std::string_view data) {
    auto d = [&](int i) {
        return static_cast<char>('0' + digitAt(data, static_cast<size_t>(i - 1)));
    };
    const int last = digitAt(data, 5);
    std::string out;
    if (last <= 2)
        out = {d(1), d(2), d(6), '0', '0', '0', '0', d(3), d(4), d(5)};
    else if (last == 3)
        out = {d(1), d(2), d(3), '0', '0', '0', '0', '0', d(4), d(5)};
    else if (last == 4)
        out = {d(1), d(2), d(3), d(4), '0', '0', '0', '0', '0', d(5)};
    else
        out = {d(1), d(2), d(3), d(4), d(5), '0', '0', '0', '0', d(6)};
    return out;
}

std::string upceCheck(std::string_view data) {
    return eanCheck(join({"0", upceExpand(data)}));
}

std::string upceStr(std::string_view data) {
    return cut255(std::string(data) + upceCheck(data));
}

std::string digit2Sep(std::string_view data) {
    return std::string(data.substr(0, 2));
}

int32_t modulo4(std::string_view data) {
    const std::string_view head = data.substr(0, 2);
    if (head.empty() || !allDigits(head))
        return 0;
    int value = 0;
    for (char c : head)
        value = value * 10 + (c - '0');
    return value % 4;
}

std::string digit5Str(std::string_view data) {
    return std::string(data.substr(0, 5));
}

int32_t digit5Check(std::string_view data) {
    const int sum = 3 * (digitAt(data, 0) + digitAt(data, 2) + digitAt(data, 4)) +
                    9 * (digitAt(data, 1) + digitAt(data, 3));
    return sum % 10;
}

MonoRaster ean13Line(std::string_view data) {
    const std::string s = eanStr(data);
    MonoRaster line(EAN13Width, 2);
    drawTwoHalves(line, 11, s, 1, 6, EAN13Parity[digitAt(s, 0)]);
    return line;
}

MonoRaster ean8Line(std::string_view data) {
    const std::string s = eanStr(data);
    MonoRaster line(EAN8Width, 2);
    drawTwoHalves(line, 7, s, 0, 4, "AAAA");
    return line;
}

MonoRaster upcaLine(std::string_view data) {
    const std::string s = upcaStr(data);
    MonoRaster line(UPCAWidth, 2);
    drawTwoHalves(line, 11, s, 1, 6, "AAAAAA");
    return line;
}

MonoRaster upceLine(std::string_view data) {
    const std::string s = upceStr(data);
    MonoRaster line(UPCEWidth, 2);
    const char* parity = UPCEParity[digitAt(s, 6)];
    RowWriter bars(line, 0, 11);
    put(bars, NormalGuard);
    for (size_t i = 0; i < 6; ++i)
        put(bars, digitCell(parity[i], digitAt(s, i)));
    put(bars, UPCEEndGuard);
    bars.finish();
    RowWriter guards(line, 1, 11);
    put(guards, NormalGuard);
    guards.run(false, 42);
    put(guards, UPCEEndGuard);
    guards.finish();
    return line;
}

MonoRaster addOn2Line(std::string_view data) {
    static constexpr std::array<const char*, 4> Parity = {"AA", "AB", "BA", "BB"};
    const char* parity = Parity[static_cast<size_t>(modulo4(data))];
    MonoRaster line(AddOn2Width, 2);
    RowWriter bars(line, 0, AddOnLead);
    put(bars, AddOnStart);
    put(bars, digitCell(parity[0], digitAt(data, 0)));
    put(bars, AddOnSeparator);
    put(bars, digitCell(parity[1], digitAt(data, 1)));
    bars.finish();
    return line;
}

MonoRaster addOn5Line(std::string_view data) {
    const char* parity = AddOn5Parity[static_cast<size_t>(digit5Check(data))];
    MonoRaster line(AddOn5Width, 2);
    RowWriter bars(line, 0, AddOnLead);
    put(bars, AddOnStart);
    for (size_t i = 0; i < 5; ++i) {
        put(bars, digitCell(parity[i], digitAt(data, i)));
        if (i < 4)
            put(bars, AddOnSeparator);
    }
    bars.finish();
    return line;
}

void ean13TypeInfos(TBarcodeTypeInfos& infos) {
    infos = {7, 11, 7, 3, 5, 3};
}

void addOnTypeInfos(TBarcodeTypeInfos& infos) {
    // Both add-on lines are 14 modules wider than their symbols (20 and 47 modules).
    infos.LeftMargin = AddOnLead;
    infos.RightMargin = 14 - AddOnLead;
}

} // namespace vantu::linearcode::eans
