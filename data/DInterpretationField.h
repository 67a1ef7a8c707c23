#pragma once

#include "data/DDecorate_Gen.h"

namespace vantu::data {

// The interpretation decoration: the wrapped value printed as a picture file name ("@" before
// it tells the label objects) or replaced by the phrase the phrase library keeps under it.
class TInterpretationField : public TDecorate_Gen {
    VANTU_PERSISTENT(TInterpretationField)
public:
    using TDecorate_Gen::TDecorate_Gen;

    // Wraps Field and answers this decorator.
    TInterpretationField* Decorate(std::unique_ptr<TField_Gen> Field);

    void GetValue(int32_t First, QString& Text) override;
    bool IsVaryingPerLabel() override { return m_field && m_field->IsVaryingPerLabel(); }
    void IncrementFolio() override;
    bool CheckValue(const QString& Text) override;
    // The wrapped field's findings, then a missing file ("FileName=") or an unknown phrase
    // ("Catalogue=") for its default value with the affixes.
    void CollectErrors(QStringList& Errors, QStringList& Details) override;
    // A new wrapped field of the source's kind, then the interpretation's own settings.
    void Assign(TField_Gen& Source) override;
    uint8_t decorationKind() const override { return dkInterpretation; }

    bool FileName = false;
    // Kept, copied and stored; nothing reads it.
    bool CatalogRef = false;
    tInterpretation ValueInterpretation = tiUnknown;

protected:
    TCtxtType decorationCtxt() const override { return ctInterpretation; }
};

} // namespace vantu::data
