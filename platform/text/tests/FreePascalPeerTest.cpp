// Free Pascal's run-time library formats numbers the way ours must; it checks thousands of
// values where the two agree by design. They part on purpose where the tables cover us
// instead: the general format between 1E-5 and 1E-4; %e's digit count; values whose 17-digit
// text reads as a half at the 16th digit (the peer rounds that text, we the exact value);
// and fixed format past 18 significant digits, where we stop as the original did.

#include "platform/text/DelphiFormat.h"

#include "platform/testing/FreePascal.h"
#include "platform/testing/FreePascalPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

using namespace vantu;

namespace {

const char kProgram[] = R"(
{$mode delphi}
program peer;
uses SysUtils;
var
  fs: TFormatSettings;
  kind: Char;
  q: QWord;
  d: Double absolute q;
  i: Int64;
  line: string;
begin
  fs := DefaultFormatSettings;
  fs.DecimalSeparator := '.';
  fs.ThousandSeparator := ',';
  while not Eof(Input) do
  begin
    ReadLn(line);
    kind := line[1];
    Delete(line, 1, 2);
    case kind of
      'F': begin q := StrToQWord(line); WriteLn(FloatToStr(d, fs)); end;
      'X': begin
             q := StrToQWord(line);
             WriteLn(Format('%.2f|%.3f|%n|%10.1f|%-12.4f|', [d, d, d, d, d], fs));
           end;
      'I': begin
             i := StrToInt64(line);
             WriteLn(Format('%d|%.5d|%8d|%-8d|%s|%s', [i, i, i, i, IntToStr(i), IntToHex(i, 8)], fs));
           end;
    end;
  end;
end.
)";

double fromBits(uint64_t bits) {
    return std::bit_cast<double>(bits);
}

bool looksLikeAHalfAtDigit16(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.16e", std::fabs(v)); // d.ddddddddddddddddde..
    return buf[16] == '5' && buf[17] == '0';
}

} // namespace

TEST(FreePascalPeer, FloatAndIntegerFormattingAgree) {
    REQUIRE_PEER("fpc");
    TFormatSettings s;
    std::mt19937_64 rng(20261216);
    QStringList input;
    QStringList expected;
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 24);
    std::uniform_int_distribution<int> sign(0, 1);
    std::uniform_int_distribution<int> shortDigits(1, 15);
    for (int n = 0; n < 3000; ++n) {
        double v = unit(rng) * std::pow(10.0, power(rng));
        if (n % 3 == 0) {
            // Values with few significant digits, the kind people type.
            const int digits = shortDigits(rng);
            v = std::round(v * std::pow(10.0, digits - 1 - std::floor(std::log10(v)))) /
                std::pow(10.0, digits - 1 - std::floor(std::log10(v)));
        }
        if (sign(rng))
            v = -v;
        if ((std::fabs(v) >= 1e-5 && std::fabs(v) < 1e-4) || looksLikeAHalfAtDigit16(v))
            continue;
        input << QStringLiteral("F %1").arg(std::bit_cast<uint64_t>(v));
        expected << FloatToStr(v, s);
        if (std::fabs(v) < 1e13) {
            input << QStringLiteral("X %1").arg(std::bit_cast<uint64_t>(v));
            expected << Format(s, "%.2f|%.3f|%n|%10.1f|%-12.4f|", v, v, v, v, v);
        }
    }
    std::uniform_int_distribution<int64_t> ints(std::numeric_limits<int64_t>::min(),
                                                std::numeric_limits<int64_t>::max());
    for (int n = 0; n < 500; ++n) {
        int64_t i = ints(rng);
        if (n % 2)
            i >>= (n % 60); // all magnitudes
        input << QStringLiteral("I %1").arg(i);
        expected << Format(s, "%d|%.5d|%8d|%-8d|%s|%s", i, i, i, i, IntToStr(i), IntToHex(i, 8));
    }
    vantu::testing::ExpectFreePascalPrints(kProgram, input, expected, [](const QString& line) {
        std::ostringstream name;
        name << line.toStdString() << " (" << fromBits(line.mid(2).toULongLong()) << ")";
        return name.str();
    });
}
