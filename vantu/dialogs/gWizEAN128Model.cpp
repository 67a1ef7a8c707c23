/*
 * Keeps the list of AI entries being composed and turns it into the strings of the finished
 * barcode. ComposeText joins the entries' element strings, and both ComposeData and
 * CheckComposition parse that joined text back into AIs rather than reading the entries again. One
 * variable entry switches the whole composition to formula mode: the text becomes an argument
 * list, and parsing and rule checks are skipped. MakeEAN128Result takes the text and data last and
 * decides on symbology, formula and the "^F1" marks.
 */
#include "vantu/dialogs/gWizEAN128Model.h"

#include "common/zEnumDefs.h"
#include "vantu/document/gGS1AI.h"

namespace vantu::dialogs {

using document::TAIArray;

namespace {
const QString kFNC1 = QStringLiteral("^F1");
constexpr int32_t kGS1128 = 27;
} // namespace

// For "123" the sum is 9 + 2 + 3 = 14, so the check digit is 6.
int32_t EanCheckDigit(const QString& Digits) {
    int32_t sum = 0;
    int32_t weight = 3;
    for (qsizetype i = Digits.size() - 1; i >= 0; --i) {
        const QChar c = Digits[i];
        if (c.isDigit())
            sum += c.digitValue() * weight;
        // Switches between 3 and 1. A character that is no digit adds nothing but still uses up
        // its position.
        weight = 4 - weight;
    }
    // The outer modulo turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10;
}

QString SymbologyName(int32_t Symbology) {
    // The range test comes before the cast, so no value outside the table reaches the enum.
    if (Symbology < 0 || Symbology > bc_ITF14)
        return {};
    return BarcodeDisplayName(static_cast<TBarcodeEnum>(Symbology));
}

QString FormulaStringLiteral(const QString& Text) {
    QString out = QStringLiteral("'");
    for (const QChar c : Text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        // The quote is written twice, once here and once below: O'Neil becomes 'O''Neil'.
        if (c == QLatin1Char('\''))
            out += c;
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

bool IsFormulaIdentifier(const QString& Name) {
    // The formula language's identifier characters.
    static const QString extra = QStringLiteral("!#$%&@_~");
    auto isStart = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || extra.contains(c);
    };
    // The empty test must come first, because Name[0] needs at least one character.
    if (Name.isEmpty() || !isStart(Name[0]))
        return false;
    for (const QChar c : Name)
        if (!isStart(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    return true;
}

QString DropTrailingFNC1(const QString& Data) {
    if (Data.endsWith(kFNC1))
        return Data.left(Data.size() - kFNC1.size());
    return Data;
}

bool TEAN128Composition::Update(const TCodePart& Part) {
    const int32_t i = IndexOfAI(Part.AI);
    if (i < 0)
        return false;
    FEntries[static_cast<size_t>(i)] = Part;
    return true;
}

bool TEAN128Composition::Delete(int32_t Index) {
    if (Index < 0 || Index >= Count() || Count() <= 1)
        return false;
    FEntries.erase(FEntries.begin() + Index);
    return true;
}

int32_t TEAN128Composition::IndexOfAI(const QString& AI) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FEntries[static_cast<size_t>(i)].AI == AI)
            return i;
    return -1;
}

bool TEAN128Composition::HasVariable() const {
    for (const TCodePart& e : FEntries)
        if (e.IsVariable)
            return true;
    return false;
}

bool TEAN128Composition::CanAddAI(const QString& AI, QString& Message) const {
    QStringList ais;
    for (const TCodePart& e : FEntries)
        ais << e.AI;
    Message.clear();
    return document::CheckAIExclusions(ais, AI, Message);
}

QString TEAN128Composition::ComposeText() const {
    QString text;
    if (!HasVariable()) {
        for (const TCodePart& e : FEntries)
            text += e.ElementText;
        return text;
    }
    QStringList parts;
    // Fixed entries become string literals while variable entries go in as they are, so "(10)AB"
    // followed by a fragment X gives '(10)AB',X.
    for (const TCodePart& e : FEntries)
        parts << (e.IsVariable ? e.ElementText : FormulaStringLiteral(e.ElementText));
    return parts.join(QLatin1Char(','));
}

bool TEAN128Composition::CheckComposition(QString& Message) const {
    Message.clear();
    if (HasVariable())
        return true;
    TAIArray items;
    if (!document::ParseBracketedAIs(ComposeText(), items))
        return false;
    return document::CheckAIRequirements(items, Message);
}

QString TEAN128Composition::ComposeData() const {
    const QString text = ComposeText();
    if (HasVariable())
        return text;
    TAIArray items;
    if (!document::ParseBracketedAIs(text, items))
        return {};
    QString data;
    document::AIArrayToFNC1Data(items, data);
    return data;
}

QString TEAN128Composition::EntryCaption(const TCodePart& Part) {
    return QStringLiteral("(%1) %2 %3").arg(Part.AI, Part.Code, Part.Libelle);
}

void TPageHistory::Push(int32_t Page) {
    if (Count() < Capacity)
        FPages.push_back(Page);
}

int32_t TPageHistory::Pop() {
    // Popping an empty history is harmless: Top() then gives page 0.
    if (!FPages.empty())
        FPages.pop_back();
    return Top();
}

TEAN128Result MakeEAN128Result(const TEAN128Composition& Composition, int32_t Symbology,
                               const QString& ComposedText, const QString& ComposedData) {
    TEAN128Result r;
    r.Symbology = Symbology;
    r.VisualText = ComposedText;
    if (Composition.Count() > 0) {
        // ComposedText is already the comma-separated argument list here, so only the function
        // call is put around it.
        if (Composition.HasVariable())
            r.Formula = QStringLiteral("Concat(") + ComposedText + QLatin1Char(')');
        r.Symbology = kGS1128;
        // The last field needs no separator, as nothing follows it.
        r.BCText = DropTrailingFNC1(ComposedData);
    } else if (!ComposedData.isEmpty()) {
        r.BCText = Symbology == kGS1128 ? kFNC1 + ComposedData : ComposedData;
    }
    return r;
}

} // namespace vantu::dialogs
