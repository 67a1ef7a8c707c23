#include "barcode/linear/UCode39_FA.h"

namespace vantu::linearcode::code39_fa {

namespace {

std::string pairOf(unsigned char c) {
    auto two = [](char a, int letter) { return std::string{a, static_cast<char>('A' + letter)}; };
    if (c == ' ' || c == '-' || c == '.' || isDigit(c) || (c >= 'A' && c <= 'Z'))
        return std::string(1, static_cast<char>(c));
    if (c >= '!' && c <= ',')
        return two('/', c - '!');
    if (c == '/')
        return "/O";
    if (c == ':')
        return "/Z";
    if (c >= ';' && c <= '?')
        return two('%', 'F' - 'A' + (c - ';'));
    if (c == '@')
        return "%V";
    if (c >= '[' && c <= '_')
        return two('%', 'K' - 'A' + (c - '['));
    if (c == '`')
        return "%W";
    if (c >= 'a' && c <= 'z')
        return two('+', c - 'a');
    if (c >= '{' && c <= '~')
        return two('%', 'P' - 'A' + (c - '{'));
    if (c == 0xA7)
        return "$T";
    if (c == 0xA4)
        return "$0";
    return {};
}

} // namespace

std::string expand(std::string_view data) {
    std::string out;
    for (char c : data)
        out += pairOf(static_cast<unsigned char>(c));
    return cut255(out);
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
