#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The GS1-128 wizard's state without its widgets: the composition of AI entries, the readable
// text and the encoded data it composes, the "Concat(" formula of a composition with variable
// entries, and the wizard's page history.
namespace vantu::dialogs {

// One entry of the composition.
struct TCodePart {
    QString AI; // the table's code, without the "n" of digit-count and measure entries
    QString Libelle;
    QString Code;
    QString ElementText; // "(AI)data"; a formula fragment for a variable entry
    QString VariableName;
    int32_t MaxLength = 0;
    int32_t MinLength = 0;
    bool IsFixed = false;
    bool IsNumeric = false;
    bool AutoCheckDigit = false;
    bool IsVariable = false;
    int32_t EntryPanel = 0;
};

// The GS1 modulo-10 check digit of a string of digits (weights 3, 1, 3 ... from the right).
int32_t EanCheckDigit(const QString& Digits);
// The display name of a symbology value; empty for values outside the table.
QString SymbologyName(int32_t Symbology);
// Text as a formula string literal: between single quotes, quotes doubled, line breaks left
// out (a formula literal cannot span lines).
QString FormulaStringLiteral(const QString& Text);
// Whether Name can stand in a formula as a variable.
bool IsFormulaIdentifier(const QString& Name);
// Data without a final "^F1" (only that one: an "^F1" inside stays).
QString DropTrailingFNC1(const QString& Data);

class TEAN128Composition {
public:
    const std::vector<TCodePart>& Entries() const { return FEntries; }
    int32_t Count() const { return static_cast<int32_t>(FEntries.size()); }
    void Append(const TCodePart& Part) { FEntries.push_back(Part); }
    // The first entry of Part's AI takes Part; false when there is none.
    bool Update(const TCodePart& Part);
    // The last remaining entry is kept.
    bool Delete(int32_t Index);
    int32_t IndexOfAI(const QString& AI) const;
    bool HasVariable() const;
    // Whether the exclusion rules let AI join the entries; Message tells why not.
    bool CanAddAI(const QString& AI, QString& Message) const;

    // Without variable entries the element strings one after the other; with one, the
    // argument list of a "Concat(" formula.
    QString ComposeText() const;
    // True with a variable entry; otherwise the element strings must parse and meet the
    // requirement rules (Message tells which one failed; empty when the text does not parse).
    bool CheckComposition(QString& Message) const;
    // The encoded data ("^F1" + AI fields); the text itself with a variable entry; empty when
    // the text does not parse.
    QString ComposeData() const;
    // "(AI) Code Libelle", the summary line of an entry.
    static QString EntryCaption(const TCodePart& Part);

private:
    std::vector<TCodePart> FEntries;
};

// The pages the wizard went forward to; the welcome page (0) lies under the first one.
class TPageHistory {
public:
    static constexpr int32_t Capacity = 70;
    // A full history takes no more pages (Back then skips what was not recorded).
    void Push(int32_t Page);
    // Drops the top page and returns the page now on top.
    int32_t Pop();
    int32_t Top() const { return FPages.empty() ? 0 : FPages.back(); }
    int32_t Count() const { return static_cast<int32_t>(FPages.size()); }

private:
    std::vector<int32_t> FPages;
};

// What the finished wizard puts into its barcode object.
struct TEAN128Result {
    int32_t Symbology = 27;
    QString BCText;
    QString VisualText;
    // Set when the data comes from a calculated field: its "Concat(...)" formula.
    QString Formula;
    // Nothing was composed: the wizard inserts no object.
    bool IsEmpty() const { return BCText.isEmpty(); }
};

// The barcode contents from the composed text and data: a composition with entries drops a
// final "^F1" and is GS1-128; the guided pages (no entries) give their data as is, after "^F1"
// for GS1-128 only (EAN-13 and Interleaved 2 of 5 carry no FNC1).
TEAN128Result MakeEAN128Result(const TEAN128Composition& Composition, int32_t Symbology,
                               const QString& ComposedText, const QString& ComposedData);

} // namespace vantu::dialogs
