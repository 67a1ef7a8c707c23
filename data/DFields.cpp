/*
 * Gives every field kind its default behaviour and its stored properties. A plain field acts as a
 * chain of one: it is its own base field, has no decorations, and removing or detaching one gives
 * the field itself back. Kinds and decorations override what differs, while Assign, decorated and
 * logError are shared helpers they build on. The free functions at the end serve the kinds that
 * cast fields, keep plug-in texts or store a list of strings.
 */
#include "data/DFields.h"

#include "common/zErrorMg.h"
#include "data/DListField.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/Filer.h"

namespace vantu::data {

const filer::TClassInfo& TField_Gen::StaticClassInfo() {
    using namespace filer::published;
    // Built once, on the first call. Each entry ties a stored property name to a member, so the
    // member may be renamed, but changing the quoted name would lose the property of existing
    // documents.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TField_Gen, filer::TComponent>(
        "TField_Gen", {
                          String("PrivateDocument", &TField_Gen::PrivateDocument),
                          String("PublicDocument", &TField_Gen::PublicDocument),
                          String("Name", &TField_Gen::Name),
                          String("Prompt", &TField_Gen::Prompt),
                          Enumeration("Range", &TField_Gen::Range, rangeNames()),
                          Strings("Description", &TField_Gen::Description),
                          WideString("Value", &TField_Gen::Value),
                          WideString("InitialValue", &TField_Gen::InitialValue)
                              .Stored(&TField_Gen::storesInitialValue),
                          WideString("DefaultValue", &TField_Gen::DefaultValue),
                          WideString("Prefix", &TField_Gen::Prefix),
                          WideString("Suffix", &TField_Gen::Suffix),
                          Boolean("NulAuthorized", &TField_Gen::NulAuthorized),
                          Boolean("EmptyAuthorized", &TField_Gen::EmptyAuthorized),
                          String("ErrorMessage", &TField_Gen::ErrorMessage),
                      });
    return info;
}

TField_Gen::TField_Gen(filer::TComponent* Owner) : filer::TComponent(Owner) {}

TField_Gen::~TField_Gen() = default;

void TField_Gen::GetReferencedFields(TListField&) {}

void TField_Gen::GetAllReferencedFields(TListField&) {}

void TField_Gen::Assign(TField_Gen& Source) {
    // A decorated Source is read through its base field, so properties held by the decoration
    // itself are not taken over here.
    TField_Gen& base = *Source.GetBaseField();
    Value = base.Value;
    InitialValue = base.InitialValue;
    Prompt = base.Prompt;
    DefaultValue = base.DefaultValue;
    Range = base.Range;
    Prefix = base.Prefix;
    Suffix = base.Suffix;
    NulAuthorized = base.NulAuthorized;
    EmptyAuthorized = base.EmptyAuthorized;
    Description = base.Description;
    PrivateDocument = base.PrivateDocument;
    PublicDocument = base.PublicDocument;
    ErrorMessage = base.ErrorMessage;
    // Only the pointer is copied: both fields then share one link.
    m_request = base.m_request;
}

TCtxtTypes TField_Gen::GetKinds() const {
    return {};
}

void TField_Gen::GetValue(int32_t, QString& Text) {
    // The raw value, without affixes and whatever First is; a kind that prints anything else must
    // override this.
    Text = Value;
}

bool TField_Gen::CheckValue(const QString&) {
    return true;
}

uint8_t TField_Gen::GetValueType() {
    return vtText;
}

void TField_Gen::IncrementFolio() {}

bool TField_Gen::HasDecorator(uint8_t) const {
    return false;
}

TField_Gen* TField_Gen::GetDecorator(uint8_t) {
    return nullptr;
}

TField_Gen* TField_Gen::GetBaseField() {
    return this;
}

TField_Gen* TField_Gen::RemoveDecorator(uint8_t) {
    return this;
}

TField_Gen* TField_Gen::DetachBaseField() {
    return this;
}

bool TField_Gen::HasCircularReference() {
    return false;
}

bool TField_Gen::IsContextValid() {
    return false;
}

bool TField_Gen::AddContextSources(QStringList&) {
    return false;
}

bool TField_Gen::CheckConnection(QStringList&, QStringList&, const QStringList&) {
    return false;
}

bool TField_Gen::IsCounter() const {
    return false;
}

int32_t TField_Gen::GetMaxLength() {
    return 0;
}

void TField_Gen::CollectErrors(QStringList&, QStringList&) {}

bool TField_Gen::HasAffixOrInterpretation() const {
    // HasDecorator is virtual, so a decoration can answer for its chain; for a plain field the
    // affixes alone decide.
    return !Prefix.isEmpty() || !Suffix.isEmpty() || HasDecorator(dkInterpretation);
}

QString TField_Gen::decorated(const QString& Text) const {
    return Prefix + Text + Suffix;
}

void TField_Gen::logError(const QString& Unit, const QString& MethodName, const QString& Info,
                          const std::exception* E) const {
    LogError(Unit, ClassName(), MethodName, Info, E, Continuable);
}

void raiseOtherKind(const TField_Gen& Field) {
    // This must throw on every path, because fieldAs has no value to return after the call.
    throw EVantuError("EInvalidCast", "Field of another kind: " + Field.ClassName().toStdString());
}

QString ownedText(const QString& Text) {
    // Building from pointer and length copies the characters; returning Text itself would only
    // share its buffer.
    return QString(Text.constData(), Text.size());
}

void defineStringList(filer::TFiler& Filer, QStringList& List, const TField_Gen& Owner,
                      const QString& Unit) {
    // The callbacks hold List and Owner by reference, so both must outlive their use by Filer;
    // Unit is held by value.
    Filer.DefineProperty(
        QStringLiteral("List"),
        [&List, &Owner, Unit](filer::TReader& Reader) {
            try {
                Reader.ReadListBegin();
                // Strings are appended as they are read, so those read before a failure remain in
                // List.
                while (!Reader.EndOfList())
                    List.append(Reader.ReadString());
                Reader.ReadListEnd();
            } catch (const std::exception& E) {
                LogError(Unit, Owner.ClassName(), QStringLiteral("ReadList"),
                         QStringLiteral("Reader Error"), &E, Continuable);
                // Passed on after logging, since the stream now stands somewhere inside the list
                // and the next property could not be read from there.
                throw;
            }
        },
        [&List](filer::TWriter& Writer) {
            Writer.WriteListBegin();
            for (const QString& Line : List)
                Writer.WriteString(Line);
            Writer.WriteListEnd();
        },
        !List.isEmpty());
}

} // namespace vantu::data
