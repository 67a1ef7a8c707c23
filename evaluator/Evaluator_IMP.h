#pragma once

#include "evaluator/Evaluator_IN.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

namespace vantu::evaluator {

// The evaluator interface object: forwards each call to its worker and keeps every failure
// inside. A failure of Evaluate empties Result and reports "Internal error: " with its text.
class TEvaluator_IMP : public TInterfacedObject<IEvaluator> {
public:
    TEvaluator_IMP();
    ~TEvaluator_IMP() override;

    void GetIdentifiers(const QStringList& Formula, QStringList& Names) override;
    void GetFunctions(QList<TEvaluatorInfo>& List) override;
    void GetOperators(QList<TEvaluatorInfo>& List) override;
    void GetKeyWords(QList<TEvaluatorInfo>& List) override;
    void SetIdLanguage(int32_t Language) override;
    void Evaluate(const QStringList& Formula, TEVError* Error, QString& Result,
                  const TEVIdentList& Identifiers) override;

private:
    std::unique_ptr<TEvaluator_IN> m_in;
};

} // namespace vantu::evaluator
