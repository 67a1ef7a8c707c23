#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The GS1-128 wizard's guided pages without their widgets: the choice pages that route by
// industry or by identification key, the data pages with their field checks, and the elements
// each data page appends when it is left with Next. Pages are known by their names.
namespace vantu::dialogs {

// The check a field runs when the user leaves it; an empty field passes.
struct TFieldCheck {
    enum TKind { None, NumFix, NumFlou, ANFlou, FixNFlou, FixANFlou, Date, N7CP, Indicator };
    TKind Kind = None;
    int32_t Fixed = 0; // NumFix: the length; Fix...Flou: the leading digits
    int32_t Max = 0;   // ...Flou: the most characters (after the fixed ones)
};
bool FieldPasses(const TFieldCheck& Check, const QString& Text);
// Six digits of a date; day 00 passes, February takes 29 days.
bool IsDateYYMMDD(const QString& Text);

// A field of a data page.
struct TGuidedField {
    QString Name; // the edit's name
    QString AI;   // empty for a measure (AI from its combo) or a field without AI
    TFieldCheck Check;
    bool Required = false;
    bool FNC1 = false;    // "^F1" follows its element in the data
    QString MeasureCombo; // set for a measure: the combo that gives the AI
};

struct TGuidedChoice {
    QString Caption;
    QString Target;
};

// The composed text and data and what each Next appended, so that Back takes away only the
// elements of the step it undoes.
class TGuidedComposition {
public:
    void Append(const QString& AI, const QString& Value, bool FNC1);
    // A measure: AI from the first three characters of ComboText, Value of seven digits whose
    // first is the decimal position.
    void AppendMeasure(const QString& ComboText, const QString& Value, bool FNC1);
    void AppendRaw(const QString& Text, const QString& Data);
    void BeginStep();
    void UndoStep();
    const QString& Text() const { return FText; }
    const QString& Data() const { return FData; }

private:
    QString FText;
    QString FData;
    std::vector<std::pair<qsizetype, qsizetype>> FSteps;
};

class TGuidedWizard {
public:
    TGuidedWizard();

    // The page shown, the choice selected on each choice page (index into VisibleChoices), the
    // option selected on each page with options, and the text of every field and combo.
    QString Page() const { return FHistory.back(); }
    QMap<QString, int32_t> Choice;
    QMap<QString, int32_t> Option;
    QMap<QString, QString> Field;

    // Every choice and data page, the welcome page first.
    static QStringList PageNames();
    static bool IsChoicePage(const QString& Page);

    // The choices a choice page shows (hidden ones left out); empty on a data page.
    std::vector<TGuidedChoice> VisibleChoices(const QString& Page) const;
    // The fields of a data page in the order their elements are appended.
    const std::vector<TGuidedField>& Fields(const QString& Page) const;
    // The first field of the page that fails its check; empty when all pass.
    QString FailingField() const;

    // The example memo of an identification-key page (its element string, fields filled with
    // leading zeros, then its length); empty for other pages.
    QString Example(const QString& Page) const;
    static QString ExampleMemoName(const QString& Page);

    // Leaves the page: a choice page routes, a data page appends its elements and goes on, or
    // stays when a required field is empty or a field fails its check.
    QString Next();
    QString Back();
    bool Finished() const { return Page() == QLatin1String("TPFieldFinish"); }
    // Symbology set by the pages: 27 GS1-128, 17 Interleaved 2 of 5, 0 EAN-13.
    int32_t Symbology() const { return FSymbology; }
    const TGuidedComposition& Composition() const { return FComposition; }

private:
    QString leaveDataPage(const QString& Page);
    QString value(const QString& Name) const { return Field.value(Name).trimmed(); }

    std::vector<QString> FHistory;
    int32_t FSymbology = 27;
    TGuidedComposition FComposition;
};

} // namespace vantu::dialogs
