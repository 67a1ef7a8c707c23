/*
 * Takes a printer command stream apart and checks it against the rules of the command set.
 * splitTec() walks the bytes once and cuts them into commands, stepping over binary graphics by
 * the size in their header; parseName() gives name, number and fields to those other than DLE
 * graphics. readTec() then replays the commands in order against a format table, the label being
 * filled and the next free picture row, and closes the label at each XS. Deviations are added to
 * the error list as text, and reading goes on after them unless the end of a command cannot be
 * found.
 */
#include "TecReader.h"

#include <QHash>
#include <QMap>

namespace vantu::toshiba::testing {

namespace {

constexpr char Esc = 0x1B;
constexpr char Lf = 0x0A;
constexpr char Nul = 0x00;

// The default Length of -1 accepts one digit or more, and an empty text fails in either case.
// isDigits("012", 4) is false, so a number sent without its leading zero is caught.
bool isDigits(const QByteArray& Text, qsizetype Length = -1) {
    if (Text.isEmpty() || (Length >= 0 && Text.size() != Length))
        return false;
    for (char c : Text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The name: letters (and the 1/2 of Q1, Q2), then the area number when digits follow.
void parseName(TTecCommand& Command) {
    const QByteArray& raw = Command.Raw;
    qsizetype i = 0;
    while (i < raw.size() && ((raw[i] >= 'A' && raw[i] <= 'Z') || (raw[i] >= 'a' && raw[i] <= 'z')))
        ++i;
    Command.Name = raw.left(i);
    if (Command.Name == "Q" && i < raw.size()) {
        Command.Name += raw[i];
        ++i;
    }
    qsizetype j = i;
    while (j < raw.size() && raw[j] >= '0' && raw[j] <= '9')
        ++j;
    const QByteArray number = raw.mid(i, j - i);
    // Only names of two characters or more ending in C or B, XC aside, can have an area number,
    // and the digits count as one only when ';' follows. "PC001;0100,0200" gives Number 1 and the
    // fields 0100 and 0200; "D0500,0980" keeps its digits as fields.
    const bool numbered = Command.Name.size() >= 2 &&
                          (Command.Name.endsWith('C') || Command.Name.endsWith('B')) &&
                          Command.Name != "XC" && Command.Name != "C";
    if (numbered && !number.isEmpty() && j < raw.size() && raw[j] == ';') {
        Command.Number = number.toInt();
        i = j;
    }
    QByteArray rest = raw.mid(i);
    if (rest.startsWith(';'))
        rest.remove(0, 1);
    // The data of these commands may contain commas, so it is kept whole in Data and Fields stays
    // empty. Only the first ';' has been removed; a further one belongs to the data.
    if (Command.Name == "RC" || Command.Name == "rC" || Command.Name == "RB" ||
        Command.Name == "rB") {
        Command.Data = rest;
        return;
    }
    // split() on an empty array returns one empty element, so a command without parameters is
    // given an empty list instead.
    Command.Fields = rest.isEmpty() ? QList<QByteArray>{} : rest.split(',');
}

bool isDigit(char C) {
    return C >= '0' && C <= '9';
}

// The issue command: the kind, four digits of quantity, on the older printers three more
// digits, then one group of three digits of cut interval, the sensor digit, the issue mode
// letter, the speed (a digit, or 'A' for 10), the ribbon, rotation and status digits, and the
// 'U' of the ribbon-saving issue.
bool issueFieldsFit(const QList<QByteArray>& Fields) {
    if (Fields.size() != 3 && Fields.size() != 4)
        return false;
    // contains() is also true for an empty array and for "IF", so the size test is what limits the
    // kind to one letter.
    if (!QByteArray("IFU").contains(Fields[0]) || Fields[0].size() != 1 ||
        !isDigits(Fields[1], 4) || (Fields.size() == 4 && !isDigits(Fields[2], 3)))
        return false;
    QByteArray group = Fields.back();
    if (Fields[0] == "U") {
        if (!group.endsWith('U'))
            return false;
        group.chop(1);
    }
    // "0002C6101" fits: interval 000 and sensor 2, mode C, speed 6, then the digits 101. The size
    // is tested first because the fixed positions after it rely on nine characters.
    return group.size() == 9 && isDigits(group.left(4)) && group[4] >= 'A' && group[4] <= 'Z' &&
           (isDigit(group[5]) || group[5] == 'A') && isDigits(group.mid(6));
}

} // namespace

QList<TTecCommand> splitTec(const QByteArray& Stream, QStringList* Errors) {
    QList<TTecCommand> commands;
    // The first byte settles the framing for the whole stream: '{' selects the printable set, and
    // anything else, an empty stream included, selects ESC, LF and NUL.
    const bool braces = Stream.startsWith('{');
    const char prefix = braces ? '{' : Esc;
    const char end = braces ? '|' : Lf;
    const char close = braces ? '}' : Nul;
    const auto complain = [&](const QString& Text) {
        if (Errors != nullptr)
            *Errors << Text;
    };
    qsizetype at = 0;
    while (at < Stream.size()) {
        if (Stream[at] == '\r' && at + 1 < Stream.size() && Stream[at + 1] == '\n') {
            at += 2;
            continue;
        }
        if (Stream[at] == close) {
            ++at;
            continue;
        }
        // One byte is dropped per complaint until a prefix turns up, so reading resumes at the
        // next command.
        if (Stream[at] != prefix) {
            complain(QStringLiteral("stray byte %1 at %2").arg(int(uchar(Stream[at]))).arg(at));
            ++at;
            continue;
        }
        TTecCommand command;
        const qsizetype start = at + 1;
        // A binary graphic (B-372 modes 1 and 5) carries its length in its header.
        if (Stream.mid(start, 3) == "SG;") {
            // Position of the fifth comma, the one after the mode, or -1 when there are fewer. The
            // rows of modes 1 and 5 may contain the terminator byte, so their end has to be
            // calculated rather than searched for.
            const qsizetype comma = [&] {
                qsizetype c = start + 3;
                for (int n = 0; n < 5 && c >= 0; ++n)
                    c = Stream.indexOf(',', c + 1);
                return c;
            }();
            const QList<QByteArray> head = Stream.mid(start + 3, comma - start - 3).split(',');
            // Modes 0 and 4 send nibbles as the characters '0' to '?', none of which is a framing
            // byte, so they are left to the terminator search below.
            if (comma > 0 && head.size() == 5 && (head[4] == "1" || head[4] == "5")) {
                // Rows are padded to whole bytes: a width of 20 gives (20 + 7) / 8 = 3 bytes, and
                // with a height of 10 the rows take 30 bytes.
                const qsizetype length = (head[2].toInt() + 7) / 8 * head[3].toInt();
                command.Raw = Stream.mid(start, comma + 1 - start + length);
                at = comma + 1 + length;
                if (at >= Stream.size() || Stream[at] != end)
                    complain(QStringLiteral("binary graphic not ended where its length says"));
                else
                    ++at;
                parseName(command);
                commands << command;
                continue;
            }
        }
        // A binary graphic of the B-30 family: DLE, then "%" (or "!" for the first of a
        // stored series), ";" and eight numbers, x1, y1, x2, y2, x1, y1 in four digits, the
        // bytes of a row in three and the height in dots in four, then "0," and the rows.
        if (Stream.mid(start, 1) == "\x10" &&
            (Stream.mid(start + 1, 2) == "%;" || Stream.mid(start + 1, 2) == "!;")) {
            const qsizetype headStart = start + 3;
            qsizetype comma = headStart - 1;
            for (int n = 0; n < 9 && comma >= 0; ++n)
                comma = Stream.indexOf(',', comma + 1);
            const QList<QByteArray> head = comma > 0
                                               ? Stream.mid(headStart, comma - headStart).split(',')
                                               : QList<QByteArray>{};
            bool whole =
                head.size() == 9 && head[8] == "0" && isDigits(head[6], 3) && isDigits(head[7], 4);
            for (int n = 0; whole && n < 6; ++n)
                whole = isDigits(head[n], 4);
            // Without a valid header the number of binary bytes is unknown, and so is the start of
            // the next command. Reading ends here with the commands found so far.
            if (!whole) {
                complain(QStringLiteral("DLE graphic header"));
                break;
            }
            const qsizetype length = head[6].toLongLong() * head[7].toLongLong();
            // parseName() takes only letters as a name, so this command is filled in by hand.
            // readTec() recognises the graphic by its "%" or "!" and takes the size from Fields 6
            // and 7.
            command.Name = Stream.mid(start + 1, 1);
            command.Fields = head;
            command.Data = Stream.mid(comma + 1, length);
            command.Raw = Stream.mid(start, comma + 1 + length - start);
            at = comma + 1 + length;
            if (command.Data.size() != length || at >= Stream.size() || Stream[at] != end)
                complain(QStringLiteral("DLE graphic not ended where its size says"));
            else
                ++at;
            commands << command;
            continue;
        }
        const qsizetype stop = Stream.indexOf(end, start);
        if (stop < 0) {
            complain(QStringLiteral("command without its terminator"));
            break;
        }
        command.Raw = Stream.mid(start, stop - start);
        // The command was cut at the first terminator, so of these three only the prefix and the
        // closing byte can still be found in it.
        for (char c : {prefix, end, close})
            if (command.Raw.contains(c))
                complain(QStringLiteral("framing byte %1 inside %2")
                             .arg(int(uchar(c)))
                             .arg(QString::fromLatin1(command.Raw.toPercentEncoding())));
        parseName(command);
        commands << command;
        at = stop + 1;
    }
    return commands;
}

// Splitting comes first, so complaints about framing stand before those about content in Errors. A
// label collects what came since the previous XS, whereas formats outlives the labels.
TTecStream readTec(const QByteArray& Stream) {
    TTecStream result;
    result.Braces = Stream.startsWith('{');
    result.Commands = splitTec(Stream, &result.Errors);
    const auto complain = [&](const QString& Text) { result.Errors << Text; };

    // Formats live in the printer until the job sends them again.
    QHash<QString, QList<QByteArray>> formats;
    TTecLabel label;
    QImage picture;
    int32_t pictureRow = 0;
    for (const TTecCommand& c : std::as_const(result.Commands)) {
        // Recorded before the branches, as some of them leave with continue. The XS that closes a
        // label is therefore its last command.
        label.Commands << c;
        const QByteArray name = c.Name;
        if (name == "D") {
            for (const QByteArray& f : c.Fields)
                if (!isDigits(f, 4))
                    complain(QStringLiteral("D: %1").arg(QString::fromLatin1(c.Raw)));
        } else if (name == "RM") {
            // Rewind and back motor voltages: two signed two-digit values, no separator.
            const QByteArray v = c.Fields.value(0);
            if (v.size() != 6 || !QByteArray("+-").contains(v[0]) ||
                !QByteArray("+-").contains(v[3]) || !isDigits(v.mid(1, 2)) || !isDigits(v.mid(4)))
                complain(QStringLiteral("RM: %1").arg(QString::fromLatin1(c.Raw)));
        } else if (name == "AX" || name == "AY" || name == "AO") {
            // Every value a sign and a magnitude of the field's width: the feed and cutter
            // adjustments in four digits (B-30 family, sign letters D and I) or three, and the
            // backfeed in two (B-372 family, + and -); the voltage and the backfeed of AO in
            // two, the voltage followed by the ribbon flag on the B-602 and the B-372 family.
            const auto signedOf = [](const QByteArray& Field, qsizetype Digits) {
                return Field.size() == Digits + 1 && QByteArray("+-ID").contains(Field[0]) &&
                       isDigits(Field.mid(1));
            };
            const QList<QByteArray>& f = c.Fields;
            // Stays false for a field count that none of the cases below knows, so such a command
            // is reported too.
            bool whole = false;
            if (name == "AX" && f.size() == 2)
                whole = signedOf(f[0], 4) && signedOf(f[1], 4);
            else if (name == "AX" && f.size() == 3)
                whole = signedOf(f[0], 3) && signedOf(f[1], 3) && signedOf(f[2], 2);
            else if (name == "AY")
                whole =
                    (f.size() == 1 || (f.size() == 2 && isDigits(f[1], 1))) && signedOf(f[0], 2);
            else if (name == "AO")
                whole = f.size() == 1 && signedOf(f[0], 2);
            if (!whole)
                complain(QStringLiteral("%1: %2").arg(QString::fromLatin1(name),
                                                      QString::fromLatin1(c.Raw)));
        } else if (name == "PC" || name == "XB" || name == "XNB") {
            // XB and XNB share kind B, so either can define the format that RB or rB refers to.
            // Texts and bar codes are numbered apart: PC001 is stored as "C1", XB01 as "B1".
            const QByteArray kind = name == "PC" ? "C" : "B";
            if (c.Number < 0 || c.Fields.size() < 5 || !isDigits(c.Fields[0], 4) ||
                !isDigits(c.Fields[1], 4))
                complain(QStringLiteral("%1: %2").arg(QString::fromLatin1(name),
                                                      QString::fromLatin1(c.Raw)));
            formats[QString::fromLatin1(kind) + QString::number(c.Number)] = c.Fields;
        } else if (name == "RC" || name == "rC" || name == "RB" || name == "rB") {
            const QByteArray kind = name.right(1);
            const QString key = QString::fromLatin1(kind) + QString::number(c.Number);
            if (!formats.contains(key))
                complain(QStringLiteral("%1 without its format: %2")
                             .arg(QString::fromLatin1(name), QString::fromLatin1(c.Raw)));
            label.Fields << TTecField{kind, c.Number, formats.value(key), c.Data};
        } else if (name == "LC") {
            if (c.Fields.size() < 6)
                complain(QStringLiteral("LC: %1").arg(QString::fromLatin1(c.Raw)));
            for (int i = 0; i < std::min<qsizetype>(4, c.Fields.size()); ++i)
                if (!isDigits(c.Fields[i], 4))
                    complain(QStringLiteral("LC: %1").arg(QString::fromLatin1(c.Raw)));
            label.Lines << c;
        } else if (name == "SG" && c.Raw.startsWith("SG0;")) {
            // Normal speed, B-30 family: x, y, bands of 8 rows, bytes per row, then the first
            // row; each further row comes as SG1.
            const QList<QByteArray> f = c.Raw.mid(4).split(',');
            const int32_t rowBytes = f.value(3).toInt();
            picture = QImage(rowBytes * 8, f.value(2).toInt() * 8, QImage::Format_Mono);
            picture.setColor(0, qRgb(255, 255, 255));
            picture.setColor(1, qRgb(0, 0, 0));
            picture.fill(0);
            pictureRow = 0;
            const QByteArray row =
                f.size() > 4 ? f.mid(f.size() > 5 && f[4] == "X" ? 5 : 4).join(',') : QByteArray();
            // The picture joins the label before its first row is read, so a following SG1 finds
            // it as the last one even when that row was refused.
            label.Pictures << picture;
            auto put = [&](const QByteArray& Hex) {
                QImage& image = label.Pictures.last();
                // Each byte takes two characters. A refused row leaves pictureRow where it was, so
                // the next good row takes its place.
                if (Hex.size() != 2 * rowBytes || pictureRow >= image.height()) {
                    complain(QStringLiteral("SG row %1 of %2 characters")
                                 .arg(pictureRow)
                                 .arg(Hex.size()));
                    return;
                }
                for (int32_t i = 0; i < rowBytes; ++i) {
                    // Each character is 48 plus a nibble, so '0' to '?' stand for 0 to 15. ":5"
                    // gives 10 and 5, the byte 0xA5, whose highest bit becomes the leftmost dot.
                    const int hi = Hex[2 * i] - 48, lo = Hex[2 * i + 1] - 48;
                    if (hi < 0 || hi > 15 || lo < 0 || lo > 15)
                        complain(QStringLiteral("SG nibble out of range"));
                    const int byte = (hi << 4) | lo;
                    for (int b = 0; b < 8; ++b)
                        image.setPixel(i * 8 + b, pictureRow, (byte >> (7 - b)) & 1);
                }
                ++pictureRow;
            };
            put(row);
            picture = QImage();
            label.Commands.last().Data = row;
        } else if (name == "SG" && c.Raw.startsWith("SG1;")) {
            if (label.Pictures.isEmpty()) {
                complain(QStringLiteral("SG1 without SG0"));
                continue;
            }
            QImage& image = label.Pictures.last();
            const QByteArray hex = c.Raw.mid(4);
            const int32_t rowBytes = image.width() / 8;
            if (hex.size() != 2 * rowBytes || pictureRow >= image.height()) {
                complain(QStringLiteral("SG1 row %1").arg(pictureRow));
                continue;
            }
            for (int32_t i = 0; i < rowBytes; ++i) {
                const int byte = ((hex[2 * i] - 48) << 4) | (hex[2 * i + 1] - 48);
                for (int b = 0; b < 8; ++b)
                    image.setPixel(i * 8 + b, pictureRow, (byte >> (7 - b)) & 1);
            }
            ++pictureRow;
        } else if (name == "SG" && c.Raw.startsWith("SG;")) {
            // B-372 family: x, y, width and height in dots, mode; nibbles (0, 4) or bytes (1, 5).
            const QList<QByteArray> f = c.Raw.mid(3).split(',');
            const int32_t width = f.value(2).toInt(), height = f.value(3).toInt();
            const int mode = f.value(4).toInt();
            // Summed from 3 for "SG;", the five values and their five commas:
            // "SG;0100,0200,0020,0010,1," gives 3 + 17 + 5 = 25. Commas among binary rows split f
            // further but leave its first five elements as they are.
            const qsizetype headLength = 3 + f.value(0).size() + f.value(1).size() +
                                         f.value(2).size() + f.value(3).size() + f.value(4).size() +
                                         5;
            const QByteArray body = c.Raw.mid(headLength);
            const int32_t rowBytes = (width + 7) / 8;
            const bool raw = mode == 1 || mode == 5;
            if (body.size() != rowBytes * height * (raw ? 1 : 2)) {
                complain(QStringLiteral("SG body of %1 bytes for %2 x %3")
                             .arg(body.size())
                             .arg(width)
                             .arg(height));
                continue;
            }
            QImage image(width, height, QImage::Format_Mono);
            image.setColor(0, qRgb(255, 255, 255));
            image.setColor(1, qRgb(0, 0, 0));
            image.fill(0);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t i = 0; i < rowBytes; ++i) {
                    const qsizetype at = static_cast<qsizetype>(y) * rowBytes + i;
                    const int byte = raw ? uchar(body[at])
                                         : ((body[2 * at] - 48) << 4) | (body[2 * at + 1] - 48);
                    // At a width of 20 the third byte covers dots 16 to 23; the second condition
                    // drops its last four bits, which are padding outside the image.
                    for (int b = 0; b < 8 && i * 8 + b < width; ++b)
                        image.setPixel(i * 8 + b, y, (byte >> (7 - b)) & 1);
                }
            label.Pictures << image;
        } else if (name == "%" || name == "!") {
            // The DLE graphic: raw bytes, rows one after the other.
            const int32_t rowBytes = c.Fields.value(6).toInt();
            const int32_t height = c.Fields.value(7).toInt();
            QImage image(rowBytes * 8, height, QImage::Format_Mono);
            image.setColor(0, qRgb(255, 255, 255));
            image.setColor(1, qRgb(0, 0, 0));
            image.fill(0);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t i = 0; i < rowBytes; ++i) {
                    const int byte = uchar(c.Data[static_cast<qsizetype>(y) * rowBytes + i]);
                    for (int b = 0; b < 8; ++b)
                        image.setPixel(i * 8 + b, y, (byte >> (7 - b)) & 1);
                }
            label.Pictures << image;
        } else if (name == "XS") {
            // XS closes the label even when its fields are wrong; a missing or non-numeric
            // quantity then reads as 0.
            label.Issue = c.Fields;
            if (!issueFieldsFit(c.Fields))
                complain(QStringLiteral("XS: %1").arg(QString::fromLatin1(c.Raw)));
            label.Quantity = c.Fields.value(1).toInt();
            result.Labels.push_back(label);
            // The next label starts empty, while formats is kept for labels that send only data.
            label = TTecLabel{};
        }
    }
    // Other commands may follow the last XS without complaint. They stay in result.Commands but
    // belong to no label.
    if (!label.Fields.isEmpty() || !label.Lines.isEmpty() || !label.Pictures.isEmpty())
        complain(QStringLiteral("fields after the last issue command"));
    return result;
}

} // namespace vantu::toshiba::testing
