#pragma once

// What the tests of the variable fields share: the Data library loaded as the hosts have it
// (its settings server), a data root of their own, the field classes registered, the request
// link and database layer of a field service, and the error log read back.
#include "common/testing/SettingsTestLog.h"
#include "data/DListField.h"
#include "data/DRegisterFields.h"
#include "data/DRequestField.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InterfacedObject.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "tablestore/ITablestore_It.h"
#include "testing/TablestoreStub.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>

namespace vantu::datatest {

using vantu::testing::errorLogEntries;

// Frees a field chain through its head.
struct TChainDeleter {
    void operator()(data::TField_Gen* Field) const { delete Field->DetachBaseField(); }
};
template <class T> using TChain = std::unique_ptr<T, TChainDeleter>;

// A list that frees its fields.
class TOwnedFields : public data::TListField {
public:
    ~TOwnedFields() override { FreeObjects(); }
};

// The database layer: a valid context unless told otherwise, the values of the current record
// by column name, one type and length for every column.
class TFakeTablestore : public vantu::testing::TTablestoreStub {
public:
    void ContexteIsValide(const QStringList& Context, uint8_t& Code) override {
        Code = ValidityCode;
        LastContext = Context;
    }
    void GetCurrent(const QString& FieldName, QVariant& Value) override {
        Value = Record.value(FieldName);
    }
    void GetType(const QStringList&, uint8_t& Code) override { Code = TypeCode; }
    void GetMaxLength(const QStringList&, int32_t& Length) override { Length = MaxLength; }

    uint8_t ValidityCode = 0;
    uint8_t TypeCode = 1;
    int32_t MaxLength = 0;
    QMap<QString, QVariant> Record;
    QStringList LastContext;
};

// The field service as the fields see it.
class TFakeRequest : public data::TRequestField {
public:
    ITablestore_It* GetTablestore() override { return Tablestore.get(); }
    void GetListWithoutDoublons(data::TListField& List) override {
        for (data::TField_Gen* field : Known)
            List.Add(field);
    }
    bool IsWorkingListSet() override { return PrintRun; }

    ComPtr<TFakeTablestore> Tablestore;
    data::TListField Known;
    bool PrintRun = false;
};

// A test with the Data library loaded, a fresh data root, the field classes registered and a
// message recorder in place.
class TDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = dlopen(QFile::encodeName(programDir() + QStringLiteral("/Data.so")).constData(),
                        RTLD_NOW);
        ASSERT_NE(m_data, nullptr) << dlerror();
        data::registerFieldClasses();
    }
    void TearDown() override {
        data::unregisterFieldClasses();
        if (m_data != nullptr)
            dlclose(m_data);
    }

    testing::TempHome m_home;
    RecordingMessageService m_messages;
    ScopedMessageService m_scopedMessages{m_messages};
    void* m_data = nullptr;
};

} // namespace vantu::datatest
