#pragma once

#include "platform/com/InterfacedObject.h"
#include "tablestore/ITablestore_It.h"

#include <memory>

// The COM object "Tablestore_It" of the Tablestore library: each method forwards to the
// service, with the caller's window as the application window where a dialog may show, and
// writes one error-log record when the call fails.
namespace vantu::tablestore {

class TTablestore_In;

class TTablestore_Imp : public TInterfacedObject<ITablestore_It> {
public:
    TTablestore_Imp();
    ~TTablestore_Imp() override;

    // Null after FreeTablestore, or when the creation failed (logged under "Initialize").
    TTablestore_In* worker() { return m_in.get(); }

    uint8_t InitAnswer(uint8_t Kind, const QStringList& Fields, WId AppHandle) override;
    uint8_t SetParamters(uint8_t Kind, const QStringList& Params) override;
    void Start(bool& EndOfData, const QString& Selection) override;
    void GetCurrent(const QString& FieldName, QVariant& Value) override;
    bool AnswerLacksField(const QString& FieldName) override;
    void GetType(const QStringList& Context, uint8_t& Code) override;
    void GetMaxLength(const QStringList& Context, int32_t& Length) override;
    void GoNext(bool& EndOfData) override;
    void FreeAnswer() override;
    void GetFiltersList(QStringList& Names) override;
    uint8_t GetDistinctValues(const QStringList& Params, QStringList& Answer) override;
    void GetQueryList(QStringList& Names) override;
    void GetIndexList(QStringList& Names) override;
    uint8_t GetIndexFieldNames(const QString& IndexName, QStringList& Fields) override;
    uint8_t CreateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                      IData_IT* DataIntf, WId AppHandle) override;
    uint8_t DeleteRef(uint8_t Kind, const QStringList& Params, QStringList& Answer) override;
    uint8_t UpdateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                      IData_IT* DataIntf, WId AppHandle) override;
    uint8_t ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                       WId AppHandle) override;
    TTablestore_Imp* GetInstance() override { return this; }
    void FreeTablestore() override;
    uint8_t WizardTablestore(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                             WId AppHandle) override;
    uint8_t FileDescriptor(WId AppHandle) override;
    uint8_t ApplyFilter(QString& SQL) override;
    void UnFilter() override;
    void SetCriterValue(int32_t Index, const QString& Value) override;
    void GetDefaultFilter(QString& Name) override;
    void GetCriterList(QStringList& List) override;
    void GetCriterInfos(int32_t Index, QStringList& Infos) override;
    void GetTableFromFilter(const QStringList& Params, QStringList& Answer) override;
    void SetIdLanguage(int32_t Language) override;
    uint8_t CreateDefaultFilter(const QStringList& Params, QStringList& Answer) override;
    void ContexteIsValide(const QStringList& Context, uint8_t& Code) override;
    void Close() override;
    uint8_t ActivateQuery(QStringList& Answer, WId AppHandle) override;
    QAbstractItemModel* AnswerModel(uint8_t Which) override;

private:
    // Runs the call on the service; a failure is logged under Method (Info: Method + " Error"
    // unless given) and the call returns normally.
    template <class Work> void guarded(const char* Method, Work&& Run, const char* Info = nullptr);
    // The same with AppHandle as the application window for the call's duration.
    template <class Work> void adopting(const char* Method, WId AppHandle, Work&& Run);

    std::unique_ptr<TTablestore_In> m_in;
};

} // namespace vantu::tablestore
