/*
 * Prepares the small pieces that go into EPL2 commands: rounded dot values, quoted data and names,
 * form names of limited length and row counts. The functions keep no state. The form name of a job
 * runs through the shortening below unless the code page cannot hold it, in which case it is
 * shortened on the spot.
 */
#include "drivers/epl/EplText.h"

#include "platform/numeric/Rounding.h"
#include "platform/text/Cp1252.h"

#include <algorithm>

namespace vantu::epl {

int32_t roundDots(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

QByteArray quoted(const QByteArray& Data) {
    QByteArray out("\"");
    out.reserve(Data.size() + 2);
    // The data a"b is sent as "a\"b", so its own quote does not close the text.
    for (const char c : Data) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

QByteArray quotedName(const QByteArray& Name) {
    QByteArray out("\"");
    for (const char c : Name) {
        // Where char is signed, a byte above 0x7F is negative and would pass for a control
        // character; the unsigned value keeps accented letters.
        const auto u = static_cast<uint8_t>(c);
        if (c == '"' || c == '\\' || u < 0x20 || u == 0x7F)
            continue;
        out += c;
    }
    out += '"';
    return out;
}

bool endsLine(const QByteArray& Data) {
    return Data.contains('\r') || Data.contains('\n');
}

QByteArray shortenFormName(const QByteArray& Name) {
    if (Name.size() <= 8)
        return Name;
    // "ABCDEFGHI" has the sum 621 and becomes "ABCDEF21". A remainder below 10 adds a single
    // digit, so the result has 7 or 8 characters.
    int32_t sum = 0;
    for (const char c : Name)
        sum += static_cast<uint8_t>(c);
    return Name.left(6) + QByteArray::number(sum % 100);
}

QByteArray formName(const QString& JobName) {
    // A separator that does not occur gives -1; with none at all the name is taken from position
    // 0.
    const qsizetype cut =
        std::max({JobName.lastIndexOf(QLatin1Char('/')), JobName.lastIndexOf(QLatin1Char('\\')),
                  JobName.lastIndexOf(QLatin1Char(':'))});
    const QString file = JobName.mid(cut + 1);
    // "Box.lbl" gives "Box"; a file name of four characters or fewer gives an empty stem.
    const QString stem = file.left(std::max<qsizetype>(0, file.size() - 4));
    if (fitsCp1252(stem))
        return shortenFormName(toCp1252(stem));
    // A name the printer's code page cannot hold: what it holds of it, a "_" for each other
    // character, and the sum of the name's UTF-8 codes, which tells such names apart.
    QByteArray name;
    int32_t sum = 0;
    // The loop goes by UTF-16 units, so a character stored as a surrogate pair gives two "_".
    for (const QChar c : stem)
        name += fitsCp1252(QStringView(&c, 1)) ? toCp1252(QString(c)) : QByteArray("_");
    for (const char c : stem.toUtf8())
        sum += static_cast<uint8_t>(c);
    return name.left(6) + QByteArray::number(sum % 100);
}

int32_t rowsForQuantity(int32_t Quantity, int32_t Across) {
    if (Across <= 0)
        return std::max(1, Quantity);
    // Rounds up: 10 labels with 3 across need (10 + 2) / 3 = 4 rows.
    return std::max(1, (Quantity + Across - 1) / Across);
}

} // namespace vantu::epl
