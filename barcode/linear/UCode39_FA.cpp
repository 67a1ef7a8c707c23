/*
 * Turns data bytes into Code 39 character sequences through a 256-entry table built at compile
 * time. The expansion looks up each byte and appends its one or two characters; validation is
 * separate, and expanding does not call it.
 */
#include "barcode/linear/UCode39_FA.h"

#include <array>

namespace vantu::linearcode::code39_fa {

namespace {

// The one or two Code 39 characters of a byte; none for a byte without a form.
struct Pair {
    char first = 0;
    char second = 0;
    int size = 0;
};

constexpr Pair pairOf(unsigned char c) {
    auto two = [](char a, int letter) { return Pair{a, static_cast<char>('A' + letter), 2}; };
    if (c == ' ' || c == '-' || c == '.' || isDigit(c) || (c >= 'A' && c <= 'Z'))
        return {static_cast<char>(c), 0, 1};
    // The prefixes '$', '%' and '+' lie in this range, so they are escaped too: '+' is 10 past
    // '!', giving "/K".
    if (c >= '!' && c <= ',')
        return two('/', c - '!');
    if (c == '/')
        return {'/', 'O', 2};
    if (c == ':')
        return {'/', 'Z', 2};
    // Letters run on across the '%' ranges: ';' to '?' take F to J, '[' to '_' K to O.
    if (c >= ';' && c <= '?')
        return two('%', 'F' - 'A' + (c - ';'));
    if (c == '@')
        return {'%', 'V', 2};
    if (c >= '[' && c <= '_')
        return two('%', 'K' - 'A' + (c - '['));
    if (c == '`')
        return {'%', 'W', 2};
    if (c >= 'a' && c <= 'z')
        return two('+', c - 'a');
    if (c >= '{' && c <= '~')
        return two('%', 'P' - 'A' + (c - '{'));
    if (c == 0xA7)
        return {'$', 'T', 2};
    if (c == 0xA4)
        return {'$', '0', 2};
    // Size 0 makes expand drop the byte silently, as with control characters.
    return {};
}

constexpr std::array<Pair, 256> Pairs = [] {
    std::array<Pair, 256> t{};
    for (size_t c = 0; c < t.size(); ++c)
        t[c] = pairOf(static_cast<unsigned char>(c));
    return t;
}();

} // namespace

ShortText expand(std::string_view data) {
    ShortText out;
    for (char c : data) {
        // Without the cast, 0xA7 would index negatively where char is signed.
        const Pair& p = Pairs[static_cast<unsigned char>(c)];
        if (p.size > 0)
            out.push(p.first);
        if (p.size > 1)
            out.push(p.second);
    }
    return out;
}

bool isValid(std::string_view data) {
    if (data.empty())
        return false;
    for (char ch : data) {
        const unsigned char c = upper(static_cast<unsigned char>(ch));
        if (!((c >= 0x20 && c <= 0x7E) || c == 0xA4 || c == 0xA7))
            return false;
    }
    return true;
}

} // namespace vantu::linearcode::code39_fa
