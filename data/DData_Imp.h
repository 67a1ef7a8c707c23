#pragma once

#include "data/DData_In.h"
#include "data/IData_IT.h"
#include "platform/com/InterfacedObject.h"

// The Data object "Data_It": the variable data engine as the other deliverables reach it. Each
// object runs the general initialisation when it is made and keeps its own field lists. The
// guarded operations log a failure under "DData_imp" and their own name and return normally.
namespace vantu::data {

// The owner of the library's dialogs and message boxes, for every object of the library: the
// window of SetAppHandle, or the caller's window while a dialog method runs. The library only
// passes it on to its dialogs.
struct TAppWindow {
    WId Handle = 0;
    QWidget* Widget = nullptr;
};
TAppWindow libraryAppWindow();

class TData_Imp : public TInterfacedObject<IData_IT> {
public:
    TData_Imp();
    ~TData_Imp() override;

    // Null when the creation failed (logged under "Initialize").
    TData_In* worker() { return m_in.get(); }

    void SetAppHandle(WId Handle) override;
    void SetTablestore(ITablestore_It* Tablestore) override;
    void Reserved(IInterface*) override {}
    void SetParam(const QString& PublicFile, const QString& DocumentFile) override;
    void SetParamNewDoc(const QString& PublicFile, const QString& DocumentFile) override;
    void ChangeCurrentPrivateDoc(const QString& DocumentFile) override;
    void ChangeCurrentPublicDoc(const QString& PublicFile) override;
    void CreateField(uint8_t& Result, QString& Name, uint8_t Kind, QWidget* AppHandle) override;
    void CopyField(uint8_t& Result, QString& Name, QWidget* AppHandle) override;
    void UpdateField(uint8_t& Result, QString& Name, QWidget* AppHandle) override;
    void ConsultField(const QString& Name, QWidget* AppHandle) override;
    void DeleteField(uint8_t& Result, const QString& Name) override;
    void WizardField(uint8_t& Result, QString& Name, QWidget* AppHandle) override;
    void CloseDocument(const QString& DocumentFile) override;
    bool SavePrivateField(const QString& DocumentFile, const QString& FileName) override;
    void SavePublicField(const QString& PublicFile, const QString& FileName) override;
    void CloseAll() override;
    void SaveAllDocuments() override;
    void SetIdLanguage(int32_t Language) override;
    void CreateRecordField(uint8_t& Result, const QStringList& Description, QString& Name,
                           uint8_t Range) override;
    void GetRecordBinding(uint8_t& Result, QStringList& Strings) override;
    void GetFieldBinding(uint8_t& Result, QStringList& Strings, const QString& Name) override;
    void IsRecord(bool& IsRecord) override;
    bool ReloadPrivateFields() override;
    void InitPrint(ITablestore_It* Tablestore, IInfoP_It* Info) override;
    bool SaveToTemporaryFile(const QString& FileName) override;
    void SetListField(const QStringList& Names, bool& Ok) override;
    void SetListAllFields() override;
    void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) override;
    void VerifieValueFieldInput(const QString& Name, const QString& Value, bool& Ok) override;
    bool InquireFields() override;
    void IsExistField(const QString& Name, bool& Exists) override;
    void ReleasePrintInfo() override;
    void CreateEAN128Formula(QString& Name, uint8_t Range, const QString& Formula) override;
    uint8_t GetFieldCharType(const QString& Name) override;
    void GetContextFromDyn(QStringList& Names, const QString& DocumentFile,
                           const QString& PublicFile, uint8_t Kind, QStringList& Values) override;
    void GetDynMaxCharList(QStringList& Names) override;
    void GetDynContent(uint8_t Kind, QStringList& List) override;
    void GetDynFieldTypes(QStringList& Names) override;
    void GetFieldError(const QStringList& Names, QStringList& Errors,
                       QStringList& Details) override;
    void ClearCounterFlags() override;
    bool CollectCounters() override;
    void RestoreCounterFlags() override;
    bool GiveBackCounterValues() override;

private:
    // Runs Work on the worker, logging a failure under MethodName.
    template <class Work> void guarded(const char* MethodName, Work&& Run);
    // The dialog methods: AppHandle owns the dialog while it runs.
    template <class Work> void withOwner(QWidget* AppHandle, Work&& Run);
    TFieldMg& manager() { return m_in->service().fieldManager(); }
    TSvrMngField& fields() { return m_in->service(); }

    std::unique_ptr<TData_In> m_in;
    bool m_handleReplaced = false;
    TAppWindow m_savedHandle;
};

} // namespace vantu::data
