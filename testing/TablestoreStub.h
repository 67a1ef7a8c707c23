#pragma once

#include "platform/com/InterfacedObject.h"
#include "tablestore/ITablestore_It.h"

// A database layer for tests of its callers: no valid context, no record, an empty selection,
// so a fake overrides only what its test looks at.
namespace vantu::testing {

class TTablestoreStub : public TInterfacedObject<ITablestore_It> {
public:
    void SetIdLanguage(int32_t) override {}
    void ContexteIsValide(const QStringList&, uint8_t& Code) override { Code = 1; }
    void GetCurrent(const QString&, QVariant& Value) override { Value = QVariant(); }
    void GetType(const QStringList&, uint8_t& Code) override { Code = 0; }
    void GetMaxLength(const QStringList&, int32_t& Length) override { Length = 0; }
    void Start(bool& EndOfData, const QString&) override { EndOfData = true; }
    void GoNext(bool& EndOfData) override { EndOfData = true; }
    void Close() override {}
    uint8_t InitAnswer(uint8_t, const QStringList&, WId) override { return 1; }
    uint8_t SetParamters(uint8_t, const QStringList&) override { return 1; }
    void GetFiltersList(QStringList&) override {}
    void GetIndexList(QStringList&) override {}
    uint8_t GetIndexFieldNames(const QString&, QStringList&) override { return 1; }
};

} // namespace vantu::testing
