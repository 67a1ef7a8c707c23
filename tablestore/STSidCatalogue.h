#pragma once

#include "platform/error/EVantuError.h"
#include "tablestore/STListVariant.h"

#include <QString>

#include <cstdint>

// The Sid work catalogue as the model sees it: the model is copied into it row by row after
// every load and save, and the explorer's tree flags are read back from it.
namespace vantu::tablestore {

// One row per definition, made from the description list its WriteDescription fills, under the
// keys of its parents. Each insert answers the new row's key, 0 when the row was not written
// (its members are then written under 0).
class ISidCatalogue {
public:
    virtual ~ISidCatalogue() = default;

    // Opens the catalogue and empties its tables for a rebuild; false when it cannot be opened
    // (nothing is written then).
    virtual bool BeginRebuild() = 0;
    // Closes it again. Completed is false when the walk over the model stopped on an error:
    // the catalogue then keeps what it held before the rebuild.
    virtual void EndRebuild(bool Completed) = 0;

    virtual std::int32_t InsertSource(const TListVariant& Description) = 0;
    virtual std::int32_t InsertDB(const TListVariant& Description, std::int32_t SourceKey) = 0;
    virtual std::int32_t InsertTable(const TListVariant& Description, std::int32_t SourceKey,
                                     std::int32_t DatabaseKey) = 0;
    // SPKey: 0 for the fields of a table.
    virtual std::int32_t InsertField(const TListVariant& Description, std::int32_t TableKey,
                                     std::int32_t SPKey) = 0;
    virtual std::int32_t InsertIndex(const TListVariant& Description, std::int32_t TableKey) = 0;
    virtual std::int32_t InsertFilter(const TListVariant& Description, std::int32_t SourceKey,
                                      std::int32_t DatabaseKey) = 0;
    virtual std::int32_t InsertCriterion(const TListVariant& Description,
                                         std::int32_t FilterKey) = 0;
    virtual std::int32_t InsertQuery(const TListVariant& Description, std::int32_t SourceKey,
                                     std::int32_t DatabaseKey) = 0;
    virtual std::int32_t InsertQField(const TListVariant& Description, std::int32_t QueryKey) = 0;

    // Opens the catalogue to read the tree flags back; false when it cannot.
    virtual bool BeginReadState() = 0;
    virtual void EndReadState() = 0;
    // The "Expanded" and "Selected" flags of the row of that key; both are left as given ("N")
    // when there is no such row.
    virtual void ReadSourceTreeState(std::int32_t Key, QString& Expanded, QString& Selected) = 0;
    virtual void ReadTableTreeState(std::int32_t Key, QString& Expanded, QString& Selected) = 0;
};

// The catalogue the model writes into, or null: then the model keeps no catalogue. The model
// manager puts its catalogue over Sid (TSidWorkCatalogue) in use for each step that loads,
// saves or reads the tree flags, unless its caller put another in use; a model used without a
// manager keeps none.
ISidCatalogue* sidCatalogue();
// Puts Catalogue in use (null: none); returns the one it replaces.
ISidCatalogue* setSidCatalogue(ISidCatalogue* Catalogue);

// Puts a catalogue in use for a scope.
class TScopedSidCatalogue {
public:
    explicit TScopedSidCatalogue(ISidCatalogue* Catalogue)
        : m_previous(setSidCatalogue(Catalogue)) {}
    ~TScopedSidCatalogue() { setSidCatalogue(m_previous); }
    TScopedSidCatalogue(const TScopedSidCatalogue&) = delete;
    TScopedSidCatalogue& operator=(const TScopedSidCatalogue&) = delete;

private:
    ISidCatalogue* m_previous;
};

// A definition that could not write its rows: the rebuild in progress does not complete.
void sidWriteFailed();
// Starts noting such failures for a rebuild; whether one was noted since.
void resetSidWriteFailures();
bool sidWriteFailuresNoted();

// How every definition writes its rows: Write gets the catalogue in use and an empty description
// list. Nothing without a catalogue; a failure is noted and ends only this definition's rows.
template <class F> void writeSidRows(F&& Write) {
    ISidCatalogue* catalogue = sidCatalogue();
    if (!catalogue)
        return;
    try {
        TListVariant list(1);
        Write(*catalogue, list);
    } catch (const EVantuError&) {
        sidWriteFailed();
    }
}

} // namespace vantu::tablestore
