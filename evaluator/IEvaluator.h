#pragma once

#include "data/EvaluatorInfo.h"
#include "data/zEVError.h"
#include "data/zEVIdent.h"
#include "platform/com/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace vantu {

// The formula evaluator plug-in "Evaluator.dll": computes formula fields, lists the variables
// a formula uses and the catalogue the formula editor shows. No method reports a failure
// except through the error record of Evaluate.
class IEvaluator : public IInterface {
public:
    VANTU_INTERFACE(IEvaluator, IInterface, "{4E5D3C66-1651-4F65-8734-0A8D9FF5C68D}");

    // Names is emptied and receives the variables the formula reads or assigns, every
    // occurrence in the order met, declared variables left out. A formula error ends the list.
    virtual void GetIdentifiers(const QStringList& Formula, QStringList& Names) = 0;
    // Appends the 49 entries of the functions.
    virtual void GetFunctions(QList<TEvaluatorInfo>& List) = 0;
    // Replace the list's contents with the 16 operators, the 4 keywords.
    virtual void GetOperators(QList<TEvaluatorInfo>& List) = 0;
    virtual void GetKeyWords(QList<TEvaluatorInfo>& List) = 0;
    // The language of the messages and catalogue texts.
    virtual void SetIdLanguage(int32_t Language) = 0;
    // Computes the formula with the given input variables. Result is the value as text ("|"
    // standing for a line break), empty after a failure; Error, when given, receives the
    // message and the faulty span of a failure, or an empty message.
    virtual void Evaluate(const QStringList& Formula, TEVError* Error, QString& Result,
                          const TEVIdentList& Identifiers) = 0;
};

// The plug-in's factory export: stores an AddRef'd reference of a new evaluator in *Intf.
using TGetIEvaluatorProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIEvaluatorExportName = "GetIEvaluator";

} // namespace vantu
