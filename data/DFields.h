#pragma once

#include "data/DFieldTypes.h"
#include "platform/filer/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The base of every variable field: a value typed in, chosen, masked, read from a record, taken
// from the clock, computed by a formula, and the decorations (counter, interpretation) that
// wrap any of them. The rest of the engine handles fields only through these operations.
namespace vantu::data {

class TListField;
class TRequestField;

class TField_Gen : public filer::TComponent {
    VANTU_PERSISTENT(TField_Gen)
public:
    // Range rUnknown, empty texts and description, both authorisations false, no link.
    explicit TField_Gen(filer::TComponent* Owner = nullptr);
    ~TField_Gen() override;
    TField_Gen(const TField_Gen&) = delete;
    TField_Gen& operator=(const TField_Gen&) = delete;

    // The link to the field service (CreateLinked sets it after construction).
    TRequestField* request() const { return m_request; }
    void setRequest(TRequestField* Link) { m_request = Link; }

    // Adds the fields a formula names; the others add nothing.
    virtual void GetReferencedFields(TListField& List);
    virtual void GetAllReferencedFields(TListField& List);
    // Copies the common properties of Source's base field, never the name; each kind then
    // appends or copies its own. Fields are only assigned into when freshly created.
    virtual void Assign(TField_Gen& Source);
    virtual TCtxtType GetKind() const = 0;
    // The decorations of the chain; empty for a plain field.
    virtual TCtxtTypes GetKinds() const;
    // The printed text. First is 1 for the first label of a job, 0 afterwards.
    virtual void GetValue(int32_t First, QString& Text);
    virtual bool CheckValue(const QString& Text);
    // vtReal, vtInteger, vtBoolean or vtText.
    virtual uint8_t GetValueType();
    virtual void IncrementFolio();
    // Decoration dkCounter or dkInterpretation; a plain field has none.
    virtual bool HasDecorator(uint8_t Kind) const;
    virtual TField_Gen* GetDecorator(uint8_t Kind);
    virtual TField_Gen* GetBaseField();
    // The new head of the chain once the decoration is gone.
    virtual TField_Gen* RemoveDecorator(uint8_t Kind);
    // The object whose deletion frees the whole chain.
    virtual TField_Gen* DetachBaseField();
    virtual bool IsVaryingPerLabel() = 0;
    virtual bool HasCircularReference();
    virtual bool IsContextValid();
    virtual bool AddContextSources(QStringList& Sources);
    // True when the field draws on another database connection than Reference.
    virtual bool CheckConnection(QStringList& Errors, QStringList& Details,
                                 const QStringList& Reference);
    virtual bool IsCounter() const;
    // 0: no known maximum.
    virtual int32_t GetMaxLength();
    // Findings as "key=value" texts: about the field into Errors, database notes into Details.
    virtual void CollectErrors(QStringList& Errors, QStringList& Details);

    // Prefix or suffix set, or an interpretation on the chain.
    bool HasAffixOrInterpretation() const;

    // Prefix + Text + Suffix, each affix only when set.
    QString decorated(const QString& Text) const;

    QString PrivateDocument;
    QString PublicDocument;
    // The field's name in formulas, on label objects and in files (the component name stays
    // empty).
    QString Name;
    QString Prompt;
    TRange Range = rUnknown;
    QStringList Description;
    QString Value;
    QString InitialValue;
    QString DefaultValue;
    QString Prefix;
    QString Suffix;
    bool NulAuthorized = false;
    bool EmptyAuthorized = false;
    QString ErrorMessage;

protected:
    // The counter does not store InitialValue.
    virtual bool storesInitialValue() const { return true; }

    // Logs a failure caught in a field at level Continuable.
    void logError(const QString& Unit, const QString& MethodName, const QString& Info,
                  const std::exception* E) const;

private:
    TRequestField* m_request = nullptr;
};

[[noreturn]] void raiseOtherKind(const TField_Gen& Field);
// The field as the kind T; raises EVantuError for a field of another kind.
template <class T> T& fieldAs(TField_Gen& Field) {
    if (auto* typed = dynamic_cast<T*>(&Field))
        return *typed;
    raiseOtherKind(Field);
}

// A copy of Text with storage of its own. Texts handed out by a plug-in may point into the
// plug-in's constant data, which goes when the library is freed.
QString ownedText(const QString& Text);

// "List": the strings of a field's list in order (value-list choices, formula lines), written
// when the list has any. Reading appends to List; a failure is logged under Unit, "ReadList",
// "Reader Error" and ends the reading of the component.
void defineStringList(filer::TFiler& Filer, QStringList& List, const TField_Gen& Owner,
                      const QString& Unit);

} // namespace vantu::data
