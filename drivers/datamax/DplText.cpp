/*
 * Supplies the small parts from which DPL records are put together, and turns the user's command
 * list into raw bytes. The functions keep no state. digits neither cuts nor refuses a number that
 * is too long, so fitsDigits has to be asked first. actsAsCommand compares with the lead
 * characters in the printer data, so these must be derived before it is called.
 */
#include "drivers/datamax/DplText.h"

#include "drivers/datamax/MarkData.h"
#include "platform/text/Cp1252.h"

#include <QList>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace vantu::datamax {

bool fitsDigits(int64_t Value, int32_t Width) {
    // A Width of 3 makes the limit 1000, so 999 fits and 1000 does not. Width must not exceed 18,
    // since ten to the 19th is beyond int64_t.
    int64_t limit = 1;
    for (int32_t i = 0; i < Width; ++i)
        limit *= 10;
    return Value >= 0 && Value < limit;
}

QByteArray digits(int64_t Value, int32_t Width) {
    // The number's text with zeros put in front up to Width, made in one step.
    char text[48];
    // The number starts in the middle of the buffer, which leaves 24 bytes in front for zeros. 42
    // at Width 4 has length 2, so two zeros go in at text + 22.
    const char* end = std::to_chars(text + 24, text + sizeof text, Value).ptr;
    const qsizetype length = end - (text + 24);
    // More than 24 zeros would not fit in front of the number.
    if (Width - length > 24)
        return QByteArray::number(static_cast<qlonglong>(Value)).rightJustified(Width, '0');
    const qsizetype zeros = std::max<qsizetype>(Width - length, 0);
    memset(text + 24 - zeros, '0', static_cast<size_t>(zeros));
    return QByteArray(text + 24 - zeros, length + zeros);
}

char multiplierChar(int32_t Multiplier) {
    const int32_t m = std::clamp(Multiplier, 1, 24);
    // 12 becomes 'A' + 2, which is 'C'.
    return m <= 9 ? static_cast<char>('0' + m) : static_cast<char>('A' + m - 10);
}

int32_t rotationCode(int32_t Rotation) {
    switch (Rotation) {
    case 900:
        return 4;
    case 1800:
        return 3;
    case 2700:
        return 2;
    default:
        return 1;
    }
}

bool actsAsCommand(const QByteArray& Data, const TMarkData& Printer) {
    for (const char c : Data) {
        if (c == '\r' || c == '\n' || c == '\0' || c == 0x01 || c == 0x02)
            return true;
        if (c == Printer.SohChar || c == Printer.StxChar)
            return true;
    }
    return false;
}

QByteArray expandCommandList(const QString& List) {
    if (List.isEmpty())
        return {};
    QByteArray out;
    for (const QByteArray& command : toCp1252(List).split('|')) {
        for (qsizetype i = 0; i < command.size(); ++i) {
            const char c = command[i];
            // "^BL|^AD" becomes STX, L, CR LF, SOH, D, CR LF.
            if (c != '^' || i + 1 == command.size()) {
                out += c;
                continue;
            }
            const char next = command[++i];
            if (next == 'A')
                out += '\x01';
            else if (next == 'B')
                out += '\x02';
            else if (next == '[')
                out += '\x1B';
            else
                out += '^';
        }
        out += Crlf;
    }
    return out;
}

QByteArray symbolSet(int32_t CharacterSet) {
    static const char* const Sets[] = {"GR", "DN", "DT", "SP", "FR", "IT", "E1", "E2", "E5", "LG",
                                       "MC", "PE", "PC", "PD", "PT", "BT", "PM", "PI", "TS", "R8",
                                       "UK", "SW", "US", "VI", "VU", "W1", "WO", "WE", "WT"};
    if (CharacterSet < 0 || CharacterSet >= static_cast<int32_t>(std::size(Sets)))
        return {};
    return Sets[CharacterSet];
}

} // namespace vantu::datamax
