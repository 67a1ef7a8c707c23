/*
 * Reads an EPL2 byte stream once, front to back, into labels, forms, graphics and a list of
 * errors. The main loop takes either an inline graphic or one CR LF line, which the dispatcher
 * checks and acts on. Drawing commands become elements in an image buffer; printing copies that
 * buffer into labels and only then fills in variable and counter values. Between FS and FE drawing
 * lines are also kept as text, and FR replays them through the same dispatcher. A form's values
 * can thus be fed only after its recall, and must arrive before the print that uses them.
 */
#include "EplReader.h"

#include <QSet>
#include <optional>

namespace vantu::epl::testing {

namespace {

// Matched as whole strings, case included, so "1" and "1A" need entries of their own and a longer
// code is not accepted for its first letter.
const QSet<QByteArray> BarcodeCodes = {"0",   "1",   "1A",  "1B",  "1C",  "1E",  "2",   "2C",
                                       "2D",  "2G",  "2M",  "2U",  "3",   "3C",  "9",   "E30",
                                       "E32", "E35", "E80", "E82", "E85", "K",   "L",   "M",
                                       "P",   "UA0", "UA2", "UA5", "UE0", "UE2", "UE5", "J"};

class TReader {
public:
    explicit TReader(const QByteArray& Stream) : m_in(Stream) {}

    // GX has to be tested before a line is cut: its picture bytes follow the parameters directly
    // and may themselves hold CR LF, which nextLine would take as the end of the command.
    TEplStream run() {
        while (m_pos < m_in.size()) {
            if (m_in.mid(m_pos, 2) == "GX") {
                inlineGraphic();
                continue;
            }
            const std::optional<QByteArray> line = nextLine();
            if (!line)
                break;
            command(*line);
        }
        // The result is moved out of the member, so one reader serves one run.
        return std::move(m_out);
    }

private:
    void error(const QString& Text) {
        m_out.Errors << QStringLiteral("line %1: %2").arg(m_line).arg(Text);
    }

    // Leaves m_pos just behind the CR LF, which GM relies on to find its data. The line counter
    // goes up before any check, so errors on the first line say 1. A tail without CR LF is
    // reported and skipped to the end, which stops run(); a bare CR or LF is reported, but the
    // line is still handed on.
    std::optional<QByteArray> nextLine() {
        const qsizetype end = m_in.indexOf("\r\n", m_pos);
        ++m_line;
        if (end < 0) {
            error(QStringLiteral("a command without CR LF: \"%1\"")
                      .arg(QString::fromLatin1(m_in.mid(m_pos))));
            m_pos = m_in.size();
            return std::nullopt;
        }
        QByteArray line = m_in.mid(m_pos, end - m_pos);
        m_pos = end + 2;
        if (line.contains('\r') || line.contains('\n'))
            error(QStringLiteral("a bare CR or LF inside \"%1\"").arg(QString::fromLatin1(line)));
        return line;
    }

    // Comma-separated parameters; a quoted one keeps its quotes and escapes.
    QByteArrayList split(const QByteArray& Text) {
        // The last field is always appended, so an empty text gives one empty field and "1," gives
        // two. A missing closing quote is reported, yet the fields are still returned and the
        // caller's own checks follow.
        QByteArrayList out;
        QByteArray field;
        bool quoted = false;
        for (qsizetype i = 0; i < Text.size(); ++i) {
            const char c = Text[i];
            // Inside quotes a backslash and the character after it are copied as a pair, so an
            // escaped quote does not end the quoted part. For example 5,"a,\"b" splits into two
            // fields, because the second comma is still quoted.
            if (quoted && c == '\\' && i + 1 < Text.size()) {
                field += c;
                field += Text[++i];
                continue;
            }
            if (c == '"')
                quoted = !quoted;
            if (c == ',' && !quoted) {
                out << field;
                field.clear();
                continue;
            }
            field += c;
        }
        if (quoted)
            error(QStringLiteral("an unterminated quote in \"%1\"").arg(QString::fromLatin1(Text)));
        out << field;
        return out;
    }

    // Returns nothing when the outer quotes are missing, without an error of its own, so callers
    // must report that case. A lone quote is refused by the size check, since it would otherwise
    // count as both the opening and the closing one.
    std::optional<QByteArray> unquote(const QByteArray& Field) {
        if (Field.size() < 2 || !Field.startsWith('"') || !Field.endsWith('"'))
            return std::nullopt;
        QByteArray out;
        for (qsizetype i = 1; i + 1 < Field.size(); ++i) {
            char c = Field[i];
            if (c == '\\') {
                // With two or fewer characters left from here, the next one is the closing quote.
                // In the four characters "a\" the backslash is at index 2, and 2 + 2 reaches the
                // size, so the text has no real end.
                if (i + 2 >= Field.size()) {
                    error(QStringLiteral("a backslash escapes the closing quote"));
                    return std::nullopt;
                }
                c = Field[++i];
            } else if (c == '"') {
                error(QStringLiteral("an unescaped quote inside \"%1\"")
                          .arg(QString::fromLatin1(Field)));
                return std::nullopt;
            }
            out += c;
        }
        return out;
    }

    bool number(const QByteArray& Field, int64_t& Value, bool Signed = false) {
        bool ok = false;
        // The conversion also takes signed text, so "-1" and "+1" parse well and are refused by
        // the next test unless Signed is set. Text that is no number or overflows 64 bits clears
        // ok.
        Value = Field.toLongLong(&ok);
        if (!ok || Field.isEmpty() || (!Signed && (Value < 0 || Field.startsWith('+'))))
            return false;
        return true;
    }

    // The numeric parameters of a drawing command.
    bool numbers(const QByteArray& Kind, const QByteArrayList& Fields, qsizetype Count,
                 TEplElement& Element) {
        if (Fields.size() != Count) {
            error(QStringLiteral("%1 takes %2 parameters, not %3")
                      .arg(QString::fromLatin1(Kind))
                      .arg(Count)
                      .arg(Fields.size()));
            return false;
        }
        // Numbers are appended as they pass, so after a failure the element may be half filled.
        // Callers draw it only when the result is true.
        for (const QByteArray& f : Fields) {
            int64_t v = 0;
            if (!number(f, v)) {
                error(QStringLiteral("%1: \"%2\" is no unsigned number")
                          .arg(QString::fromLatin1(Kind), QString::fromLatin1(f)));
                return false;
            }
            Element.Numbers.push_back(v);
        }
        return true;
    }

    void draw(TEplElement Element) { m_buffer.push_back(std::move(Element)); }

    // GX: x, y and the length, the PCX bytes straight after, then CR LF and a zero byte.
    void inlineGraphic() {
        // Expects two numbers each followed by a comma, then the length with no separator behind
        // it. The length ends at the first byte that is no digit, which works because a PCX file
        // starts with byte 10. After the loop p is at the first picture byte.
        qsizetype p = m_pos + 2;
        std::vector<int64_t> values;
        for (int i = 0; i < 3; ++i) {
            qsizetype q = p;
            while (q < m_in.size() && m_in[q] >= '0' && m_in[q] <= '9')
                ++q;
            values.push_back(m_in.mid(p, q - p).toLongLong());
            if (q == p || (i < 2 && (q >= m_in.size() || m_in[q] != ','))) {
                error(QStringLiteral("GX parameters"));
                m_pos = m_in.size();
                return;
            }
            p = i < 2 ? q + 1 : q;
        }
        ++m_line;
        // The size test counts the three closing bytes as well. If either test fails, the end of
        // the picture is unknown and no later command can be located, so the rest of the stream is
        // given up.
        if (p + values[2] + 3 > m_in.size() ||
            m_in.mid(p + values[2], 3) != QByteArray("\r\n\0", 3)) {
            error(QStringLiteral("GX data not ended by CR LF NUL"));
            m_pos = m_in.size();
            return;
        }
        m_out.InlineGraphics << m_in.mid(p, values[2]);
        TEplElement e;
        e.Kind = "GX";
        e.Numbers = {values[0], values[1], values[2]};
        draw(std::move(e));
        m_pos = p + values[2] + 3;
    }

    // A text or bar code: numbers first, then the data as a quoted literal or a reference.
    void textOrBarcode(const QByteArray& Kind, const QByteArray& Rest) {
        const QByteArrayList f = split(Rest);
        // Texts take eight parameters and bar codes nine, the extra one being a number at index 6,
        // which moves the B/N flag to index 7. The data is the last field in both.
        const qsizetype count = Kind == "A" ? 8 : 9;
        if (f.size() != count) {
            error(QStringLiteral("%1 takes %2 parameters, not %3: %4")
                      .arg(QString::fromLatin1(Kind))
                      .arg(count)
                      .arg(f.size())
                      .arg(QString::fromLatin1(Rest)));
            return;
        }
        TEplElement e;
        e.Kind = Kind;
        e.Fields = f;
        // Index 3 is left out because the font or bar code need not be a number. The positions in
        // Numbers therefore shift: B30,40,0,1,2,2,80,B,C0 gives 30, 40, 0, 2, 2, 80, so Numbers[3]
        // comes from field 4.
        for (const int i : Kind == "A" ? QList<int>{0, 1, 2, 4, 5} : QList<int>{0, 1, 2, 4, 5, 6}) {
            int64_t v = 0;
            if (!number(f[i], v)) {
                error(QStringLiteral("%1: parameter %2 \"%3\" is no unsigned number")
                          .arg(QString::fromLatin1(Kind))
                          .arg(i + 1)
                          .arg(QString::fromLatin1(f[i])));
                return;
            }
            e.Numbers.push_back(v);
        }
        // From here to the data, a value out of range is reported but the element is still drawn,
        // so one bad parameter does not also change the number of elements on the label.
        if (e.Numbers[2] > 3)
            error(QStringLiteral("rotation %1").arg(e.Numbers[2]));
        if (Kind == "A") {
            const QByteArray& font = f[3];
            if (!(font.size() == 1 &&
                  ((font[0] >= '1' && font[0] <= '5') || (font[0] >= 'A' && font[0] <= 'Z'))))
                error(QStringLiteral("font \"%1\"").arg(QString::fromLatin1(font)));
            if (!QList<int64_t>{1, 2, 3, 4, 5, 6, 8}.contains(e.Numbers[3]) || e.Numbers[4] < 1 ||
                e.Numbers[4] > 9)
                error(QStringLiteral("multipliers %1 %2").arg(e.Numbers[3]).arg(e.Numbers[4]));
            if (f[6] != "N" && f[6] != "R")
                error(QStringLiteral("reverse \"%1\"").arg(QString::fromLatin1(f[6])));
        } else {
            if (!BarcodeCodes.contains(f[3]))
                error(QStringLiteral("bar code \"%1\"").arg(QString::fromLatin1(f[3])));
            if (f[7] != "B" && f[7] != "N")
                error(QStringLiteral("readable \"%1\"").arg(QString::fromLatin1(f[7])));
        }
        const QByteArray& data = f.last();
        if (data.startsWith('"')) {
            const std::optional<QByteArray> text = unquote(data);
            if (!text) {
                error(QStringLiteral("bad data %1").arg(QString::fromLatin1(data)));
                return;
            }
            e.Data = *text;
            e.Source = "literal";
        } else if (!knownReference(data)) {
            error(QStringLiteral("data %1 names no declared variable or counter")
                      .arg(QString::fromLatin1(data)));
            return;
        } else {
            // Only the name is kept, as the value may arrive later in the stream. print() looks it
            // up for each label.
            e.Source = data;
        }
        draw(std::move(e));
    }

    // While a form is being stored its own declarations count, so a variable has to be declared
    // before the line that uses it. Otherwise the recalled form's declarations count, and N
    // empties those. Up to two characters may follow the declared name.
    bool knownReference(const QByteArray& Name) {
        const TEplForm& form = m_storing ? m_form : m_current;
        for (const auto* list : {&form.Variables, &form.Counters})
            for (const TEplDeclaration& d : *list)
                if (Name.startsWith(d.Name) && Name.size() <= d.Name.size() + 2)
                    return true;
        return false;
    }

    // The parameters are checked first and the place second, so a malformed declaration outside a
    // form is reported for its parameters.
    void declare(char Kind, const QByteArray& Rest) {
        const QByteArrayList f = split(Rest);
        TEplDeclaration d;
        int64_t n = 0;
        if (Kind == 'V') {
            // n is used twice: the first call parses the variable's number, the second overwrites
            // it with the length. The range test and d.Length therefore see the length, 99 in
            // V00,99,N,"Name".
            if (f.size() != 4 || f[0].size() != 2 || !number(f[0], n) || !number(f[1], n) ||
                n < 1 || n > 99 || !QByteArrayList{"N", "L", "R", "C"}.contains(f[2])) {
                error(QStringLiteral("variable V%1").arg(QString::fromLatin1(Rest)));
                return;
            }
            d.Name = "V" + f[0];
            d.Length = static_cast<int32_t>(n);
        } else {
            int64_t step = 0;
            // The order matters because n is shared: it is compared with 9 while it holds the
            // counter's number, then overwritten by the length. The step must carry a sign, hence
            // the signed parse.
            if (f.size() != 5 || !number(f[0], n) || n > 9 || !number(f[1], n) ||
                !QByteArrayList{"N", "L", "R", "C"}.contains(f[2]) ||
                !(f[3].startsWith('+') || f[3].startsWith('-')) || !number(f[3], step, true)) {
                error(QStringLiteral("counter C%1").arg(QString::fromLatin1(Rest)));
                return;
            }
            d.Name = "C" + f[0];
            d.Length = static_cast<int32_t>(n);
            d.Step = static_cast<int32_t>(step);
        }
        const std::optional<QByteArray> prompt = unquote(f.last());
        if (!prompt) {
            error(QStringLiteral("prompt %1").arg(QString::fromLatin1(f.last())));
            return;
        }
        d.Prompt = *prompt;
        if (!m_storing) {
            error(QStringLiteral("%1 declared outside a form").arg(QString::fromLatin1(d.Name)));
            return;
        }
        (Kind == 'V' ? m_form.Variables : m_form.Counters).push_back(d);
    }

    // A name that is empty or longer than eight characters is reported but still returned, so the
    // command goes on with it. Only a failed unquote returns nothing.
    std::optional<QByteArray> name(const QByteArray& Rest) {
        const std::optional<QByteArray> n = unquote(Rest);
        if (!n || n->isEmpty() || n->size() > 8)
            error(QStringLiteral("name %1").arg(QString::fromLatin1(Rest)));
        return n;
    }

    // The buffer is left as it was, so another P prints the same elements again. Each element is
    // copied before its value is filled in, so the next label looks it up afresh. An element with
    // no source, such as a GG, keeps the data it has.
    void print(int64_t Count) {
        for (int64_t i = 0; i < Count; ++i) {
            TEplLabel label;
            for (TEplElement e : m_buffer) {
                if (e.Source != "literal" && !e.Source.isEmpty())
                    e.Data = m_values.count(e.Source) ? m_values.at(e.Source) : QByteArray();
                label.Elements.push_back(std::move(e));
            }
            label.Cut = m_cutter;
            if (m_cutter)
                ++m_out.Cuts;
            m_out.Labels.push_back(std::move(label));
            // Counters step after every label.
            for (const TEplDeclaration& c : m_current.Counters) {
                // The field keeps its width: "007" with step 1 becomes "8" and is padded to "008".
                // Padding does not cut, so "999" grows to "1000". The step also follows the last
                // label, so a later P continues from there.
                QByteArray& v = m_values[c.Name];
                const QByteArray next = QByteArray::number(v.toLongLong() + c.Step);
                v = next.rightJustified(v.size(), '0');
            }
        }
    }

    void command(const QByteArray& Line) {
        // This must come before every other test, since a value may be empty or look like a
        // command. With two names and two values pending the index is 0, then 1.
        if (m_pendingValues > 0) {
            // Values after "?": variables in order, then counters.
            const qsizetype index = m_valueNames.size() - m_pendingValues;
            m_values[m_valueNames[index]] = Line;
            --m_pendingValues;
            return;
        }
        if (Line.isEmpty()) {
            m_out.Commands << QByteArray();
            return;
        }
        const auto starts = [&](const char* Prefix) { return Line.startsWith(Prefix); };
        // The line is kept as written and then also handled below, so its errors show when the
        // form is stored. A graphic that a form prints must therefore already be stored at that
        // point.
        const bool drawing = starts("A") || (starts("B") && !starts("BZ")) || starts("LE") ||
                             starts("LO") || starts("LS") || starts("X") || starts("GG");
        if (m_storing && drawing)
            m_form.Lines << Line;
        const auto rest = [&](int Skip) { return Line.mid(Skip); };
        if (starts("FS")) {
            if (m_storing)
                error(QStringLiteral("FS inside a form"));
            if (const auto n = name(rest(2)))
                m_formName = *n;
            m_storing = true;
            m_form = {};
            m_buffer.clear();
            m_out.Commands << Line;
        } else if (starts("FE")) {
            // Storing under a name already in use replaces that form. The form does not become the
            // current one here; FR has to do that before "?" can find its variables.
            if (!m_storing)
                error(QStringLiteral("FE without FS"));
            m_out.Forms[m_formName] = m_form;
            m_storing = false;
            m_out.Commands << Line;
        } else if (starts("FR")) {
            const auto n = name(rest(2));
            if (n && m_out.Forms.count(*n) == 0)
                error(QStringLiteral("FR of unknown form %1").arg(QString::fromLatin1(*n)));
            else if (n)
                recall(m_out.Forms[*n]);
            m_out.Commands << Line;
        } else if (starts("FK")) {
            const auto n = unquote(rest(2));
            if (n && *n == "*")
                m_out.Forms.clear();
            else if (n)
                m_out.Forms.erase(*n);
            else
                error(QStringLiteral("FK %1").arg(QString::fromLatin1(rest(2))));
            m_out.Commands << Line;
        } else if (starts("GK")) {
            // Deletes from the result itself, so after the run Graphics holds only what was still
            // stored at the end. Deleting a name that was not stored is no error, which lets a job
            // clear a name before it stores it.
            const auto n = unquote(rest(2));
            if (n && *n == "*")
                m_out.Graphics.clear();
            else if (n)
                m_out.Graphics.erase(*n);
            else
                error(QStringLiteral("GK %1").arg(QString::fromLatin1(rest(2))));
            m_out.Commands << Line;
        } else if (starts("GM")) {
            // The search starts behind the opening quote at index 2. In GM"G1"20 the closing quote
            // is at 5, so the name with both quotes is the 4 characters from index 2, and the size
            // is what follows.
            const qsizetype close = Line.indexOf('"', 3);
            int64_t size = 0;
            const auto n = close > 0 ? name(Line.mid(2, close - 1)) : std::nullopt;
            if (!n || !number(Line.mid(close + 1), size) || m_pos + size > m_in.size()) {
                error(QStringLiteral("GM %1").arg(QString::fromLatin1(Line)));
                m_pos = m_in.size();
                return;
            }
            // Taken by length, never by searching for an end, as the data may contain CR LF. A CR
            // LF sent after the data is then read as a blank line.
            m_out.Graphics[*n] = m_in.mid(m_pos, size);
            m_pos += size;
            m_out.Commands << Line;
        } else if (starts("GG")) {
            TEplElement e;
            e.Kind = "GG";
            const QByteArrayList f = split(rest(2));
            e.Fields = f;
            if (f.size() != 3 || !numbers("GG", f.mid(0, 2), 2, e))
                return error(QStringLiteral("GG %1").arg(QString::fromLatin1(Line)));
            const auto n = unquote(f[2]);
            if (!n || m_out.Graphics.count(*n) == 0)
                return error(
                    QStringLiteral("GG of unknown graphic %1").arg(QString::fromLatin1(f[2])));
            e.Data = *n;
            draw(std::move(e));
        } else if (starts("LE") || starts("LO")) {
            TEplElement e;
            e.Kind = Line.left(2);
            e.Fields = split(rest(2));
            if (numbers(e.Kind, e.Fields, 4, e))
                draw(std::move(e));
        } else if (starts("LS")) {
            TEplElement e;
            e.Kind = "LS";
            e.Fields = split(rest(2));
            if (numbers(e.Kind, e.Fields, 5, e))
                draw(std::move(e));
        } else if (Line[0] == 'X') {
            TEplElement e;
            e.Kind = "X";
            e.Fields = split(rest(1));
            if (numbers(e.Kind, e.Fields, 5, e))
                draw(std::move(e));
        } else if (Line[0] == 'A' || (Line[0] == 'B' && Line.size() > 1 && Line[1] != 'Z')) {
            textOrBarcode(Line.left(1), rest(1));
        } else if (Line[0] == 'V' || Line[0] == 'C') {
            declare(Line[0], rest(1));
        } else if (Line == "N") {
            m_buffer.clear();
            m_current = {};
            m_out.Commands << Line;
        } else if (Line == "?") {
            // The names are fixed here, from the recalled form. Without declarations nothing is
            // pending and the next line is again a command.
            m_valueNames.clear();
            for (const auto& d : m_current.Variables)
                m_valueNames << d.Name;
            for (const auto& d : m_current.Counters)
                m_valueNames << d.Name;
            m_pendingValues = m_valueNames.size();
            m_out.Commands << Line;
        } else if (Line[0] == 'P' && Line.size() > 1 && Line[1] != ',') {
            int64_t count = 0;
            if (!number(rest(1), count) || count < 1 || count > 65535)
                return error(QStringLiteral("P %1").arg(QString::fromLatin1(Line)));
            if (m_storing)
                return error(QStringLiteral("P inside a form"));
            m_out.Commands << Line;
            print(count);
        } else if (Line[0] == 'O') {
            // Options: a leading C switches the cutter on; no C switches it off.
            const QByteArrayList f = Line.size() > 1 ? split(rest(1)) : QByteArrayList{};
            m_cutter = !f.isEmpty() && f[0] == "C";
            m_out.Commands << Line;
        } else if (Line[0] == 'Q' || Line[0] == 'q' || Line[0] == 'R' || Line[0] == 'S' ||
                   Line[0] == 'D' || Line[0] == 'Z' || Line[0] == 'J' || Line[0] == 'I' ||
                   Line[0] == 'M' || Line[0] == 'f' || Line == "^T") {
            setup(Line);
            m_out.Commands << Line;
        } else {
            error(QStringLiteral("unknown command \"%1\"").arg(QString::fromLatin1(Line)));
        }
    }

    void setup(const QByteArray& Line) {
        const char c = Line[0];
        const QByteArray r = Line.mid(1);
        // Q, I, M and ^T pass with no check of their parameters. For S, D, q and f the last "&&
        // ok" is what refuses text: toInt returns 0 on failure, which would pass the test for 0 or
        // more.
        bool ok = true;
        if (c == 'Z' || c == 'J')
            ok = r == (c == 'Z' ? "T" : "F") || r == "B";
        else if (c == 'S' || c == 'D' || c == 'q' || c == 'f')
            ok = !r.isEmpty() && r.toInt(&ok) >= 0 && ok;
        else if (c == 'R')
            ok = split(r).size() == 2;
        if (!ok)
            error(QStringLiteral("setup \"%1\"").arg(QString::fromLatin1(Line)));
    }

    // The declarations must be in place before the lines run, or references such as V00 would be
    // unknown. Clearing the buffer drops what was drawn before, including elements left from
    // storing the form.
    void recall(const TEplForm& Form) {
        m_current = Form;
        m_buffer.clear();
        // The form's drawing commands are drawn into the image buffer again.
        for (const QByteArray& line : Form.Lines)
            command(line);
    }

    // Held by reference, so the stream must outlive the reader. readEpl meets this by finishing
    // the run before it returns.
    const QByteArray& m_in;
    qsizetype m_pos = 0;
    int m_line = 0;
    TEplStream m_out;
    bool m_storing = false;
    QByteArray m_formName;
    TEplForm m_form;
    TEplForm m_current;
    std::vector<TEplElement> m_buffer;
    std::map<QByteArray, QByteArray> m_values;
    QByteArrayList m_valueNames;
    qsizetype m_pendingValues = 0;
    bool m_cutter = false;
};

} // namespace

TEplStream readEpl(const QByteArray& Stream) {
    return TReader(Stream).run();
}

} // namespace vantu::epl::testing
