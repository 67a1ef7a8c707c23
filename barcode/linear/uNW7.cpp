#include "barcode/linear/uNW7.h"

#include <array>
#include <cctype>

namespace vantu::linearcode::nw7 {

namespace {

constexpr std::string_view Alphabet = "0123456789-$:/.+ABCDTN*E";
// Bars and spaces of the Codabar characters; T, N, * and E repeat A to D.
constexpr std::array<const char*, 20> Patterns = {
    "NNNNNWW", "NNNNWWN", "NNNWNNW", "WWNNNNN", "NNWNNWN", "WNNNNWN", "NWNNNNW",
    "NWNNWNN", "NWWNNNN", "WNNWNNN", "NNNWWNN", "NNWWNNN", "WNNNWNW", "WNWNNNW",
    "WNWNWNN", "NNWNWNW", "NNWWNWN", "NWNWNNW", "NNNWNWW", "NNNWWWN"};

bool isMiddle(unsigned char c) {
    return isDigit(c) ||
           std::string_view("-./:$+").find(static_cast<char>(c)) != std::string_view::npos;
}

bool validBody(std::string_view data) {
    if (data.size() < 3)
        return false;
    const unsigned char first = upper(static_cast<unsigned char>(data.front()));
    if (first < 'A' || first > 'D')
        return false;
    for (size_t i = 1; i + 1 < data.size(); ++i)
        if (!isMiddle(static_cast<unsigned char>(data[i])))
            return false;
    return true;
}

// Each character (wide elements 3 modules) with its one-module gap: 12 modules for the
// values below 12, 14 for the others.
constexpr std::array<Modules, 24> Glyphs = [] {
    std::array<Modules, 24> t{};
    for (size_t v = 0; v < t.size(); ++v)
        t[v] = narrowWideModules(Patterns[v < 20 ? v : v - 4], 3).then({0, 1});
    return t;
}();

// Value of each byte, its upper case taken; 0 for one the alphabet does not hold.
constexpr std::array<uint8_t, 256> Values = [] {
    std::array<uint8_t, 256> t{};
    for (size_t c = 0; c < t.size(); ++c) {
        const size_t pos = Alphabet.find(static_cast<char>(upper(static_cast<unsigned char>(c))));
        t[c] = pos == std::string_view::npos ? 0 : static_cast<uint8_t>(pos);
    }
    return t;
}();

} // namespace

int value(unsigned char c) {
    return Values[c];
}

bool isNW7Valid(std::string_view data) {
    if (!validBody(data))
        return false;
    const unsigned char last = upper(static_cast<unsigned char>(data.back()));
    return last == '*' || last == 'N' || last == 'T' || (last >= 'A' && last <= 'E');
}

bool isCodabarValid(std::string_view data) {
    if (!validBody(data))
        return false;
    const unsigned char last = upper(static_cast<unsigned char>(data.back()));
    return last >= 'A' && last <= 'D';
}

std::string str(std::string_view data) {
    std::string out;
    for (char c : data)
        out += static_cast<char>(value(static_cast<unsigned char>(c)));
    return out;
}

std::string readable(std::string_view data) {
    std::string out(data);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int32_t lineWidth(std::string_view data) {
    int64_t sum = 0;
    for (char c : data)
        sum += Glyphs[value(static_cast<unsigned char>(c))].count;
    // The gap after the last character is not part of the symbol.
    return toInteger(data.empty() ? 0 : sum - 1);
}

int64_t ratioWidth(std::string_view data, int64_t nb, int64_t ns, int64_t wb, int64_t ws) {
    int64_t sum = data.empty() ? 0 : -ns;
    for (char c : data) {
        const int v = value(static_cast<unsigned char>(c));
        if (v < 12)
            sum += 3 * nb + 3 * ns + wb + ws;
        else if (v < 16)
            sum += nb + 4 * ns + 3 * wb;
        else
            sum += 3 * nb + wb + 2 * ns + 2 * ws;
    }
    return sum;
}

MonoRaster bitmapLine(std::string_view data) {
    MonoRaster line = newLine(lineWidth(data), 1);
    RowWriter w(line, 0);
    for (char c : data)
        put(w, Glyphs[value(static_cast<unsigned char>(c))]);
    w.finish();
    return line;
}

} // namespace vantu::linearcode::nw7
