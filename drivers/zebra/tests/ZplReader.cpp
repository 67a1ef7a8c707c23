/*
 * Reads a ZPL command stream into the labels it would print. The constructor does all the work:
 * run() cuts the stream into prefix, name and parameters, command() applies each to the open field
 * or the format's state, endField() closes a field, and endFormat() makes of the collected fields
 * a stored format, a stored image or a label. Prefixes, defaults, barcode settings, stored items
 * and the kept bitmap outlive a format, so the order of formats matters. Problems are gathered in
 * Errors and reading goes on.
 */
#include "ZplReader.h"

namespace vantu::zebra::testing {

namespace {

int hexValue(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

// Field data under ^FH: the indicator and two hexadecimal digits stand for that byte.
QByteArray unhex(const QByteArray& Data, char Indicator) {
    // With the indicator '_', "_41" becomes 4 * 16 + 1 = 65, the letter 'A'. An indicator without
    // two hexadecimal digits behind it stays in the data as it is.
    QByteArray out;
    for (qsizetype i = 0; i < Data.size(); ++i) {
        if (Data[i] == Indicator && i + 2 < Data.size() + 0 && hexValue(Data[i + 1]) >= 0 &&
            hexValue(Data[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(Data[i + 1]) * 16 + hexValue(Data[i + 2]));
            i += 2;
        } else {
            out += Data[i];
        }
    }
    return out;
}

QByteArray stripLineEnds(QByteArray Text) {
    Text.replace("\r", "");
    Text.replace("\n", "");
    return Text;
}

// Empty or non-numeric text gives the default, which is how omitted parameters get their values.
int toInt(const QByteArray& Text, int Default = 0) {
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? value : Default;
}

} // namespace

const TZplField* TZplLabel::field(int FieldNumber) const {
    // The last field with the number wins, so a label's own field goes before a kept or recalled
    // one, which endFormat() puts earlier in the list. The pointer goes into Fields and holds only
    // while that list is unchanged.
    const TZplField* found = nullptr;
    for (const TZplField& f : Fields)
        if (f.FieldNumber == FieldNumber)
            found = &f;
    return found;
}

const TZplField* TZplLabel::fieldAt(int X, int Y) const {
    // Here the first match wins, and a field that had no ^FO is passed over whatever its
    // coordinates hold.
    for (const TZplField& f : Fields)
        if (f.HasOrigin && f.X == X && f.Y == Y)
            return &f;
    return nullptr;
}

// Turns ^BC field data with its '>' codes into the text a scanner would give: ">;0012" selects
// subset C, then takes the pairs "00" and "12" and returns "0012". Error may be null; it receives
// only the first problem, and decoding goes on after it.
QByteArray decodeCode128(const QByteArray& Data, QString* Error) {
    // The subset in use: 'A', 'B' or 'C'; without a start code the data starts in B.
    char subset = 'B';
    bool shifted = false;
    QByteArray out;
    auto fail = [&](const QString& Text) {
        if (Error && Error->isEmpty())
            *Error = Text;
    };
    auto character = [&](char Value, char Set) {
        // A symbol character of value V in set A (V < 64: V + 32; else V - 64) or set B (V + 32).
        const int v = static_cast<uint8_t>(Value);
        if (Set == 'A')
            out += static_cast<char>(v < 64 ? v + 32 : v - 64);
        else
            out += static_cast<char>(v + 32);
    };
    qsizetype i = 0;
    bool first = true;
    while (i < Data.size()) {
        const char c = Data[i];
        // A shift swaps the set for one character, while subset itself stays as it was.
        const char set = shifted ? (subset == 'A' ? 'B' : 'A') : subset;
        if (c == '>' && i + 1 < Data.size()) {
            const char code = Data[i + 1];
            i += 2;
            // Start codes belong at the very beginning. A later one is reported, yet still
            // switches the subset, so the rest is read as the data asks.
            const bool atStart = first;
            first = false;
            switch (code) {
            case '9':
                if (!atStart)
                    fail(QStringLiteral(">9 inside the data"));
                subset = 'A';
                continue;
            case ':':
                if (!atStart)
                    fail(QStringLiteral(">: inside the data"));
                subset = 'B';
                continue;
            case ';':
                if (!atStart)
                    fail(QStringLiteral(">; inside the data"));
                subset = 'C';
                continue;
            case '<':
                // 62 + 32 = 94 is '^', which cannot stand in the data itself while it is a prefix,
                // because run() would start a new command there. Likewise 30 below gives 62, the
                // '>' that otherwise opens a code. Both values lie under 64, so sets A and B agree
                // on them.
                character(62, set);
                break;
            case '0':
                character(30, set);
                break;
            case '=':
                character(94, set);
                break;
            case '1':
                character(95, set);
                break;
            case '2': // FNC 3
            case '3': // FNC 2
                break;
            case '4':
                shifted = true;
                // Going on directly skips the reset of shifted below, which would cancel the shift
                // before its character is read.
                continue;
            case '5':
                subset = 'C';
                break;
            case '6':
                // The same code means two things: in set B it is a function character without
                // text, elsewhere it changes to subset B. Code 7 does the same for set A.
                if (set == 'B')
                    break; // FNC 4
                subset = 'B';
                break;
            case '7':
                if (set == 'A')
                    break; // FNC 4
                subset = 'A';
                break;
            case '8':
                // FNC 1 appears in the text as the group separator, also when it stands at the
                // start.
                out += '\x1D';
                break;
            default:
                fail(QStringLiteral("unknown invocation code >%1").arg(QChar::fromLatin1(code)));
                break;
            }
            shifted = false;
            continue;
        }
        first = false;
        if (subset == 'C' && !shifted) {
            // Subset C takes digits two at a time. Of "123" the pair "12" is read, then the lone
            // '3' is reported and skipped, so the loop still moves on.
            if (i + 1 < Data.size() && c >= '0' && c <= '9' && Data[i + 1] >= '0' &&
                Data[i + 1] <= '9') {
                out += Data.mid(i, 2);
                i += 2;
            } else {
                fail(QStringLiteral("no digit pair in subset C"));
                ++i;
            }
            continue;
        }
        // Set B takes the byte as it stands. Set A takes only 32 to 95, so a small letter is
        // reported and left out.
        if (set == 'B' || (c >= 32 && c < 96))
            out += c;
        else
            fail(QStringLiteral("character not in subset A"));
        shifted = false;
        ++i;
    }
    return out;
}

TZplReader::TZplReader(const QByteArray& Stream) {
    run(Stream);
}

QByteArrayList TZplReader::commandNames() const {
    QByteArrayList names;
    // The prefix is the character found in the stream, so after a ^CC the names begin with the new
    // one.
    for (const TZplCommand& c : Commands)
        names << QByteArray(1, c.Prefix) + c.Name;
    return names;
}

void TZplReader::run(const QByteArray& Stream) {
    qsizetype pos = 0;
    const qsizetype n = Stream.size();
    // The prefixes are looked up at each call, so a change by ^CC or ~CT counts from the very next
    // character.
    auto isPrefix = [this](char C) { return C == m_format || C == m_control; };
    while (pos < n) {
        const char c = Stream[pos];
        if (!isPrefix(c)) {
            if (c != '\r' && c != '\n' && c != ' ')
                Errors << QStringLiteral("text outside a command at %1").arg(pos);
            ++pos;
            continue;
        }
        const char prefix = c;
        ++pos;
        if (pos >= n)
            break;
        QByteArray name;
        const char first = Stream[pos];
        // The font of ^A follows without a separator, so only one letter is the name: "^A0N,30"
        // gives the name "A" and the parameters "0N,30".
        if (prefix == m_format && first == 'A') {
            name = "A";
            pos += 1;
        } else {
            name = Stream.mid(pos, 2).toUpper();
            pos += 2;
        }
        if (prefix == m_control && name == "DG") {
            // Name, total bytes and bytes per row, then the rows.
            QByteArrayList header;
            // The header ends at the third delimiter, which leaves pos on the first character of
            // the rows. Fewer than three parts are found only when the stream ends early.
            qsizetype start = pos;
            while (pos < n && header.size() < 3) {
                if (Stream[pos] == m_delimiter) {
                    header << stripLineEnds(Stream.mid(start, pos - start));
                    start = pos + 1;
                }
                ++pos;
            }
            Commands.append({prefix, name, header.join(',')});
            // pos is passed by reference and comes back behind the rows. The size in the header
            // decides where they end, not the next prefix.
            readGraphic(Stream, pos, header);
            continue;
        }
        if (name == "CC" || name == "CT" || name == "CD") {
            // One character, which may be the new prefix itself.
            const QByteArray character = Stream.mid(pos, 1);
            pos += 1;
            Commands.append({prefix, name, character});
            command(prefix, name, character);
            continue;
        }
        const qsizetype start = pos;
        // Parameters run up to the next prefix of either kind, so field data can hold one only in
        // escaped form, such as under ^FH. Trailing spaces are kept, as they may be data.
        while (pos < n && !isPrefix(Stream[pos]))
            ++pos;
        QByteArray parameters = Stream.mid(start, pos - start);
        // Line ends between commands are not part of them.
        while (parameters.endsWith('\n') || parameters.endsWith('\r'))
            parameters.chop(1);
        Commands.append({prefix, name, parameters});
        command(prefix, name, parameters);
    }
    // The fields of such a format never reach Labels, since only ^XZ hands them on.
    if (m_inFormat)
        Errors << QStringLiteral("a format without ^XZ");
}

// Unpacks the rows of a ~DG into plain hexadecimal digits, row by row, until the announced total
// is reached. Pos moves along with the reading. A graphic whose digits do not match its size is
// reported but still stored, cut to the total.
void TZplReader::readGraphic(const QByteArray& Stream, qsizetype& Pos,
                             const QByteArrayList& Header) {
    TZplGraphic graphic;
    if (Header.size() < 3) {
        Errors << QStringLiteral("~DG without its sizes");
        return;
    }
    graphic.TotalBytes = toInt(Header[1]);
    graphic.RowBytes = toInt(Header[2]);
    const int rowDigits = graphic.RowBytes * 2;
    // The cast comes before the doubling, so a large total does not overflow int.
    const qsizetype totalDigits = static_cast<qsizetype>(graphic.TotalBytes) * 2;
    QByteArray digits;
    QByteArray row;
    QByteArray previous;
    int count = 0;
    // Fills the row to its full width and remembers it for a later ':'. With 2 bytes per row, "F,"
    // becomes "F000" and a ':' after it gives "F000" again.
    auto endRow = [&](char Fill) {
        while (row.size() < rowDigits)
            row += Fill;
        digits += row;
        previous = row;
        row.clear();
    };
    while (Pos < Stream.size() && digits.size() < totalDigits) {
        const char c = Stream[Pos++];
        if (c == '\r' || c == '\n')
            continue;
        if (c >= 'G' && c <= 'Y') {
            // Repeat counts add up until a digit uses them: 'h' is 40 and 'I' is 3, so "hIF"
            // stands for 43 digits F.
            count += c - 'G' + 1;
            graphic.Compressed = true;
        } else if (c >= 'g' && c <= 'z') {
            count += (c - 'g' + 1) * 20;
            graphic.Compressed = true;
        } else if (c == ',') {
            // At the start of a row this adds a whole row of zeros. A row filled by its digits has
            // already ended itself, so a ',' behind it counts as the next row.
            endRow('0');
            graphic.Compressed = true;
        } else if (c == '!') {
            endRow('F');
            graphic.Compressed = true;
        } else if (c == ':') {
            row = previous;
            endRow('0');
            graphic.Compressed = true;
        } else if (hexValue(c) >= 0) {
            const int times = count > 0 ? count : 1;
            count = 0;
            for (int i = 0; i < times; ++i) {
                row += static_cast<char>(c >= 'a' ? c - 32 : c);
                // The test is inside the loop because a repeat may run over the end of a row into
                // the next.
                if (row.size() == rowDigits)
                    endRow('0');
            }
        } else {
            Errors << QStringLiteral("unexpected '%1' in ~DG data").arg(QChar::fromLatin1(c));
            break;
        }
    }
    if (digits.size() != totalDigits)
        Errors << QStringLiteral("~DG %1: %2 digits for %3")
                      .arg(QString::fromLatin1(Header[0]))
                      .arg(digits.size())
                      .arg(totalDigits);
    graphic.Bytes = QByteArray::fromHex(digits.left(totalDigits));
    // The name as the printer files it: without device and extension.
    QByteArray name = Header[0];
    // "R:LOGO.GRF" is filed as "LOGO". A later download of the same name replaces the earlier one.
    if (name.contains(':'))
        name = name.mid(name.indexOf(':') + 1);
    if (name.contains('.'))
        name = name.left(name.indexOf('.'));
    Graphics.insert(name, graphic);
}

// Field commands gather in one open field until ^FS, a new ^FO or ^XZ closes it, so ^FO, ^A, ^FN
// and ^FD may come in varying order. Commands not named here are ignored, though run() has already
// listed them in Commands.
void TZplReader::command(char Prefix, const QByteArray& Name, const QByteArray& Parameters) {
    const QByteArrayList p = Parameters.split(m_delimiter);
    // A missing parameter reads as empty, so callers need no check of the count.
    auto param = [&p](int i) { return i < p.size() ? p[i] : QByteArray(); };
    auto openField = [this] {
        // An already open field is left alone; a new one starts with the defaults in force at that
        // moment.
        if (!m_fieldOpen) {
            m_field = TZplField{};
            m_field.Font = m_defaultFont;
            m_field.Orientation = m_defaultOrientation;
            m_fieldOpen = true;
        }
    };
    // These come before the test for the control prefix because they work under both prefixes, as
    // ^CC and ~CC.
    if (Name == "CC" || Name == "CT" || Name == "CD") {
        if (Parameters.isEmpty()) {
            Errors << QStringLiteral("%1 without a character").arg(QString::fromLatin1(Name));
            return;
        }
        (Name == "CC" ? m_format : Name == "CT" ? m_control : m_delimiter) = Parameters[0];
        return;
    }
    if (Prefix == m_control)
        return; // ~JS and the other immediate commands change no field
    if (Name == "XA") {
        // Only what belongs to a single format is reset. Fonts, ^BY, ^MC, the prefixes and
        // everything stored carry over from earlier formats.
        m_inFormat = true;
        m_fields.clear();
        m_fieldOpen = false;
        m_storeAs.clear();
        m_recall.clear();
        m_imageAs.clear();
        m_imagePrints = true;
        m_recalledImage.clear();
        m_quantity = 1;
        m_hasQuantity = false;
        m_nextHex = false;
    } else if (Name == "XZ") {
        // A last field without ^FS must be closed first, or endFormat() would not see it.
        if (m_fieldOpen)
            endField();
        endFormat();
        m_inFormat = false;
    } else if (Name == "FO") {
        // A second ^FO ends the field before it, but a field opened by, say, ^A and still without
        // an origin takes this one as its own.
        if (m_fieldOpen && m_field.HasOrigin)
            endField();
        openField();
        m_field.HasOrigin = true;
        m_field.X = toInt(param(0));
        m_field.Y = toInt(param(1));
    } else if (Name == "A" || Name == "GS") {
        openField();
        QByteArray head = param(0);
        if (Name == "A") {
            // Font and orientation share the first parameter: "0N" gives the font '0' and leaves
            // "N" for the orientation. ^GS has the orientation alone there.
            m_field.Font = head.isEmpty() ? m_defaultFont : head[0];
            head = head.mid(1);
        } else {
            m_field.Font = 'I';
        }
        m_field.Orientation = head.isEmpty() ? m_defaultOrientation : head[0];
        m_field.FontHeight = toInt(param(1));
        m_field.FontWidth = toInt(param(2));
    } else if (Name == "BY") {
        // ^BY is handled before the general test for 'B' below, which would take it for a barcode.
        // An omitted width falls back to 2, an omitted ratio keeps its last value.
        m_moduleWidth = toInt(param(0), 2);
        if (!param(1).isEmpty())
            m_ratio = param(1);
    } else if (Name.startsWith('B')) {
        openField();
        m_field.Barcode = Name;
        m_field.BarcodeParameters = p;
        m_field.Orientation = param(0).isEmpty() ? m_defaultOrientation : param(0)[0];
        // Width and ratio are copied now, so a ^BY later in the stream does not alter this
        // barcode.
        m_field.ModuleWidth = m_moduleWidth;
        m_field.Ratio = m_ratio;
    } else if (Name == "FN") {
        openField();
        m_field.FieldNumber = toInt(param(0), -1);
    } else if (Name == "FH") {
        // The escape holds for the next field data only; ^FD, ^FV and ^SN clear it after use.
        m_nextHex = true;
        m_hexIndicator = Parameters.isEmpty() ? '_' : Parameters[0];
    } else if (Name == "FD" || Name == "FV" || Name == "SN") {
        openField();
        // Data is taken whole rather than from the split list, as its text may contain the
        // delimiter.
        QByteArray data = Parameters;
        if (Name == "SN") {
            // "^SN001,1,Y" gives the data "001" and the increment "1".
            const qsizetype comma = data.indexOf(m_delimiter);
            m_field.Serial = true;
            m_field.SerialIncrement =
                comma < 0 ? QByteArray() : data.mid(comma + 1).split(m_delimiter)[0];
            data = comma < 0 ? data : data.left(comma);
        }
        m_field.Hex = m_nextHex;
        m_field.Data = m_nextHex ? unhex(data, m_hexIndicator) : data;
        m_field.HasData = true;
        m_field.FieldValue = Name == "FV";
        m_nextHex = false;
    } else if (Name == "FR") {
        openField();
        m_field.Reverse = true;
    } else if (Name == "GB") {
        openField();
        m_field.Box = true;
        m_field.BoxWidth = toInt(param(0));
        m_field.BoxHeight = toInt(param(1));
        m_field.BoxThickness = toInt(param(2), 1);
    } else if (Name == "XG") {
        openField();
        m_field.Graphic = param(0);
    } else if (Name == "FS") {
        if (m_fieldOpen)
            endField();
    } else if (Name == "DF") {
        m_storeAs = Parameters;
    } else if (Name == "XF") {
        // The name must equal that of the ^DF to the letter, device and extension included, and
        // the format must already be stored at this point.
        m_recall = Parameters;
        if (!StoredFormats.contains(m_recall))
            Errors
                << QStringLiteral("^XF of an unknown format %1").arg(QString::fromLatin1(m_recall));
    } else if (Name == "IS") {
        m_imageAs = param(0);
        // The format prints as well as being stored unless the second parameter is exactly "N".
        m_imagePrints = param(1) != "N";
    } else if (Name == "IL") {
        if (!StoredImages.contains(Parameters))
            Errors << QStringLiteral("^IL of an unknown image %1")
                          .arg(QString::fromLatin1(Parameters));
        // An unknown image gives an empty list, so the label goes on without it.
        m_recalledImage = StoredImages.value(Parameters);
    } else if (Name == "PQ") {
        m_quantity = toInt(param(0), 1);
        m_hasQuantity = true;
    } else if (Name == "MC") {
        // The setting lasts until the next ^MC; endFormat() acts on it once a label is complete.
        m_keepBitmap = Parameters.startsWith('N');
    } else if (Name == "CF") {
        if (!Parameters.isEmpty())
            m_defaultFont = Parameters[0];
    } else if (Name == "FW") {
        if (!Parameters.isEmpty())
            m_defaultOrientation = Parameters[0];
    }
}

void TZplReader::endField() {
    m_fieldOpen = false;
    // Code 128 data is decoded so that Text holds what a scanner reads, while Data keeps the '>'
    // codes.
    if (!m_field.Barcode.isEmpty() && m_field.Barcode == "BC")
        m_field.Text = decodeCode128(m_field.Data);
    else
        m_field.Text = m_field.Data;
    m_fields.append(m_field);
}

void TZplReader::endFormat() {
    if (!m_storeAs.isEmpty()) {
        // A format under ^DF is only stored: it makes no label and leaves the kept bitmap
        // untouched.
        StoredFormats.insert(m_storeAs, m_fields);
        return;
    }
    // The order is kept bitmap, recalled image, recalled format, then the format's own fields.
    // TZplLabel::field() relies on it when it prefers the last match.
    QList<TZplField> fields = m_keptBitmap + m_recalledImage;
    QList<TZplField> own;
    QList<TZplField> data; // ^FN n ^FD: data for the recalled format's field n
    for (const TZplField& f : m_fields)
        (!m_recall.isEmpty() && !f.HasOrigin && f.FieldNumber >= 0 ? data : own).append(f);
    if (!m_recall.isEmpty()) {
        // Each stored field is copied, so the stored format stays as it was and can be recalled
        // again with other data.
        for (TZplField stored : StoredFormats.value(m_recall)) {
            if (stored.FieldNumber >= 0) {
                for (const TZplField& d : data)
                    if (d.FieldNumber == stored.FieldNumber) {
                        stored.Data = d.Data;
                        stored.Hex = d.Hex;
                        stored.HasData = true;
                        stored.FieldValue = d.FieldValue;
                        // The text is worked out anew because the barcode type is known to the
                        // stored field and not to the ^FN that brings the data: for a stored ^BC,
                        // ">;0012" becomes "0012".
                        stored.Text = stored.Barcode == "BC" ? decodeCode128(d.Data) : d.Data;
                    }
            }
            fields.append(stored);
        }
    }
    fields += own;
    if (!m_imageAs.isEmpty()) {
        StoredImages.insert(m_imageAs, fields);
        // An image that is only stored ends here, before the kept bitmap is changed.
        if (!m_imagePrints)
            return;
    }
    // A format with ^PQ counts as a label even without fields.
    if (fields.isEmpty() && !m_hasQuantity)
        return; // a format of settings alone prints nothing
    TZplLabel label;
    label.Fields = fields;
    label.Quantity = m_quantity;
    Labels.append(label);
    // The list is rebuilt only after the label took the old one in, so a ^MCY in this format
    // clears for the next label, not for this one. Fields of ^FV are left out because their data
    // changes from label to label.
    m_keptBitmap.clear();
    if (m_keepBitmap)
        for (const TZplField& f : fields)
            if (!f.FieldValue)
                m_keptBitmap.append(f);
}

} // namespace vantu::zebra::testing
