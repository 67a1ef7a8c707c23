/*
 * Spells an amount in French by way of whole cents. AmountInWords rounds through toCents, splits
 * the whole part into millions, thousands and units, and has groupWords spell each group of up to
 * three digits. Plural endings that depend on the end of the number are added afterwards, then the
 * cents and the capital.
 */
#include "evaluator/EVLetter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace vantu::evaluator {

namespace {

const char* const kUnits[20] = {"",       "un",    "deux",     "trois",    "quatre",
                                "cinq",   "six",   "sept",     "huit",     "neuf",
                                "dix",    "onze",  "douze",    "treize",   "quatorze",
                                "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
// 7 and 9 repeat the word before them because French counts on from sixty and eighty: 75 is
// "soixante" with "quinze", so groupWords adds 10 to the unit.
const char* const kTens[10] = {"",          "",         "vingt",    "trente",       "quarante",
                               "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt"};
const char kZero[] = "z\xE9ro"; // "zéro" in Windows-1252

void append(std::string& Text, const std::string& Word) {
    if (!Text.empty())
        Text += ' ';
    Text += Word;
}

// The words of 1 to 999.
std::string groupWords(int P) {
    std::string words;
    if (P >= 100) {
        const int h = P / 100;
        append(words, h == 1 ? "cent" : std::string(kUnits[h]) + " cent");
        P %= 100;
    }
    if (P >= 20) {
        const int t = P / 10;
        int u = P % 10;
        std::string tens = kTens[t];
        if (t == 7 || t == 9)
            u += 10;
        // "et" joins 21, 31 up to 61, and 71 ("soixante et onze"); 81 and 91 take the hyphen
        // instead, as in "quatre-vingt-un".
        if ((u == 1 && t < 7) || (u == 11 && t == 7)) {
            append(words, tens);
            append(words, "et");
            append(words, kUnits[u]);
        } else {
            if (u != 0)
                tens += std::string("-") + kUnits[u];
            append(words, tens);
        }
    } else if (P >= 1) {
        append(words, kUnits[P]);
    }
    return words;
}

// The amount in whole cents, a half cent rounding up. The amount is taken with the 15
// significant digits it is written with, so that 1.995 counts as the half it stands for.
int64_t toCents(double Amount) {
    // log10 is only taken from 1 up, since it is negative below that and has no finite value at 0.
    // 1234.56 has 4 integer digits and is printed with 11 decimals.
    const int integerDigits =
        Amount >= 1 ? static_cast<int>(std::floor(std::log10(Amount))) + 1 : 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::max(2, 15 - integerDigits), Amount);
    int64_t cents = 0;
    const char* p = text;
    for (; *p != '.' && *p != '\0'; ++p)
        cents = cents * 10 + (*p - '0');
    int decimals = 0;
    if (*p == '.')
        ++p;
    for (; decimals < 2; ++decimals)
        cents = cents * 10 + (*p >= '0' && *p <= '9' ? *p++ - '0' : 0);
    // p now stands on the third decimal: 1.995 is printed as 1.99500000000000, gives 199, and the
    // 5 makes it 200.
    if (*p >= '5' && *p <= '9')
        ++cents;
    return cents;
}

} // namespace

bool AmountInWords(double Amount, std::string& Words) {
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(Amount >= 0 && Amount < 1e9))
        return false;
    const int64_t cents = toCents(Amount);
    const int64_t i = cents / 100;
    const int c = static_cast<int>(cents % 100);
    std::string text;
    if (i == 0) {
        text = kZero;
    } else if (i >= 1000000000) {
        return false; // 999 999 999.995 rounds to a value with no words
    } else {
        // 1234567 splits into 1, 234 and 567.
        const int m = static_cast<int>(i / 1000000);
        const int k = static_cast<int>(i % 1000000 / 1000);
        const int units = static_cast<int>(i % 1000);
        if (m > 0) {
            const std::string group = groupWords(m);
            append(text, group + (group == "un" ? " million" : " millions"));
        }
        if (k > 0) {
            const std::string group = groupWords(k);
            // One thousand is plain "mille", without "un", while 21000 keeps its group: "vingt et
            // un mille".
            append(text, group == "un" ? std::string("mille") : group + " mille");
        }
        if (units > 0)
            append(text, groupWords(units));
        // "s" on quatre-vingt and on a multiplied cent that end the number; a number ending
        // in million(s) reads "de" after it.
        if (units > 0 && (units % 100 == 80 || (units % 100 == 0 && units / 100 >= 2)))
            text += 's';
        else if (units == 0 && k == 0)
            text += " de";
    }
    // The cents are spelled as a number, not digit by digit: 0.05 ends in ".cinq" and 0.50 in
    // ".cinquante".
    if (c > 0)
        text += "." + groupWords(c);
    if (text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    Words = text;
    return true;
}

} // namespace vantu::evaluator
