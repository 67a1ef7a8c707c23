#pragma once

#include "tablestore/STContext.h"
#include "tablestore/STModeFunc.h"
#include "tablestore/STStringListPlus.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The checks asked before the model is acted on: whether what a context names exists (and
// else which level is missing), whether a new name is free at its level, whether a definition
// may be made, changed or opened, whether the database layer can work at all, and which
// connection kinds and drivers there are.
namespace vantu::tablestore {

// Consulted before a definition is made or deleted; accepts everything.
class TAuditCheck {
public:
    void Check(TStringListPlus& Errors);
};

// Consulted before a definition is made or deleted; accepts everything.
class TRightsCheck {
public:
    void Check(TContext_GE& Context, TStringListPlus& Errors);
};

class TCheck {
public:
    TCheck();
    ~TCheck();
    TCheck(const TCheck&) = delete;
    TCheck& operator=(const TCheck&) = delete;

    std::unique_ptr<TRightsCheck> RightsCheck;
    std::unique_ptr<TAuditCheck> AuditCheck;

    // Mode: 1 creation, 0 update, 3 deletion. Any message in Errors refuses it.
    void CheckNewDefinition(TContext_GE& Context, std::uint8_t Mode, TStringListPlus& Errors,
                            TModelObject& Model);
    // Nothing when the definition exists; else one message for the lowest missing level
    // whose parent is there ("Source not found" when even the source is missing).
    void CheckTable(TTableCtxt& Context, TModelObject& Model, TStringListPlus& Errors);
    void CheckQuery(TQueryCtxt& Context, TModelObject& Model, TStringListPlus& Errors);
    void CheckField(TFieldCtxt& Context, TModelObject& Model, TStringListPlus& Errors);
    void CheckQueryField(TQFieldCtxt& Context, TModelObject& Model, TStringListPlus& Errors);
    // "This name already exists" when the context's name is used at its level in Owner,
    // letter case ignored; empty otherwise.
    void CheckNameUnique(TContext_GE& Context, TModelObject& Owner, QString& Message);
    bool CanOpen(TContext_GE& Context);
    // Whether the Qt SQL drivers the layer cannot work without are there.
    bool OpenSession();
    void GetDriverNames(TStringListPlus& Names);
    void GetConnectionKinds(TStringListPlus& Kinds);
};

// The Qt SQL drivers the layer needs whatever the database: SQLite holds the work catalogue
// and every table of a file database. The drivers of the other engines are asked for when
// such a database connects.
QStringList RequiredSqlDrivers();
// Whether every driver of the list can be loaded.
bool SqlDriversPresent(const QStringList& Drivers);

} // namespace vantu::tablestore
