#pragma once

#include "data/DDecorate_Gen.h"
#include "data/DFolioComplex.h"

namespace vantu::data {

// The counter decoration: the wrapped field's value advances from label to label by the rules
// of Folio. Manual counters start from the wrapped field's value; automatic ones continue from
// CurrentValue, which follows every step.
class TFolioField : public TDecorate_Gen {
    VANTU_PERSISTENT(TFolioField)
public:
    explicit TFolioField(filer::TComponent* Owner = nullptr);
    ~TFolioField() override;

    // Wraps Field and answers this decorator.
    TFolioField* Decorate(std::unique_ptr<TField_Gen> Field);

    // The formatted count with the wrapped field's affixes; for a counter the printer counts by
    // itself, the packed counter text instead.
    void GetValue(int32_t First, QString& Text) override;
    // One step after every CopyCount labels.
    void IncrementFolio() override;
    bool IsVaryingPerLabel() override { return m_perLabel; }
    // Every character is a digit of the counter.
    bool CheckValue(const QString& Text) override;
    bool IsCounter() const override { return true; }
    int32_t GetMaxLength() override;
    // A new wrapped field of the source's kind, then the counter's own settings.
    void Assign(TField_Gen& Source) override;
    // "Component", then "Foliototo": the counting rules as one nested component.
    void DefineProperties(filer::TFiler& Filer) override;
    uint8_t decorationKind() const override { return dkCounter; }

    // Count steps in a row, whatever CopyCount says (skipping labels).
    void AdvanceBy(int32_t Count);
    // The printer counts this field by itself / the engine counts label by label again.
    void SetPrinterCounting() { m_perLabel = false; }
    void SetEngineCounting() { m_perLabel = true; }
    bool IsSimpleCounter() const { return Folio->IsSimple(); }
    bool FitsPrinterDigits(int32_t MaxDigits) const { return Folio->NbDigit <= MaxDigits; }
    TMode GetFolioMode() const { return FolioMode; }

    QString CurrentValue;
    // Kept, copied and stored; no counting rule reads them.
    int32_t LenghtDtCMaxi = 0;
    TMode FolioMode = mfManual;
    QString IncrementalPart;
    QString StaticPart;
    std::unique_ptr<TFolioComplex> Folio;

protected:
    bool storesInitialValue() const override { return false; }
    TCtxtType decorationCtxt() const override { return ctFolio; }

private:
    // Labels printed since the job's first label.
    int32_t m_copyPosition = 0;
    bool m_perLabel = true;
};

} // namespace vantu::data
