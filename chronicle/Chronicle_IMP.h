/*
 * Declares the object that stands between callers of IChronicle_IT and the working class
 * TChronicle_IN, which it owns and keeps out of this header. Callers hold it by reference count
 * through the interface. The methods share no state but the worker, so what one call sets, such as
 * the session's definition, is seen by the next through that worker.
 */
#pragma once

#include "chronicle/IChronicle_IT.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

namespace vantu::chronicle {

// A forward declaration is enough here because the constructor and destructor are defined in the
// .cpp file, where the type is complete. An inline or defaulted destructor in this header would
// not compile for includers that lack the full class.
class TChronicle_IN;

// The print history's interface over its working object. Nothing a method meets leaves it: each
// failure is logged under the method's name and answers the method's failure value.
class TChronicle_IMP : public TInterfacedObject<IChronicle_IT> {
public:
    TChronicle_IMP();
    ~TChronicle_IMP() override;

    void SetLanguage(int32_t Language) override;
    void SetActive(WordBool Value) override;
    WordBool IsActive() override;
    void SetLocalMode(WordBool Value) override;
    // Answers a plain bool, unlike IsActive, so no WordBool conversion takes place.
    bool IsLocalMode() override;
    void SetCurrentGlobal(const QString& Name) override;
    QString GetCurrentGlobal() override;
    void ListGlobals(QStringList& Names) override;
    void EditGlobal(const QString& Name, QStringList& PublicFields, QStringList& OtherFields,
                    WId AppHandle) override;
    void RenameGlobal(const QString& OldName, const QString& NewName) override;
    void DuplicateGlobal(const QString& SourceName, const QString& NewName) override;
    void RemoveGlobal(const QString& Name) override;
    void EditLocal(const QString& Name, QStringList& PublicFields, QStringList& OtherFields,
                   WId AppHandle) override;
    void DeleteLocal(const QString& Name) override;
    WordBool HasOwnDefinition(const QString& DocumentPath) override;
    QString GetReportFile(const QString& Name) override;
    QString GetEditedName() override;
    int32_t GetStructure(const QString& Name) override;
    QString GetDocumentPath(const QString& Name) override;
    void ListFields(const QString& Name, QStringList& Fields) override;
    WordBool OpenSession(const QString& DocumentName) override;
    WordBool CloseSession() override;
    void SetLabelName(const QString& Value) override;
    void SetPort(const QString& Value) override;
    void SetPrinter(const QString& Value) override;
    void SetPrintername(const QString& Value) override;
    void SetFormatName(const QString& Value) override;
    void SetFormatSize(const QString& Value) override;
    void SetQuantity(const QString& Value) override;
    void SetOperator(const QString& Value) override;
    void SetValues(const QStringList& Values) override;
    void WriteRecord() override;
    void SetAutoCommit(WordBool Value) override;
    void SetFilename(const QString& Value) override;
    void SetTransmission(const QString& Value) override;
    void Commit() override;
    void Flush() override;
    void RenameDefinitionFile(const QString& OldName, const QString& NewName) override;
    void SetHeader(const QStringList& Names) override;

private:
    // Gives the worker or throws when there is none, so it belongs inside a guarded call.
    TChronicle_IN& w();
    // Shared by EditGlobal and EditLocal; Local selects the dialog's mode and whether the chosen
    // fields are kept.
    void editDefinition(bool Local, const QString& Name, QStringList& PublicFields,
                        QStringList& OtherFields, WId AppHandle);

    // Null when construction failed; reach it through w(), which checks for that.
    std::unique_ptr<TChronicle_IN> Worker;
};

} // namespace vantu::chronicle
