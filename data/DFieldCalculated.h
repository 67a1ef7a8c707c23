#pragma once

#include "data/DFields.h"
#include "data/DListField.h"
#include "data/zEVIdent.h"

#include <memory>

namespace vantu::data {

// The result of a formula of the formula evaluator. The formula may name other fields and the
// constants of "Data.ini"; each becomes an identifier with its current value.
class TFieldCalculated : public TField_Gen {
    VANTU_PERSISTENT(TFieldCalculated)
public:
    using TField_Gen::TField_Gen;
    ~TFieldCalculated() override;

    TCtxtType GetKind() const override { return ctCalculated; }
    // The fields the formula names (names compared without regard to case) that List does not
    // hold yet, private fields before public ones.
    void GetReferencedFields(TListField& List) override;
    void GetAllReferencedFields(TListField& List) override;
    // The formula reaches itself, directly or through other formulas.
    bool HasCircularReference() override;
    bool IsVaryingPerLabel() override;
    bool IsContextValid() override;
    bool AddContextSources(QStringList& Sources) override;
    bool CheckConnection(QStringList& Errors, QStringList& Details,
                         const QStringList& Reference) override;
    // "CirularyRef=" + name, or per name of the formula the reference's own findings or
    // "UnknownFormulaVar=" + the name + ";" + the field's name.
    void CollectErrors(QStringList& Errors, QStringList& Details) override;
    // The result with the affixes; the default value when the formula fails (logged with the
    // evaluator's message), reaches itself (logged once) or cannot be evaluated. Value keeps
    // no affixes.
    void GetValue(int32_t First, QString& Text) override;
    // The source's formula lines are appended.
    void Assign(TField_Gen& Source) override;
    void DefineProperties(filer::TFiler& Filer) override;

    // The names the formula uses, every occurrence in order. The evaluator is asked again only
    // when the formula text changed; without a link Names is left as it is.
    void IdentifyNames(QStringList& Names);

    // The formula lines, stored as "List".
    QStringList List;

private:
    // Some reference passes the test; none does when the formula reaches itself.
    template <class Test> bool anyReference(Test&& Holds);
    // The references in GetReferencedFields order: cached during a print run.
    void references(TListField& List);
    // The constant identifiers: cached during a print run, else filled into Fresh.
    const TEVIdentList& constants(TEVIdentList& Fresh);
    bool printRun() const;

    QString m_identifiedText;
    QStringList m_names;
    bool m_visiting = false;
    bool m_circularLogged = false;
    std::unique_ptr<TEVIdentList> m_constantCache;
    std::unique_ptr<TListField> m_referenceCache;
};

// Appends one identifier per constant of "Data.ini": the text constants, then the numbers.
void addConstantIdentifiers(TEVIdentList& List);
// The identifier of a field's printed text T by the value type of its base field; null for an
// unknown type.
std::unique_ptr<TEVIdent_GE> identifierOf(const QString& Name, const QString& Text,
                                          uint8_t ValueType);

} // namespace vantu::data
