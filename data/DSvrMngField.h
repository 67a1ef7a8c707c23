#pragma once

#include "data/DFieldMg.h"
#include "data/DIntDlg.h"
#include "data/DItMg.h"
#include "data/DRequestField.h"

#include <QStringList>

#include <memory>

// The field service of one Data object: it owns the field manager, the holder of the database
// layer and print information, and the request link of every field it creates or loads. It
// runs the variable dialogs, creates variables without one, makes names valid and unique and
// answers the designer's and the print engine's questions. Failures of the operations with a
// logged name are logged under "DSvrMngField" and the operation answers as set so far.
namespace vantu::data {

class TSvrMngField;

// The fields' way back to their service.
class TServiceRequest : public TRequestField {
public:
    explicit TServiceRequest(TSvrMngField& Service) : m_service(Service) {}
    ITablestore_It* GetTablestore() override;
    void GetListWithoutDoublons(TListField& List) override;
    bool IsWorkingListSet() override;

private:
    TSvrMngField& m_service;
};

class TSvrMngField {
public:
    TSvrMngField();
    virtual ~TSvrMngField();
    TSvrMngField(const TSvrMngField&) = delete;
    TSvrMngField& operator=(const TSvrMngField&) = delete;
    virtual QString ClassName() const { return QStringLiteral("TSvrMngField"); }

    TFieldMg& fieldManager() { return *m_fieldManager; }
    TInterfaceMg& interfaces() { return *m_interfaces; }
    TRequestField& request() { return *m_request; }
    // Replaces the launcher of the dialogs (tests script the dialogs through it).
    void setDialogLauncher(TDialogLauncherFactory Factory) { m_launcher = std::move(Factory); }

    // A new field of Kind (19 to 27) with the request link; null for any other kind.
    std::unique_ptr<TField_Gen> CreateFieldOfKind(TCtxtType Kind);
    std::unique_ptr<TField_Gen> CreateFieldOfKindOf(const QString& Name);
    bool IsExistField(const QString& Name);
    // A valid name no private or public field has (letter case ignored): Name, Name01 ...
    void MakeUniqueName(QString& Name);

    uint8_t CreateField(QString& Name, TCtxtType Kind);
    uint8_t CopyField(QString& Name);
    uint8_t UpdateField(QString& Name);
    void ConsultField(const QString& Name);
    void ConsultFieldFromFormula(const QString& Name);
    uint8_t DeleteField(const QString& Name);
    uint8_t WizardField(QString& Name);
    uint8_t CreateRecordField(const QStringList& Description, QString& Name, uint8_t Range);
    uint8_t GetRecordBinding(QStringList& Strings);
    uint8_t GetFieldBinding(QStringList& Strings, const QString& Name);
    void CreateEAN128Formula(QString& Name, uint8_t Range, const QString& Formula);
    uint8_t GetFieldCharType(const QString& Name);
    bool VerifieValueFieldInput(const QString& Name, const QString& Value);

    void GetDynMaxCharList(QStringList& Names);
    void GetDynContent(uint8_t Kind, QStringList& List);
    void GetDynFieldTypes(QStringList& Names);
    void GetFieldError(const QStringList& Names, QStringList& Errors, QStringList& Details);

    void SetTablestore(IInterface* Intf) { m_interfaces->SetTablestore(Intf); }
    bool CreatePaoDataFile() {
        return m_fieldManager->CreatePaoDataFile(m_interfaces->GetPrintInfo());
    }
    bool CollectCounters();
    void ClearCounterFlags();
    void RestoreCounterFlags() { m_fieldManager->RestoreCounterFlags(); }

private:
    // Adds an accepted new field: paths, list (a public one through the store, under its
    // lock), catalogue; Name takes its name. False when it could not be added.
    bool addAccepted(std::unique_ptr<TField_Gen> Field, QString& Name);
    // The public list as the public store holds it now, so no stale list is ever written back.
    void reloadPublic();
    void applyEdit(uint8_t Mode, const QString& Name, QString* NewName, uint8_t& Result);
    std::unique_ptr<TIntDLG> launcher(uint8_t Mode) const;
    void log(const QString& MethodName, const QString& Info, const std::exception& E) const;

    std::unique_ptr<TRequestField> m_request;
    std::unique_ptr<TFieldMg> m_fieldManager;
    std::unique_ptr<TInterfaceMg> m_interfaces;
    TDialogLauncherFactory m_launcher;
};

} // namespace vantu::data
