/*
 * Wraps a field in a counter that keeps the running value in the wrapped field's Value and leaves
 * the counting rules to Folio. For each label GetValue formats and prints that value, and
 * IncrementFolio then moves it on, repeating it as CopyCount asks. GetValue with First = 1 must
 * come first, as it starts the copy position. In automatic mode CurrentValue follows every move,
 * and it is what the next GetValue starts from.
 */
#include "data/DFolioField.h"

#include "data/DFieldCalculated.h"
#include "data/DFieldRecord.h"
#include "data/DInterpretationField.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"

namespace vantu::data {

const filer::TClassInfo& TFolioField::StaticClassInfo() {
    using namespace filer::published;
    using F = TFolioField;
    static const filer::TClassInfo info = filer::TClassInfo::Of<F, TDecorate_Gen>(
        "TFolioField", {
                           String("CurrentValue", &F::CurrentValue),
                           Integer("LenghtDtCMaxi", &F::LenghtDtCMaxi),
                           Enumeration("FolioMode", &F::FolioMode, modeNames()),
                           String("IncrementalPart", &F::IncrementalPart),
                           String("StaticPart", &F::StaticPart),
                       });
    return info;
}

// Folio exists from construction on and is used elsewhere without a null check, so it must never
// be reset to nothing.
TFolioField::TFolioField(filer::TComponent* Owner)
    : TDecorate_Gen(Owner), Folio(std::make_unique<TFolioComplex>()) {}

TFolioField::~TFolioField() = default;

TFolioField* TFolioField::Decorate(std::unique_ptr<TField_Gen> Field) {
    SetDecorateField(std::move(Field));
    return this;
}

void TFolioField::GetValue(int32_t First, QString& Text) {
    Text.clear();
    if (!m_field)
        return;
    // CurrentValue replaces the wrapped value on every call, not just the first, so a move has to
    // update both.
    if (FolioMode == mfAutomatic)
        m_field->Value = CurrentValue;
    if (First == 1) {
        if (FolioMode == mfManual && (dynamic_cast<TFieldRecord*>(m_field.get()) != nullptr ||
                                      dynamic_cast<TFieldCalculated*>(m_field.get()) != nullptr)) {
            QString fresh;
            // The returned text is dropped: counting goes on from the wrapped field's Value, which
            // is read below.
            m_field->GetValue(1, fresh);
        }
        m_copyPosition = 1;
    }
    // The formatted value is stored back, perhaps without its leading zeros; the next count pads
    // it again.
    m_field->Value = Folio->FormatValue(m_field->Value);
    // A label printed one by one gets finished text with affixes; otherwise the printer gets the
    // bare value with its counting rules.
    Text = m_perLabel ? m_field->decorated(m_field->Value) : Folio->PackForPrinter(m_field->Value);
}

void TFolioField::IncrementFolio() {
    if (!m_field)
        return;
    try {
        QString value = m_field->Value;
        // With CopyCount 3 the positions 1 and 2 keep the value and 3 moves it, so 7 prints three
        // times before 8. Testing for 1 or less first also avoids a remainder by zero.
        if (Folio->CopyCount <= 1 || m_copyPosition % Folio->CopyCount == 0)
            value = Folio->GetNextValue(value);
        // Stored only after GetNextValue has succeeded: a failure leaves the value, CurrentValue
        // and the copy position as they were.
        m_field->Value = value;
        if (FolioMode == mfAutomatic)
            CurrentValue = value;
        ++m_copyPosition;
    } catch (const std::exception& E) {
        logError(QStringLiteral("DFolioField"), QStringLiteral("IncrementFolio"),
                 QStringLiteral("GetNextValue Error"), &E);
    }
}

void TFolioField::AdvanceBy(int32_t Count) {
    if (!m_field)
        return;
    QString value = m_field->Value;
    // Moves Count values, not labels: CopyCount and the copy position play no part. Stepping
    // singly lets each reset take effect, and a Count of zero or less moves nothing. An exception
    // goes to the caller with the value unchanged.
    for (int32_t i = 0; i < Count; ++i)
        value = Folio->GetNextValue(value);
    m_field->Value = value;
    if (FolioMode == mfAutomatic)
        CurrentValue = value;
}

bool TFolioField::CheckValue(const QString& Text) {
    // A refused text also shows the user a warning.
    return Folio->IsValidValue(Text);
}

int32_t TFolioField::GetMaxLength() {
    // Counts the digits alone, without prefix or suffix.
    return Folio->NbDigit;
}

void TFolioField::Assign(TField_Gen& Source) {
    try {
        std::unique_ptr<TField_Gen> wrapped;
        // The new counter wraps a copy of what lies under the source's counter: an interpretation
        // if the chain has one, otherwise a field of the source's own kind.
        if (Source.HasDecorator(dkInterpretation))
            wrapped = std::make_unique<TInterpretationField>();
        else
            wrapped = newFieldLike(Source);
        // Without a new field, the one already wrapped stays.
        if (wrapped) {
            TField_Gen* other = Source.GetDecorator(dkInterpretation);
            wrapped->Assign(other != nullptr ? *other : *Source.GetBaseField());
            SetDecorateField(std::move(wrapped));
        }
        TField_Gen::Assign(Source);
        // A source without a counter gives null here, and this counter keeps its own rules.
        if (auto* source = dynamic_cast<TFolioField*>(Source.GetDecorator(dkCounter))) {
            CurrentValue = source->CurrentValue;
            LenghtDtCMaxi = source->LenghtDtCMaxi;
            FolioMode = source->FolioMode;
            // The rules are copied into this object's own Folio, so later changes to one counter
            // do not reach the other.
            Folio->CopyFrom(source->Folio.get());
        }
    } catch (const std::exception& E) {
        logError(QStringLiteral("DFolioField"), QStringLiteral("Affect"),
                 QStringLiteral("Affectation Error"), &E);
    }
}

void TFolioField::DefineProperties(filer::TFiler& Filer) {
    TDecorate_Gen::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("Foliototo"),
        [this](filer::TReader& Reader) {
            // Owned here until accepted, so a component of another class is freed on return and
            // the present rules stay.
            std::unique_ptr<filer::TComponent> read = Reader.ReadComponent();
            auto* folio = dynamic_cast<TFolioComplex*>(read.get());
            if (folio == nullptr)
                return;
            // A digit count beyond any the dialog offers is damaged: the counter keeps the
            // default rules and the rest of the stream is read.
            if (folio->NbDigit > MaxCounterDigits) {
                const EVantuError damaged(
                    "EReadError", QStringLiteral("\"NbDigit\" of the counter \"%1\" is %2, more "
                                                 "than %3")
                                      .arg(Name)
                                      .arg(folio->NbDigit)
                                      .arg(MaxCounterDigits)
                                      .toStdString());
                logError(QStringLiteral("DFolioField"), QStringLiteral("ReadFolio"),
                         QStringLiteral("ReadComponent Error"), &damaged);
                return;
            }
            // Ownership passes to Folio, which frees the rules it held before.
            read.release();
            Folio.reset(folio);
        },
        [this](filer::TWriter& Writer) { Writer.WriteComponent(*Folio); }, true);
}

} // namespace vantu::data
