#pragma once

#include "evaluator/EVAnalyser.h"
#include "evaluator/EVNames.h"
#include "evaluator/EVParsedFormula.h"
#include "evaluator/IEvaluator.h"

#include <QHash>

#include <memory>
#include <string>
#include <vector>

namespace vantu {
class TDictionary;
}

namespace vantu::evaluator {

// The work behind one evaluator interface: its dictionary and its analyser, which serve one
// call at a time.
class TEvaluator_IN {
public:
    TEvaluator_IN();
    ~TEvaluator_IN();
    TEvaluator_IN(const TEvaluator_IN&) = delete;
    TEvaluator_IN& operator=(const TEvaluator_IN&) = delete;

    // The input kinds, by the class names the callers' variables carry.
    enum class TInputKind { Integer, Real, Boolean, String, Other };

    void GetIdentifiers(const QStringList& Formula, QStringList& Names);
    void GetFunctions(QList<TEvaluatorInfo>& List);
    void GetOperators(QList<TEvaluatorInfo>& List);
    void GetKeyWords(QList<TEvaluatorInfo>& List);
    void SetIdLanguage(int32_t Language);
    void Evaluate(const QStringList& Formula, TEVError* Error, QString& Result,
                  const TEVIdentList& Identifiers);

    // A text of the evaluator in the dictionary's language.
    QString Translate(const QString& Text) const;

private:
    void setFormula(const QStringList& Formula);
    // Whether the variables are the names and kinds of the last call's; when they are not, the
    // parsed formulas are dropped and these are noted.
    bool sameVariables(const TEVIdentList& Identifiers);
    // The formula parsed once for every later call; null when its parse cannot be kept.
    const TParsedFormula* parsedFormula(const QStringList& Formula);

    // "EvaluatorDico" of "AllVantu.mld", in the user's interface language.
    std::unique_ptr<TDictionary> m_dictionary;
    TInOutAnalyse m_inOut;
    TAnalyser m_analyser;
    // A job evaluates a few formulas once per label: each is parsed once. A job that makes up
    // formulas by the thousand starts the cache over when it is full.
    static constexpr qsizetype MaxParsedFormulas = 256;
    QHash<QStringList, std::shared_ptr<const TParsedFormula>> m_parsed;
    QStringList m_lastFormula;
    std::shared_ptr<const TParsedFormula> m_lastParsed;
    // The variables of the last call: name, class name, kind and the name the analyser reads.
    struct TVariable {
        QString Name;
        QString ClassName;
        TInputKind Kind;
        std::string AnsiName;
    };
    std::vector<TVariable> m_variables;
    // The input set's first entries are those variables (GetIdentifiers empties it).
    bool m_inputsKept = false;
    // The formula's lines with the ASCII names of the variables named beyond ASCII, for the
    // formula given last and the variables noted last.
    const QStringList& asciiNamed(const QStringList& Formula);
    QStringList m_namedFormula;
    QStringList m_asciiLines;
    TFormulaNames m_names;
    // the ASCII names, in capitals, of the variables noted that are named beyond ASCII
    QSet<QString> m_beyondAscii;
};

} // namespace vantu::evaluator
