/*
 * Gives tests a database layer that holds no data and ignores what it is told. Navigation reports
 * the end at once, queries answer fixed codes or empty values, and setters have empty bodies. The
 * stub adds no state, so calls need no particular order and opening or closing changes nothing.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "tablestore/ITablestore_It.h"

// A database layer for tests of its callers: no valid context, no record, an empty selection,
// every change refused, so a fake overrides only what its test looks at.
namespace vantu::testing {

class TTablestoreStub : public TInterfacedObject<ITablestore_It> {
public:
    uint8_t InitAnswer(uint8_t, const QStringList&, WId) override { return 1; }
    uint8_t SetParamters(uint8_t, const QStringList&) override { return 1; }
    // Start and GoNext both set EndOfData, so a caller's loop over records ends before its first
    // pass, and still ends if a fake overrides Start alone to offer one record.
    void Start(bool& EndOfData, const QString&) override { EndOfData = true; }
    // Overwrites the caller's variable with an invalid QVariant, so no value from an earlier read
    // survives.
    void GetCurrent(const QString&, QVariant& Value) override { Value = QVariant(); }
    bool AnswerLacksField(const QString&) override { return false; }
    void GetType(const QStringList&, uint8_t& Code) override { Code = 0; }
    void GetMaxLength(const QStringList&, int32_t& Length) override { Length = 0; }
    void GoNext(bool& EndOfData) override { EndOfData = true; }
    void FreeAnswer() override {}
    // The list queries leave the caller's list untouched; entries already in it remain.
    void GetFiltersList(QStringList&) override {}
    uint8_t GetDistinctValues(const QStringList&, QStringList&) override { return 1; }
    void GetQueryList(QStringList&) override {}
    void GetIndexList(QStringList&) override {}
    uint8_t GetIndexFieldNames(const QString&, QStringList&) override { return 1; }
    uint8_t CreateRef(uint8_t, const QStringList&, QStringList&, IData_IT*, WId) override {
        return 1;
    }
    uint8_t DeleteRef(uint8_t, const QStringList&, QStringList&) override { return 1; }
    uint8_t UpdateRef(uint8_t, const QStringList&, QStringList&, IData_IT*, WId) override {
        return 1;
    }
    uint8_t ReadAnswer(uint8_t, const QStringList&, QStringList&, WId) override { return 1; }
    // Callers must allow for null here, and from AnswerModel as well.
    tablestore::TTablestore_Imp* GetInstance() override { return nullptr; }
    void FreeTablestore() override {}
    uint8_t WizardTablestore(uint8_t, const QStringList&, QStringList&, WId) override { return 1; }
    uint8_t FileDescriptor(WId) override { return 1; }
    // Answers 6 where the other operations that return a code answer 1, and leaves the filter text
    // as it was.
    uint8_t ApplyFilter(QString&) override { return 6; }
    void UnFilter() override {}
    void SetCriterValue(int32_t, const QString&) override {}
    void GetDefaultFilter(QString&) override {}
    void GetCriterList(QStringList&) override {}
    void GetCriterInfos(int32_t, QStringList&) override {}
    void GetTableFromFilter(const QStringList&, QStringList&) override {}
    void SetIdLanguage(int32_t) override {}
    uint8_t CreateDefaultFilter(const QStringList&, QStringList&) override { return 1; }
    void ContexteIsValide(const QStringList&, uint8_t& Code) override { Code = 1; }
    void Close() override {}
    uint8_t ActivateQuery(QStringList&, WId) override { return 1; }
    QAbstractItemModel* AnswerModel(uint8_t) override { return nullptr; }
};

} // namespace vantu::testing
