#pragma once

#include "evaluator/EVAnalyser.h"
#include "evaluator/IEvaluator.h"

#include <memory>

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

    // "EvaluatorDico" of "AllVantu.mld", in the user's interface language.
    std::unique_ptr<TDictionary> m_dictionary;
    TInOutAnalyse m_inOut;
    TAnalyser m_analyser;
};

} // namespace vantu::evaluator
