#pragma once

#include "TablestoreTestEnv.h"

#include "platform/testing/IniPeer.h"
#include "platform/testing/QtPrinters.h"

#include "common/ProgramState.h"
#include "tablestore/STModel.h"
#include "tablestore/STSidCatalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantu::tablestore::testing {

// A data root of its own, its model folder "IniFiles/" and the files in it.
class ModelFilesTest : public TablestoreTest {
public:
    QString folder() const;
    QString path(const QString& Name) const;
    // Writes a model file; the text's line ends become CR LF, as the files are written.
    void put(const QString& Name, const QByteArray& Text) const;
    QByteArray bytes(const QString& Name) const;
    // Every file of the model folder with its bytes.
    std::map<QString, QByteArray> snapshot() const;
    // The error log's text so far.
    QString errorLog() const;

protected:
    void SetUp() override;

    TScopedProgramState state;
};

// The model as lines, every definition with its fields and members, for comparing two models.
QStringList dumpModel(const TModel& Model);

// The file as crudini reads it: "[ section ] key = value" per key, in file order.
QStringList crudiniLines(const QString& Path);
// The file as Python's configparser reads it (platform/testing/IniPeer.h).
using vantu::testing::configparserLines;
// Runs a Python program with Debian's python3 and the arguments; its standard output.
std::string pythonWith(const std::string& Program, const std::vector<std::string>& Arguments);

// The model of the stored-form fixture: source Stock, databases Main and Archive, table Items
// (fields Code and Qty, index Primary on A,B, filter F with two criteria) and a query of three
// SQL lines.
void putStockModel(const ModelFilesTest& Test);

// Records what the model writes into the catalogue and answers keys from 100 up.
class TRecordingSidCatalogue : public ISidCatalogue {
public:
    struct Call {
        QString what;      // "Source", "DB", "Table", "Field", "Index", "Filter", ...
        QStringList lines; // the description list, "key=value"
        std::vector<std::int32_t> keys;
        std::int32_t answer = 0;
    };
    std::vector<Call> calls;
    std::vector<bool> rebuilds; // EndRebuild's argument, per rebuild
    bool opens = true;
    QString raiseOn; // an insert of this kind raises the layer's error
    // Tree flags by key, for the read-back.
    std::map<std::int32_t, std::pair<QString, QString>> sourceStates;
    std::map<std::int32_t, std::pair<QString, QString>> tableStates;
    int stateReads = 0;

    // The calls of one kind.
    std::vector<Call> of(const QString& What) const;

    bool BeginRebuild() override;
    void EndRebuild(bool Completed) override;
    std::int32_t InsertSource(const TListVariant& Description) override;
    std::int32_t InsertDB(const TListVariant& Description, std::int32_t SourceKey) override;
    std::int32_t InsertTable(const TListVariant& Description, std::int32_t SourceKey,
                             std::int32_t DatabaseKey) override;
    std::int32_t InsertField(const TListVariant& Description, std::int32_t TableKey,
                             std::int32_t SPKey) override;
    std::int32_t InsertIndex(const TListVariant& Description, std::int32_t TableKey) override;
    std::int32_t InsertFilter(const TListVariant& Description, std::int32_t SourceKey,
                              std::int32_t DatabaseKey) override;
    std::int32_t InsertCriterion(const TListVariant& Description, std::int32_t FilterKey) override;
    std::int32_t InsertQuery(const TListVariant& Description, std::int32_t SourceKey,
                             std::int32_t DatabaseKey) override;
    std::int32_t InsertQField(const TListVariant& Description, std::int32_t QueryKey) override;
    bool BeginReadState() override;
    void EndReadState() override;
    void ReadSourceTreeState(std::int32_t Key, QString& Expanded, QString& Selected) override;
    void ReadTableTreeState(std::int32_t Key, QString& Expanded, QString& Selected) override;

private:
    std::int32_t record(const QString& What, const TListVariant& Description,
                        std::vector<std::int32_t> Keys);
    std::int32_t m_next = 100;
};

} // namespace vantu::tablestore::testing
