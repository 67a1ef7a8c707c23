#pragma once

#include "evaluator/EVAnalyser.h"
#include "evaluator/IEvaluator.h"

namespace vantu::evaluator {

// The work behind one evaluator interface: its dictionary and its analyser, which serve one
// call at a time.
class TEvaluator_IN {
public:
    TEvaluator_IN();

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
    // The dictionary of "AllVantu.mld" that holds the evaluator's texts. This platform reads no
    // dictionary files yet, so its texts go through the common translation, which answers each
    // text itself until a dictionary is loaded.
    struct TDictionary {
        QString Name = QStringLiteral("EvaluatorDico");
        int32_t Language = 0;
    };

    void setFormula(const QStringList& Formula);

    TDictionary m_dictionary;
    TInOutAnalyse m_inOut;
    TAnalyser m_analyser;
};

} // namespace vantu::evaluator
