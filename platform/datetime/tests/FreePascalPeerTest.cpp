// Free Pascal's run-time library shares the calendar, the pattern letters and the date
// parsing of ours; random dates and texts must come out the same. The two part on purpose
// in the corners the tables cover: which hour an am/pm further on governs, m after quoted
// text, and "zz".

#include "platform/datetime/DateTimeFormat.h"

#include "platform/testing/FreePascal.h"
#include "platform/testing/FreePascalPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <bit>
#include <random>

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
  v: Double absolute q;
  d: TDateTime;
  line: string;
  y, m, dd, h, n, s, ms: Word;
begin
  fs := DefaultFormatSettings;
  fs.DecimalSeparator := '.';
  fs.DateSeparator := '/';
  fs.TimeSeparator := ':';
  fs.ShortDateFormat := 'M/d/yyyy';
  fs.LongDateFormat := 'dddd, mmmm d, yyyy';
  fs.ShortTimeFormat := 'h:nn ampm';
  fs.LongTimeFormat := 'h:nn:ss ampm';
  fs.TimeAMString := 'AM';
  fs.TimePMString := 'PM';
  fs.TwoDigitYearCenturyWindow := 50;
  while not Eof(Input) do
  begin
    ReadLn(line);
    kind := line[1];
    Delete(line, 1, 2);
    case kind of
      'D': begin
             q := StrToQWord(line);
             DecodeDate(v, y, m, dd);
             DecodeTime(v, h, n, s, ms);
             WriteLn(y, '-', m, '-', dd, ' ', h, ':', n, ':', s, '.', ms, ' ', DayOfWeek(v), '|',
               FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', v, fs), '|',
               FormatDateTime('d/m/yy ddd dddd mmm mmmm', v, fs), '|',
               FormatDateTime('c', v, fs), '|', FormatDateTime('dddddd', v, fs), '|',
               FormatDateTime('t', v, fs), '|', FormatDateTime('h:nn am/pm', v, fs), '|',
               FormatDateTime('h:n:s a/p', v, fs));
           end;
      'P': if TryStrToDate(line, d, fs) then WriteLn(FormatDateTime('yyyy-mm-dd', d, fs))
           else WriteLn('invalid');
      'E': begin
             y := StrToInt(Copy(line, 1, 4)); m := StrToInt(Copy(line, 6, 2));
             dd := StrToInt(Copy(line, 9, 2));
             if TryEncodeDate(y, m, dd, d) then WriteLn(FloatToStr(d)) else WriteLn('invalid');
           end;
    end;
  end;
end.
)";

} // namespace

TEST(FreePascalPeer, CalendarFormattingAndParsingAgree) {
    REQUIRE_PEER("fpc");
    const TFormatSettings fs;
    std::mt19937_64 rng(1899123);
    QStringList input, expected;

    std::uniform_int_distribution<int> days(-40000, 80000); // 1790 .. 2118
    std::uniform_int_distribution<int> msecs(0, 86399999);
    for (int i = 0; i < 2000; ++i) {
        int ms = msecs(rng);
        if (i % 4 == 0)
            ms -= ms % 60000; // whole minutes, midnight now and then
        if (i % 50 == 0)
            ms = 0;
        const double v = ComposeDateTime(days(rng), ms / 86400000.0);
        int y, m, d, h, n, s, z;
        DecodeDate(v, y, m, d);
        DecodeTime(v, h, n, s, z);
        input << QStringLiteral("D %1").arg(std::bit_cast<uint64_t>(v));
        expected << QStringLiteral("%1-%2-%3 %4:%5:%6.%7 %8|")
                            .arg(y)
                            .arg(m)
                            .arg(d)
                            .arg(h)
                            .arg(n)
                            .arg(s)
                            .arg(z)
                            .arg(DayOfWeek(v)) +
                        QStringList{FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", v, fs),
                                    FormatDateTime("d/m/yy ddd dddd mmm mmmm", v, fs),
                                    FormatDateTime("c", v, fs),
                                    FormatDateTime("dddddd", v, fs),
                                    FormatDateTime("t", v, fs),
                                    FormatDateTime("h:nn am/pm", v, fs),
                                    FormatDateTime("h:n:s a/p", v, fs)}
                            .join('|');
    }

    std::uniform_int_distribution<int> month(0, 14), day(0, 32), year(0, 2150), form(0, 3);
    for (int i = 0; i < 1500; ++i) {
        const int m = month(rng), d = day(rng), y = year(rng);
        QString text;
        switch (form(rng)) {
        case 0:
            text = QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y % 100);
            break;
        case 1:
            text = QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y);
            break;
        case 2:
            text = QStringLiteral("%1/%2").arg(m).arg(d);
            break;
        default:
            text = QStringLiteral(" %1 / %2 / %3 ").arg(m).arg(d).arg(y % 100, 2, 10, QChar(u'0'));
        }
        input << QStringLiteral("P ") + text;
        double v = 0;
        expected << (TryStrToDate(text, v, fs) ? FormatDateTime("yyyy-mm-dd", v, fs)
                                               : QStringLiteral("invalid"));
        const QString iso = QStringLiteral("%1-%2-%3")
                                .arg(std::max(y, 1) * 4 % 10000 + 1, 4, 10, QChar(u'0'))
                                .arg(m, 2, 10, QChar(u'0'))
                                .arg(d, 2, 10, QChar(u'0'));
        input << QStringLiteral("E ") + iso;
        double e = 0;
        expected << (TryEncodeDate(iso.left(4).toInt(), m, d, e) ? QString::number(e, 'f', 0)
                                                                 : QStringLiteral("invalid"));
    }

    vantu::testing::ExpectFreePascalPrints(kProgram, input, expected);
}
