/*
 * Walks a byte stream with a single cursor and sorts it into the commands, images and labels of a
 * TDplStream, noting each breach it detects as text in Errors and reading on where it can. Run
 * looks at the byte under the cursor and picks a handler; system() in turn hands the cursor to
 * label() or image(), which consume their own bodies before Run goes on. Checks look only at what
 * has been read so far, so an image must be downloaded before a label names it, and the immediate
 * 'D' must come before an 8-bit file. Apart from the reader, decodeCode128 and withoutSetHints
 * bring printer data and host data into one caret notation, so that the two can be compared.
 */
#include "DplReader.h"

namespace vantu::datamax::testing {

namespace {

bool isDigit(char C) {
    return C >= '0' && C <= '9';
}

bool isUpper(char C) {
    return C >= 'A' && C <= 'Z';
}

bool allDigits(const QByteArray& S) {
    // An empty field does not count as a number, so callers need no length check of their own to
    // refuse missing digits.
    if (S.isEmpty())
        return false;
    for (char c : S)
        if (!isDigit(c))
            return false;
    return true;
}

// A multiplier or bar width character: '1' to '9', then 'A' (10) to 'O' (24).
int multiplierValue(char C) {
    if (C >= '1' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'O')
        return C - 'A' + 10;
    return -1;
}

// Upper case only: a lower-case hex digit gives -1, like any other foreign character.
int hexValue(char C) {
    if (isDigit(C))
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// Joins two hex digits, so "1F" gives 31. Returns -1 both for a foreign digit and when the pair
// runs past the end, which lets callers pass an offset into a record that may be too short.
int hexByte(const QByteArray& S, qsizetype At) {
    if (At + 1 >= S.size())
        return -1;
    const int high = hexValue(S[At]);
    const int low = hexValue(S[At + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Little-endian read, from the highest byte down: 36 04 00 00 in hex gives 4 * 256 + 54 = 1078.
// The cast keeps bytes from 0x80 up from turning negative. There is no bounds check here; the
// caller makes sure that At + Bytes lies within B.
uint32_t le(const QByteArray& B, qsizetype At, int Bytes) {
    uint32_t v = 0;
    for (int i = Bytes - 1; i >= 0; --i)
        v = v * 256 + static_cast<uint8_t>(B[At + i]);
    return v;
}

// Accepts more letters than image() can read: 'I', 'i' and 'R' pass the syntax check there and are
// then reported as formats the tests do not expect.
bool isFormatDesignator(char C) {
    return QByteArray("FBbIiPpR").contains(C);
}

// Reads one stream once. Every method works on the shared cursor p and leaves it behind what it
// has consumed, so the order of calls is the order of the bytes. It keeps a reference to the
// bytes, which must outlive the reader.
class TReader {
public:
    TReader(const QByteArray& Bytes, char Soh, char Stx) : b(Bytes), soh(Soh), stx(Stx) {}

    TDplStream Run() {
        while (p < b.size()) {
            const char c = b[p];
            if (c == soh) {
                immediate();
            } else if (c == '\r' || c == '\n') {
                // Terminators may be left over here, since immediate() takes just the lead
                // character and its letter: after SOH, 'D', CR, LF the last two bytes are skipped
                // at this point.
                ++p;
            } else if (c == stx) {
                ++p;
                if (const auto r = record())
                    system(*r);
            } else if (const auto r = line()) {
                // Outside a label an immediate command acts where it stands.
                const QList<QByteArray> parts = r->split(soh);
                if (!parts.front().isEmpty())
                    out.Stray << parts.front();
                // Each part after the first began right behind an SOH, so its first byte is the
                // command letter and the remainder is ordinary text. "AB", SOH, "Cde" gives the
                // stray "AB", the immediate "C" and the stray "de".
                for (qsizetype i = 1; i < parts.size(); ++i) {
                    if (parts[i].isEmpty()) {
                        error(QStringLiteral("SOH without its letter"));
                        continue;
                    }
                    out.Immediate << parts[i].left(1);
                    if (parts[i].size() > 1)
                        out.Stray << parts[i].mid(1);
                }
            }
        }
        return out;
    }

private:
    void error(const QString& Text) { out.Errors << Text; }

    // The bytes up to the next CR, the CR and an LF right after it consumed; a record holds
    // no lead character.
    std::optional<QByteArray> record() {
        auto r = line();
        // The record is still returned after the error, so one bad byte does not stop the reading
        // of what follows.
        if (r && (r->contains(soh) || r->contains(stx)))
            error(QStringLiteral("a lead character inside the record \"%1\"").arg(*r));
        return r;
    }

    std::optional<QByteArray> line() {
        const qsizetype cr = b.indexOf('\r', p);
        if (cr < 0) {
            error(QStringLiteral("a record without CR at %1").arg(p));
            // Moving to the end makes the loops of Run and label() stop instead of meeting the
            // same unterminated bytes again.
            p = b.size();
            return std::nullopt;
        }
        QByteArray r = b.mid(p, cr - p);
        p = cr + 1;
        // The bound matters when the CR is the last byte of the stream.
        if (p < b.size() && b[p] == '\n')
            ++p;
        if (r.contains('\n'))
            error(QStringLiteral("a line feed inside the record \"%1\"").arg(r));
        return r;
    }

    // Expects the cursor on the lead character and takes that and one letter. Whatever follows the
    // letter is left to the caller's loop.
    void immediate() {
        ++p;
        if (p >= b.size()) {
            error(QStringLiteral("SOH at the end"));
            return;
        }
        const char letter = b[p++];
        out.Immediate << QByteArray(1, letter);
        // The flag is never cleared again, so one 'D' covers all the 8-bit images after it.
        // eightBit() reads it.
        if (letter == 'D')
            binary = true;
    }

    // Gets the record without its lead character. The command is listed in System before it is
    // checked, so a faulty one appears there as well as in Errors.
    void system(const QByteArray& Command) {
        out.System << Command;
        if (Command.isEmpty()) {
            error(QStringLiteral("an empty system command"));
            return;
        }
        const char c = Command[0];
        const QByteArray rest = Command.mid(1);
        bool ok = true;
        switch (c) {
        case 'L':
            // With anything behind the 'L' the label body is not entered, and Run then reads the
            // lines that follow as if they stood outside a label.
            ok = rest.isEmpty();
            if (ok)
                label();
            break;
        case 'I':
            image(Command);
            // Returns past the common error report, because image() reports its own errors with
            // more precise texts.
            return;
        case 'a':
        case 'd':
        case 's':
        case 'e':
        case 'r':
        case 'J':
        case 'F':
            ok = rest.isEmpty();
            break;
        case 'c':
        case 'O':
        case 'M':
            ok = rest.size() == 4 && allDigits(rest);
            break;
        case 'S':
            ok = rest.size() == 1 && isUpper(rest[0]);
            break;
        case 'R':
            ok = rest == "N" || rest == "Y";
            break;
        case 'V':
            ok = rest.size() == 1 && isDigit(rest[0]);
            break;
        case 'K':
            // Only the form beginning with "Kf" is checked, which takes four digits; other 'K'
            // commands pass as they are.
            ok = !rest.startsWith('f') || (rest.size() == 5 && allDigits(rest.mid(1)));
            break;
        case 'Q':
            // All modules, or (older printers) one module by "CLEAR".
            ok = rest.isEmpty() || (rest.size() == 6 && isUpper(rest[0]) && rest.endsWith("CLEAR"));
            break;
        case 'q':
            ok = rest.size() == 1 && isUpper(rest[0]);
            break;
        default:
            // A letter without a rule above is accepted with whatever follows it; only a command
            // that does not begin with a letter is an error.
            ok = isUpper(c) || (c >= 'a' && c <= 'z');
            break;
        }
        if (!ok)
            error(QStringLiteral("the system command \"%1\" breaks its syntax").arg(Command));
    }

    // Splits the command into module, format and name, then reads the image data that follows it.
    // "IAAFLogo" gives module 'A', the ASCII mark 'A', format 'F' and the name "Logo"; "IABPic"
    // has no mark and gives module 'A', format 'B' and the name "Pic".
    void image(const QByteArray& Command) {
        TDplImage image;
        if (Command.size() < 4 || !isUpper(Command[1])) {
            error(QStringLiteral("an image command without module: \"%1\"").arg(Command));
            return;
        }
        image.Module = Command[1];
        qsizetype at = 2;
        bool ascii = false;
        // An 'A' counts as the data type only when a format letter follows. 'A' is no format
        // letter itself, so the two readings cannot be confused.
        if (Command[2] == 'A' && Command.size() > 3 && isFormatDesignator(Command[3])) {
            ascii = true;
            at = 3;
        }
        image.Format = Command[at];
        image.Name = Command.mid(at + 1);
        if (!isFormatDesignator(image.Format) || image.Name.isEmpty() || image.Name.size() > 16)
            error(QStringLiteral("the image command \"%1\" breaks its syntax").arg(Command));
        if (image.Format == 'F') {
            if (!ascii)
                error(QStringLiteral("a Datamax image without the ASCII data type"));
            hexImage(image);
        } else if (image.Format == 'B' || image.Format == 'b') {
            eightBit(image);
            // Six bytes are needed before the size can be read: the two letters and the four-byte
            // file size after them.
            if (p + 6 > b.size() || b.mid(p, 2) != "BM") {
                error(QStringLiteral("no BMP file after \"%1\"").arg(Command));
                return;
            }
            // The file is cut by the size in its own header, as its bytes may include CR and so
            // cannot be read as records.
            const uint32_t size = le(b, p + 2, 4);
            image.File = b.mid(p, size);
            p += size;
        } else if (image.Format == 'P' || image.Format == 'p') {
            eightBit(image);
            pcx(image);
        } else {
            error(QStringLiteral("an image format the tests do not expect"));
            return;
        }
        out.Images.push_back(image);
    }

    void eightBit(const TDplImage& Image) {
        // Only reports the error; the file is read all the same, so that its bytes are not taken
        // for commands.
        if (!binary)
            error(QStringLiteral("the 8-bit image \"%1\" comes while the immediate commands are "
                                 "on")
                      .arg(Image.Name));
    }

    void hexImage(TDplImage& Image) {
        // Reads up to the "FFFF" record. Broken records are reported and skipped rather than
        // ending the loop, since the rest of the image would otherwise reach Run as stray lines.
        for (;;) {
            const auto r = record();
            if (!r)
                return;
            if (*r == "FFFF")
                return;
            // A repeat record adds copies of the row before it: after one row, "0000FF02" appends
            // two more and leaves three. It needs an earlier row to copy.
            if (r->startsWith("0000FF") && r->size() == 8) {
                const int count = hexByte(*r, 6);
                if (Image.HexRows.empty() || count < 0) {
                    error(QStringLiteral("a repeat record without a row"));
                    continue;
                }
                for (int i = 0; i < count; ++i)
                    Image.HexRows.push_back(Image.HexRows.back());
                continue;
            }
            const int count = hexByte(*r, 2);
            // The byte count must match the record's length exactly. "80020F01" announces 2 bytes
            // and has 4 + 2 * 2 = 8 characters, giving the row 0F 01.
            if (!r->startsWith("80") || count < 0 || r->size() != 4 + 2 * count) {
                error(QStringLiteral("a broken dot-row record \"%1\"").arg(*r));
                continue;
            }
            QByteArray row;
            for (int i = 0; i < count; ++i) {
                const int v = hexByte(*r, 4 + 2 * i);
                if (v < 0)
                    error(QStringLiteral("a dot row with a non-hex digit"));
                // A bad digit still adds a byte, so the row keeps the length its count announced.
                row += static_cast<char>(v);
            }
            Image.HexRows.push_back(row);
        }
    }

    // A PCX file is as long as its coded rows: the header tells how many bytes they hold.
    void pcx(TDplImage& Image) {
        // The check for 128 bytes covers every header field read below. Byte 2 must be 1, which
        // marks run-length coding, the only form the loop can measure.
        if (p + 128 > b.size() || static_cast<uint8_t>(b[p]) != 10 || b[p + 2] != 1) {
            error(QStringLiteral("no PCX file for \"%1\"").arg(Image.Name));
            return;
        }
        // First and last row are both counted: rows 0 to 9 make 10 lines. With one plane and 4
        // bytes per line, need is then 4 * 1 * 10 = 40.
        const int lines =
            static_cast<int>(le(b, p + 10, 2)) - static_cast<int>(le(b, p + 6, 2)) + 1;
        const int planes = static_cast<uint8_t>(b[p + 65]);
        const int need = static_cast<int>(le(b, p + 66, 2)) * planes * lines;
        qsizetype q = p + 128;
        int decoded = 0;
        while (decoded < need && q < b.size()) {
            const auto v = static_cast<uint8_t>(b[q++]);
            // A byte with both top bits set is a run: its low six bits are the length and the next
            // byte is the value. 0xC5 adds 5 to decoded and takes two bytes of the file; any other
            // byte stands for itself.
            if ((v & 0xC0) == 0xC0) {
                decoded += v & 0x3F;
                ++q;
            } else {
                ++decoded;
            }
        }
        // Too few bytes mean the stream ended inside the file; too many mean the last run went
        // past the final row.
        if (decoded != need)
            error(QStringLiteral("the PCX file \"%1\" ends early or its runs overrun")
                      .arg(Image.Name));
        Image.File = b.mid(p, q - p);
        p = q;
    }

    // Reads the body after "L" up to a record that is exactly "E". Only then is the label added to
    // Labels; one that is cut off leaves an error and no label.
    void label() {
        TDplLabel label;
        bool mirror = false;
        while (p < b.size()) {
            // Checked before record(), so a lead character at the start of a record is handled as
            // an immediate command, and the text after its letter is read as the next record.
            if (b[p] == soh) {
                error(QStringLiteral("an immediate command inside a label format"));
                immediate();
                continue;
            }
            const auto r = record();
            if (!r)
                break;
            if (r->isEmpty()) {
                error(QStringLiteral("an empty record inside a label format"));
                continue;
            }
            if (*r == "E") {
                out.Labels.push_back(label);
                return;
            }
            const char c = (*r)[0];
            if (c >= '1' && c <= '4') {
                TDplRecord record;
                if (formatRecord(*r, record)) {
                    record.Mirrored = mirror;
                    label.Records.push_back(record);
                }
                // The mirror state lasts for one format record and is dropped even when that
                // record could not be read, so it does not slip on to a later one.
                mirror = false;
                continue;
            }
            if (c == 'M' && r->size() == 1) {
                mirror = true;
                continue;
            }
            if (c == '+' || c == '-') {
                // The record is a sign, one character that is not checked, and then digits. It
                // belongs to the format record before it, so there must be one.
                if (label.Records.empty() || r->size() < 3 || !allDigits(r->mid(2)))
                    error(QStringLiteral("a broken increment record \"%1\"").arg(*r));
                else
                    label.Records.back().Increment = *r;
                continue;
            }
            if (!formattingCommand(*r))
                error(QStringLiteral("a record the label format does not know: \"%1\"").arg(*r));
            // Unknown commands are listed too, after their error, so Commands shows everything the
            // label held besides format records and well-formed or broken increments, mirror marks
            // and the closing "E".
            label.Commands << *r;
            if (c == 'Q')
                label.Quantity = r->mid(1).toInt();
        }
        error(QStringLiteral("a label format without E"));
    }

    // Checks the form of a command by its first letter, not whether its value makes sense. R must
    // not be empty; label() has already dropped empty records.
    static bool formattingCommand(const QByteArray& R) {
        const QByteArray rest = R.mid(1);
        switch (R[0]) {
        case 'A':
            return rest.size() == 1 && isDigit(rest[0]);
        case 'D':
            return rest.size() == 2 && allDigits(rest);
        case 'H':
            return (rest.size() == 1 || rest.size() == 2) && allDigits(rest);
        case 'z':
        case 'W':
            return rest.isEmpty();
        case 'y':
            return rest.size() == 3 && rest[0] == 'S' && isUpper(rest[1]) &&
                   (isUpper(rest[2]) || isDigit(rest[2]));
        case 'S':
        case 'P':
        case 'p':
            return rest.size() == 1 && isUpper(rest[0]);
        case ':':
        case 'Q':
            return rest.size() == 4 && allDigits(rest);
        case '^':
            return rest.size() == 2 && allDigits(rest);
        default:
            return false;
        }
    }

    // Fields sit at fixed places. "1A3104003000260123456" gives rotation 1, ID 'A', multipliers
    // '3' and '1', size 040, row 0300, column 0260 and the data "123456". Returning false drops
    // the record; for many faults it reports an error and still returns true, so the record stays
    // available to the caller.
    bool formatRecord(const QByteArray& R, TDplRecord& Record) {
        // The digits are checked before the conversion because toInt accepts a sign: a row of
        // "-005" would otherwise pass as -5.
        if (R.size() < 15 || !allDigits(R.mid(4, 11))) {
            error(QStringLiteral("a format record with a broken header: \"%1\"").arg(R));
            return false;
        }
        Record.Rotation = R[0] - '0';
        Record.Id = R[1];
        Record.Size = R.mid(4, 3).toInt();
        Record.Row = R.mid(7, 4).toInt();
        Record.Column = R.mid(11, 4).toInt();
        Record.Data = R.mid(15);
        const char id = Record.Id;
        if (isDigit(id)) {
            Record.Kind = TDplRecord::Text;
            Record.Multiplier1 = multiplierValue(R[2]);
            Record.Multiplier2 = multiplierValue(R[3]);
            if (Record.Multiplier1 < 0 || Record.Multiplier2 < 0 || Record.Size != 0)
                error(QStringLiteral("a text record with broken multipliers: \"%1\"").arg(R));
            return true;
        }
        // 'X' and 'Y' must be sorted out before the letter test below, which would take them for
        // bar codes.
        if (id == 'X')
            return graphic(R, Record);
        if (id == 'Y') {
            Record.Kind = TDplRecord::Image;
            if (R.mid(2, 2) != "11" || Record.Size != 0 || Record.Data.isEmpty())
                error(QStringLiteral("a broken image record \"%1\"").arg(R));
            else if (out.image(Record.Data) == nullptr)
                error(QStringLiteral("an image record of an image never stored: \"%1\"").arg(R));
            return true;
        }
        if (isUpper(id) || (id >= 'a' && id <= 'z')) {
            Record.Kind = TDplRecord::BarCode;
            Record.Readable = isUpper(id);
            // '0' leaves a width to the printer's default.
            Record.Multiplier1 = R[2] == '0' ? 0 : multiplierValue(R[2]);
            Record.Multiplier2 = R[3] == '0' ? 0 : multiplierValue(R[3]);
            if (Record.Multiplier1 < 0 || Record.Multiplier2 < 0)
                error(QStringLiteral("a bar code record with broken bar widths: \"%1\"").arg(R));
            if (id == 'E' || id == 'e') {
                const auto decoded = decodeCode128(Record.Data);
                if (!decoded)
                    error(QStringLiteral("Code 128 data the printer would not take: \"%1\"")
                              .arg(Record.Data));
                else
                    Record.Decoded = *decoded;
            }
            return true;
        }
        error(QStringLiteral("a format record of no known kind: \"%1\"").arg(R));
        return false;
    }

    // Reads the shape letter at position 15 and the digits behind it. Each case that finds a fault
    // breaks out to the common error at the end; Kind may be set by then, but the caller drops the
    // record.
    bool graphic(const QByteArray& R, TDplRecord& Record) {
        if (Record.Rotation != 1 || R.mid(2, 2) != "11" || R.size() < 16) {
            error(QStringLiteral("a broken graphic record \"%1\"").arg(R));
            return false;
        }
        const QByteArray tail = R.mid(16);
        switch (R[15]) {
        case 'l':
            Record.Kind = TDplRecord::Line;
            if (tail.size() != 8 || !allDigits(tail) || Record.Size != 0)
                break;
            // "00500005" gives a width of 50 and a height of 5.
            Record.Width = tail.mid(0, 4).toInt();
            Record.Height = tail.mid(4, 4).toInt();
            return true;
        case 'b':
            Record.Kind = TDplRecord::Box;
            if (tail.size() != 16 || !allDigits(tail) || Record.Size != 0)
                break;
            Record.Width = tail.mid(0, 4).toInt();
            Record.Height = tail.mid(4, 4).toInt();
            Record.EdgeTopBottom = tail.mid(8, 4).toInt();
            Record.EdgeSides = tail.mid(12, 4).toInt();
            return true;
        case 'C':
            Record.Kind = TDplRecord::Circle;
            // Fill pattern, the fixed 001 and 0001, the radius.
            if (tail.size() != 11 || !tail.startsWith("0010001") || !allDigits(tail) ||
                Record.Size > 11)
                break;
            Record.Width = tail.mid(7, 4).toInt();
            return true;
        default:
            break;
        }
        error(QStringLiteral("a broken graphic record \"%1\"").arg(R));
        return false;
    }

    const QByteArray& b;
    char soh;
    char stx;
    // The next unread byte; it only moves forward.
    qsizetype p = 0;
    bool binary = false;
    TDplStream out;
};

// A control character of set A as the printer takes it: '`' NUL, 'a' to 'z' 1 to 26, '{' ESC,
// '|' FS, '}' GS, '~' RS, DEL US.
int setAControl(char C) {
    if (C >= '`' && C <= '~')
        return C - '`';
    if (C == '\x7F')
        return 31;
    return -1;
}

// Pads to two digits, so 5 becomes "^05". The fixed width keeps a digit that follows in the data
// apart from the code, and withoutSetHints relies on it when it copies two characters after the
// caret.
QByteArray control(int Value) {
    return "^" + QByteArray::number(Value).rightJustified(2, '0');
}

} // namespace

// The first image of that name wins if there are several. The pointer leads into Images and
// becomes invalid when that vector grows or the stream is destroyed.
const TDplImage* TDplStream::image(const QByteArray& Name) const {
    for (const TDplImage& image : Images)
        if (image.Name == Name)
            return &image;
    return nullptr;
}

// A fresh reader for every call, so no state such as the 8-bit mode carries over from one stream
// to the next.
TDplStream readDpl(const QByteArray& Bytes, char Soh, char Stx) {
    return TReader(Bytes, Soh, Stx).Run();
}

// Follows the code set through the data: set is the lasting choice, shifted borrows the other of A
// and B for one character. "C1234&G&E567" starts in C, takes the pairs 12 and 34, writes "^F1",
// changes to B and takes 567 singly, giving "1234^F1567".
std::optional<QByteArray> decodeCode128(const QByteArray& Data) {
    QByteArray out;
    qsizetype i = 0;
    char set = 'B';
    // A leading 'A', 'B' or 'C' is always taken as the start letter and never as data. Without one
    // the data begins in set B and nothing is skipped.
    if (!Data.isEmpty() && (Data[0] == 'A' || Data[0] == 'B' || Data[0] == 'C')) {
        set = Data[0];
        i = 1;
    }
    bool shifted = false;
    while (i < Data.size()) {
        const char c = Data[i];
        const char current = shifted ? (set == 'A' ? 'B' : 'A') : set;
        // Set C has its own branch because it takes digits in pairs and allows only three '&'
        // codes, so "C12&A" is refused.
        if (set == 'C' && !shifted) {
            if (c == '&') {
                if (i + 1 >= Data.size())
                    return std::nullopt;
                const char x = Data[i + 1];
                i += 2;
                if (x == 'G')
                    out += "^F1";
                else if (x == 'E')
                    set = 'B';
                else if (x == 'F')
                    set = 'A';
                else
                    return std::nullopt;
            } else if (i + 1 < Data.size() && isDigit(c) && isDigit(Data[i + 1])) {
                out += Data.mid(i, 2);
                i += 2;
            } else if (i + 1 == Data.size() && isDigit(c)) {
                // An odd digit at the end: the printer changes to set B for it.
                out += c;
                ++i;
            } else {
                return std::nullopt;
            }
            continue;
        }
        if (c == '&') {
            if (i + 1 >= Data.size())
                return std::nullopt;
            const char x = Data[i + 1];
            i += 2;
            // The meaning of 'E' and 'F' depends on the set in force: each changes to the other
            // set, or stands for FNC4 when its own set is already current. "Bab&E" therefore gives
            // "ab^F4".
            switch (x) {
            case 'A':
                out += "^F3";
                break;
            case 'B':
                out += "^F2";
                break;
            case 'C':
                shifted = true;
                // Skips the reset below the switch, so that the shift is still in force for the
                // next character.
                continue;
            case 'D':
                set = 'C';
                break;
            case 'E':
                if (current == 'A')
                    set = 'B';
                else
                    out += "^F4";
                break;
            case 'F':
                if (current == 'A')
                    out += "^F4";
                else
                    set = 'A';
                break;
            case 'G':
                out += "^F1";
                break;
            case '&':
                out += '&';
                break;
            default:
                return std::nullopt;
            }
            shifted = false;
            continue;
        }
        if (current == 'A') {
            // The codes for control characters start at '`', just above '_', the last printable
            // character of set A, so the two ranges do not overlap.
            const int value = setAControl(c);
            if (value >= 0)
                out += control(value);
            else if (c >= ' ' && c <= '_')
                out += c == '^' ? QByteArray("^^") : QByteArray(1, c);
            else
                return std::nullopt;
        } else {
            if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) > 0x7F)
                return std::nullopt;
            // A caret opens a code in the host notation, so one that is plain data is doubled.
            out += c == '^' ? QByteArray("^^") : QByteArray(1, c);
        }
        shifted = false;
        ++i;
    }
    return out;
}

// Copies the codes that stand for a character and drops the hints: "^Bab^f1" becomes "ab^F1". A
// single caret at the very end is kept as it is.
QByteArray withoutSetHints(const QByteArray& Data) {
    QByteArray out;
    for (qsizetype i = 0; i < Data.size();) {
        if (Data[i] != '^' || i + 1 == Data.size()) {
            out += Data[i++];
            continue;
        }
        const char next = Data[i + 1];
        // Digits and function codes are three characters long, so all three must be present. The
        // lower-case 'f' is raised to match what decodeCode128 writes.
        if ((isDigit(next) || next == 'F' || next == 'f') && i + 3 <= Data.size()) {
            out += '^';
            out += next == 'f' ? 'F' : next;
            out += Data[i + 2];
            i += 3;
        } else {
            // "^^" is a caret; hints and carets that name nothing carry no character.
            if (next == '^')
                out += "^^";
            i += 2;
        }
    }
    return out;
}

} // namespace vantu::datamax::testing
