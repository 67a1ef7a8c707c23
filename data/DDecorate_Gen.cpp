/*
 * Implements the links of a decorator chain, in which each decorator owns the next field and the
 * base field stands at the end. Questions about kind, context and errors run down the chain, and a
 * decorator that wraps nothing answers with false, null, ctUnknown or itself. SetDecorateField is
 * the way in, also when a stored chain is read back, and it copies the common properties upwards.
 * RemoveDecorator takes one link out and joins up the rest.
 */
#include "data/DDecorate_Gen.h"

#include "common/zErrorMg.h"
#include "platform/filer/Filer.h"

namespace vantu::data {

const filer::TClassInfo& TDecorate_Gen::StaticClassInfo() {
    static const filer::TClassInfo info =
        filer::TClassInfo::Of<TDecorate_Gen, TField_Gen>("TDecorate_Gen", {});
    return info;
}

TDecorate_Gen::~TDecorate_Gen() = default;

TCtxtType TDecorate_Gen::GetKind() const {
    return m_field ? m_field->GetKind() : ctUnknown;
}

// Each decorator adds its own bit to the set from below, so a base field under two different
// decorators reports its own kinds plus both decorations.
TCtxtTypes TDecorate_Gen::GetKinds() const {
    TCtxtTypes kinds = m_field ? m_field->GetKinds() : TCtxtTypes();
    kinds.set(decorationCtxt());
    return kinds;
}

bool TDecorate_Gen::HasDecorator(uint8_t Kind) const {
    return Kind == decorationKind() || (m_field && m_field->HasDecorator(Kind));
}

TField_Gen* TDecorate_Gen::GetDecorator(uint8_t Kind) {
    if (Kind == decorationKind())
        return this;
    return m_field ? m_field->GetDecorator(Kind) : nullptr;
}

TField_Gen* TDecorate_Gen::GetBaseField() {
    return m_field ? m_field->GetBaseField() : this;
}

// Returns the head of the chain after removal. With a counter around an interpretation around a
// base field, removing the interpretation returns the counter, now wrapping the base. Removing the
// counter returns the interpretation, and the caller must free the emptied counter.
TField_Gen* TDecorate_Gen::RemoveDecorator(uint8_t Kind) {
    if (Kind == decorationKind())
        return m_field.release();
    if (!m_field)
        return this;
    auto* inner = dynamic_cast<TDecorate_Gen*>(m_field.get());
    if (inner != nullptr && inner->decorationKind() == Kind) {
        // The inner decorator must live until it has given up its own field; it is then freed,
        // empty, at the end of this block.
        std::unique_ptr<TField_Gen> removed = std::move(m_field);
        m_field = inner->takeDecorateField();
        return this;
    }
    TField_Gen* head = m_field->RemoveDecorator(Kind);
    if (head != m_field.get()) {
        // The field below handed over what it wrapped and stays behind empty.
        std::unique_ptr<TField_Gen> emptied = std::move(m_field);
        m_field.reset(head);
    }
    return this;
}

bool TDecorate_Gen::IsContextValid() {
    return m_field && m_field->IsContextValid();
}

bool TDecorate_Gen::AddContextSources(QStringList& Sources) {
    return m_field && m_field->AddContextSources(Sources);
}

bool TDecorate_Gen::CheckConnection(QStringList& Errors, QStringList& Details,
                                    const QStringList& Reference) {
    return m_field && m_field->CheckConnection(Errors, Details, Reference);
}

void TDecorate_Gen::CollectErrors(QStringList& Errors, QStringList& Details) {
    if (m_field)
        m_field->CollectErrors(Errors, Details);
}

void TDecorate_Gen::SetDecorateField(std::unique_ptr<TField_Gen> Field) {
    // Both pointers would own the same object here, so the parameter lets go; otherwise its
    // destructor would free the field still wrapped.
    if (Field.get() == m_field.get()) {
        Field.release();
        return;
    }
    m_field = std::move(Field);
    if (!m_field)
        return;
    // These are copies made at this moment; a later change to the wrapped field does not reach the
    // decorator.
    PrivateDocument = m_field->PrivateDocument;
    PublicDocument = m_field->PublicDocument;
    Name = m_field->Name;
    Prompt = m_field->Prompt;
    DefaultValue = m_field->DefaultValue;
    Range = m_field->Range;
    Description = m_field->Description;
    Prefix = m_field->Prefix;
    Suffix = m_field->Suffix;
    NulAuthorized = m_field->NulAuthorized;
    EmptyAuthorized = m_field->EmptyAuthorized;
    ErrorMessage = m_field->ErrorMessage;
    setRequest(m_field->request());
    Value.clear();
}

void TDecorate_Gen::DefineProperties(filer::TFiler& Filer) {
    TField_Gen::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("Component"),
        [this](filer::TReader& Reader) {
            try {
                Reader.ReadListBegin();
                while (!Reader.EndOfList()) {
                    std::unique_ptr<filer::TComponent> read = Reader.ReadComponent();
                    // A component that is no field is freed with the local pointer. Should the
                    // list hold several fields, each replaces and frees the one before, so the
                    // last stays.
                    if (auto* field = dynamic_cast<TField_Gen*>(read.get())) {
                        read.release();
                        SetDecorateField(std::unique_ptr<TField_Gen>(field));
                    }
                }
                Reader.ReadListEnd();
            } catch (const std::exception& E) {
                logError(QStringLiteral("DDecorate_Gen"), QStringLiteral("ReadField"),
                         QStringLiteral("ReadComponent Error"), &E);
                // Logged and thrown on, so that the reader's caller learns that loading failed.
                throw;
            }
        },
        [this](filer::TWriter& Writer) {
            try {
                Writer.WriteListBegin();
                // Without a wrapped field an empty list is written, which reads back as no field.
                if (m_field)
                    Writer.WriteComponent(*m_field);
                Writer.WriteListEnd();
            } catch (const std::exception& E) {
                logError(QStringLiteral("DDecorate_Gen"), QStringLiteral("WriteField"),
                         QStringLiteral("WriteComponent Error"), &E);
                throw;
            }
        },
        true);
}

std::unique_ptr<TField_Gen> TDecorate_Gen::newFieldLike(TField_Gen& Source) {
    static const QStringList kinds = {
        QStringLiteral("TFieldInputStandard"), QStringLiteral("TFieldInputValueList"),
        QStringLiteral("TFieldInputCustom"),   QStringLiteral("TFieldRecord"),
        QStringLiteral("TFieldDate"),          QStringLiteral("TFieldTime"),
        QStringLiteral("TFieldCalculated")};
    const filer::TClassInfo& info = Source.GetBaseField()->ClassInfo();
    // Only these classes are known to be fields, which the unchecked cast below relies on. The
    // base field is examined, so a decorated date field yields a plain TFieldDate.
    if (!kinds.contains(info.ClassName()))
        return nullptr;
    return std::unique_ptr<TField_Gen>(static_cast<TField_Gen*>(info.Create().release()));
}

} // namespace vantu::data
