#pragma once

#include "data/DFields.h"

#include <memory>

namespace vantu::data {

// A decoration wrapped around a field (a counter, an interpretation). It owns the field it
// wraps and carries its common properties, its name included; most operations go to the base
// field at the end of the chain. Deleting the head of a chain frees the whole chain.
class TDecorate_Gen : public TField_Gen {
    VANTU_PERSISTENT(TDecorate_Gen)
public:
    using TField_Gen::TField_Gen;
    ~TDecorate_Gen() override;

    // The wrapped field's kind; ctUnknown without one.
    TCtxtType GetKind() const override;
    TCtxtTypes GetKinds() const override;
    bool HasDecorator(uint8_t Kind) const override;
    TField_Gen* GetDecorator(uint8_t Kind) override;
    // The field at the end of the chain (this decorator while it wraps nothing).
    TField_Gen* GetBaseField() override;
    // Asked for its own decoration, the decorator hands over what it wraps and stays alive
    // with nothing in it: the caller frees it. Asked for another one, it takes it out of the
    // chain below and answers itself.
    TField_Gen* RemoveDecorator(uint8_t Kind) override;
    // The chain hangs on this decorator.
    TField_Gen* DetachBaseField() override { return this; }
    bool IsContextValid() override;
    bool AddContextSources(QStringList& Sources) override;
    bool CheckConnection(QStringList& Errors, QStringList& Details,
                         const QStringList& Reference) override;
    void CollectErrors(QStringList& Errors, QStringList& Details) override;
    uint8_t GetValueType() override { return vtText; }
    // "Component": the wrapped field, nested in a list.
    void DefineProperties(filer::TFiler& Filer) override;

    // Takes the field and copies its common properties (name included) into the decorator,
    // whose own Value is cleared; a null field frees the old one and leaves the copies.
    void SetDecorateField(std::unique_ptr<TField_Gen> Field);
    TField_Gen* GetDecorateField() const { return m_field.get(); }
    // Hands the wrapped field over without freeing it.
    std::unique_ptr<TField_Gen> takeDecorateField() { return std::move(m_field); }

    // dkCounter or dkInterpretation.
    virtual uint8_t decorationKind() const = 0;

protected:
    // A new field of the class that Source's base field has, for Assign; null for a class that
    // is no variable field kind.
    static std::unique_ptr<TField_Gen> newFieldLike(TField_Gen& Source);
    virtual TCtxtType decorationCtxt() const = 0;

    std::unique_ptr<TField_Gen> m_field;
};

} // namespace vantu::data
