/*
 * Checks that the use flags and texts of a job's rows fit together and writes the failures as
 * report text. CheckIntegrity hands one TReport through the document, printer, quantity and field
 * checks in turn. The checks do not stop at a failure, so one wrong row can show up under several
 * rules. TReport appends to the caller's list and remembers whether a rule failed, which gives the
 * final answer.
 */
#include "importsetup/IMSIntegrity.h"

#include "common/zUtils.h"

namespace vantu::importsetup {

namespace {

class TReport {
public:
    explicit TReport(QStringList& Lines) : m_lines(Lines) {}

    // Setting m_failed here, rather than judging by the length of the list, keeps lines the caller
    // already had in it from counting as a failure.
    void fail(const QString& Element, const QString& Combined, const QString& State) {
        m_lines << QString(80, u'_');
        m_lines << TranslateText(QStringLiteral("Analysis in progess for element")) +
                       QStringLiteral(" : ") + Element;
        m_lines << TranslateText(QStringLiteral("Combined element")) + QStringLiteral(" : ") +
                       Combined;
        m_lines << TranslateText(QStringLiteral("state")) + QStringLiteral(" : ") + State;
        m_failed = true;
    }
    bool failed() const { return m_failed; }

private:
    QStringList& m_lines;
    bool m_failed = false;
};

QString mustBeUsed() {
    return TranslateText(QStringLiteral("The field must be used"));
}
QString mustBeUnused() {
    return TranslateText(QStringLiteral("The field must be unused"));
}
QString mustBeFilled() {
    return TranslateText(QStringLiteral("The field must be filled"));
}
QString bothOrNone() {
    return TranslateText(QStringLiteral("Both or none"));
}
QString none() {
    return TranslateText(QStringLiteral("<None>"));
}

// Accepts the plain word in any case and the translated word exactly as displayed; any other text,
// an empty one included, counts as variable.
bool isFixed(const QString& Mode) {
    return Mode.compare(QStringLiteral("Fixed"), Qt::CaseInsensitive) == 0 ||
           Mode == TranslateText(QStringLiteral("Fixed"));
}

QString path(const QString& Element, const QString& Row) {
    return Element + u'\\' + Row;
}

QString state(const QString& Path, const QString& Verdict) {
    return Path + QStringLiteral(" = ") + Verdict;
}

// The mode row carries the element's own caption, so Document with the mode Fixed gives
// "Document\Document (Fixed) ", trailing blank included.
QString modePath(const QString& Element, const QString& Mode) {
    return path(Element, Element) + QStringLiteral(" (") + Mode + QStringLiteral(") ");
}

bool empty(const TCheckRow& Row) {
    return Row.Text.isEmpty();
}

// Rules 1-11 for the document, 12-21 for the printer; the document's verdicts name their path
// where the printer's do not (rules 16 and 17).
void checkElement(const TElementRows& E, bool IsDocument, TReport& R) {
    const QString mode = modePath(E.Caption, E.Mode);
    const QString name = path(E.Caption, E.Name.Caption);
    const QString data = path(E.Caption, E.DataField.Caption);
    const QString blank = path(E.Caption, E.UseIfBlank.Caption);
    const QString codes = path(E.Caption, E.RefCodes.Caption);
    const bool fixed = isFixed(E.Mode);
    if (fixed && !E.Name.Used)
        R.fail(mode, name, state(name, mustBeUsed()));
    if (fixed && E.DataField.Used)
        R.fail(mode, data, state(data, mustBeUnused()));
    // In variable mode a name is accepted only together with UseIfBlank. The reverse case,
    // UseIfBlank without a name, is tested further down for both modes.
    if (!fixed && E.Name.Used && !E.UseIfBlank.Used)
        R.fail(mode,
               name + u' ' + TranslateText(QStringLiteral("And")) + u' ' + E.UseIfBlank.Caption,
               state(name, bothOrNone()));
    if (!fixed && !E.DataField.Used)
        R.fail(mode, data, state(data, mustBeUsed()));
    if (IsDocument && E.HasDirectory && E.Directory.Used && empty(E.Directory)) {
        const QString directory = path(E.Caption, E.Directory.Caption);
        R.fail(directory, none(), state(directory, mustBeFilled()));
    }
    if (E.Name.Used && empty(E.Name))
        R.fail(name, none(), IsDocument ? state(name, mustBeFilled()) : mustBeFilled());
    if (E.UseIfBlank.Used && !E.Name.Used)
        R.fail(blank, name, IsDocument ? state(name, bothOrNone()) : bothOrNone());
    if (E.DataField.Used && empty(E.DataField))
        R.fail(data, none(), mustBeFilled());
    if (E.RefCodes.Used && !E.DataField.Used)
        R.fail(codes, data, bothOrNone());
    // A code that is used and empty while RefCodes is unused fails here and again in the loop
    // below: two entries of four lines, eight in all.
    if (!E.RefCodes.Used)
        for (const TCheckRow& code : E.Codes)
            if (code.Used)
                R.fail(path(E.Caption, code.Caption), codes, bothOrNone());
    for (const TCheckRow& code : E.Codes)
        if (code.Used && empty(code))
            R.fail(path(E.Caption, code.Caption), none(), mustBeFilled());
}

void checkQuantity(const TQuantityRows& Q, TReport& R) {
    const QString mode = modePath(Q.Caption, Q.Mode);
    const QString value = path(Q.Caption, Q.Value.Caption);
    const QString data = path(Q.Caption, Q.DataField.Caption);
    const bool fixed = isFixed(Q.Mode);
    if (fixed && !Q.Value.Used)
        R.fail(mode, value, state(value, mustBeUsed()));
    if (fixed && Q.DataField.Used)
        R.fail(mode, data, state(data, mustBeUnused()));
    // Unlike the name of a document or printer, the value has no place in variable mode. A used
    // but empty value with an unused data field fails three rules there, this one, the next and
    // the test for an empty value, which makes twelve lines.
    if (!fixed && Q.Value.Used)
        R.fail(mode, value, state(value, mustBeUnused()));
    if (!fixed && !Q.DataField.Used)
        R.fail(mode, data, state(data, mustBeUsed()));
    if (Q.Value.Used && empty(Q.Value))
        R.fail(value, none(), mustBeFilled());
    if (Q.DataField.Used && empty(Q.DataField))
        R.fail(data, none(), mustBeFilled());
}

} // namespace

bool CheckIntegrity(const TVariableRows& Rows, QStringList& Report) {
    TReport report(Report);
    checkElement(Rows.Document, true, report);
    checkElement(Rows.Printer, false, report);
    checkQuantity(Rows.Quantity, report);
    for (const TCheckRow& field : Rows.Fields)
        if (field.Used && empty(field))
            report.fail(path(Rows.FieldsCaption, field.Caption), none(), mustBeFilled());
    return !report.failed();
}

} // namespace vantu::importsetup
