/*
 * Stands in for the variable data object with fixed answers, given either as return values or
 * through reference parameters. No call changes the object, so an answer never depends on earlier
 * calls, and saving or closing documents has no effect. A fake derives from it directly, with the
 * interface counting already supplied by TInterfacedObject.
 */
#pragma once

#include "data/IData_IT.h"
#include "platform/com/InterfacedObject.h"

// A variable data object for tests of its callers: every operation does nothing and answers
// false, 1 or 0 (the writes of the variables answer that they wrote), so a fake overrides only
// what its test looks at.
namespace vantu::testing {

// Unlike a stub templated on its base, this one fixes the base itself, so a fake needs to name
// only this class.
class TDataStub : public TInterfacedObject<IData_IT> {
public:
    void SetAppHandle(WId) override {}
    // The pointer is neither stored nor counted, so the stub does not keep the table store alive.
    void SetTablestore(ITablestore_It*) override {}
    void Reserved(IInterface*) override {}
    void SetParam(const QString&, const QString&) override {}
    void SetParamNewDoc(const QString&, const QString&) override {}
    void ChangeCurrentPrivateDoc(const QString&) override {}
    void ChangeCurrentPublicDoc(const QString&) override {}
    // Only Result is written; the name passed by reference comes back unchanged. Copying, updating
    // and the wizard behave alike.
    void CreateField(uint8_t& Result, QString&, uint8_t, QWidget*) override { Result = 1; }
    void CopyField(uint8_t& Result, QString&, QWidget*) override { Result = 1; }
    void UpdateField(uint8_t& Result, QString&, QWidget*) override { Result = 1; }
    void ConsultField(const QString&, QWidget*) override {}
    void DeleteField(uint8_t& Result, const QString&) override { Result = 1; }
    void WizardField(uint8_t& Result, QString&, QWidget*) override { Result = 1; }
    void CloseDocument(const QString&) override {}
    bool SavePrivateField(const QString&, const QString&) override { return true; }
    void SavePublicField(const QString&, const QString&) override {}
    void CloseAll() override {}
    void SaveAllDocuments() override {}
    void SetIdLanguage(int32_t) override {}
    void CreateRecordField(uint8_t& Result, const QStringList&, QString&, uint8_t) override {
        Result = 1;
    }
    void GetRecordBinding(uint8_t& Result, QStringList&) override { Result = 1; }
    // Answers 7 where the record binding above answers 1, so the two calls can be told apart by
    // Result. Both leave the list as it was.
    void GetFieldBinding(uint8_t& Result, QStringList&, const QString&) override { Result = 7; }
    void IsRecord(bool& Value) override { Value = false; }
    bool ReloadPrivateFields() override { return false; }
    void InitPrint(ITablestore_It*, IInfoP_It*) override {}
    bool SaveToTemporaryFile(const QString&) override { return true; }
    void SetListField(const QStringList&, bool& Ok) override { Ok = false; }
    void SetListAllFields() override {}
    // Ok is set to false and the list pointer is never followed, so a null list does no harm here.
    void GetListFieldInput(QList<TInfoField_Gen*>*, bool& Ok) override { Ok = false; }
    void VerifieValueFieldInput(const QString&, const QString&, bool& Ok) override { Ok = false; }
    bool InquireFields() override { return false; }
    void IsExistField(const QString&, bool& Exists) override { Exists = false; }
    void ReleasePrintInfo() override {}
    void CreateEAN128Formula(QString&, uint8_t, const QString&) override {}
    uint8_t GetFieldCharType(const QString&) override { return 0; }
    void GetContextFromDyn(QStringList&, const QString&, const QString&, uint8_t,
                           QStringList&) override {}
    // Nothing is added or cleared: a caller that passes an empty list gets an empty list back, and
    // one that reuses a filled list still sees its old entries.
    void GetDynMaxCharList(QStringList&) override {}
    void GetDynContent(uint8_t, QStringList&) override {}
    void GetDynFieldTypes(QStringList&) override {}
    void GetFieldError(const QStringList&, QStringList&, QStringList&) override {}
    void ClearCounterFlags() override {}
    // Collecting answers false while giving values back answers true, and neither touches a
    // counter.
    bool CollectCounters() override { return false; }
    void RestoreCounterFlags() override {}
    bool GiveBackCounterValues() override { return true; }
};

} // namespace vantu::testing
