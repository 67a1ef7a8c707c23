#pragma once

#include "tablestore/STSidCatalogue.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// The writers of the Sid work catalogue: one per kind of definition, each appending the row of
// one definition, made from its description list, to its table of the work database Sid. The
// explorer, the variable data and the batches read the data sources there.
namespace vantu::tablestore {

class TListVariant;

// What the writers share: the connection to Sid they write through, and whether a row failed.
class TSIDWriter {
public:
    explicit TSIDWriter(const QSqlDatabase& Sid) : m_sid(Sid) {}
    virtual ~TSIDWriter() = default;

    // A row could not be written (a table missing, a key violated); the writer answered the
    // key read so far.
    bool Failed = false;

protected:
    // Appends a row of Columns with Values to the system table Table; the new automatic key,
    // or 0 (and Failed) when the row was not written.
    std::int32_t appendRow(const QString& Table, const QStringList& Columns,
                           const QVariantList& Values);

    QSqlDatabase m_sid;
};

class TSourceDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstSrc.db": the new CleSrc.
    std::int32_t InsertRecord(const TListVariant& Description);
    // The tree flags of the source row of Key; "N" and "N" when there is none.
    void ReadTreeState(std::int32_t Key, QString& Expanded, QString& Selected);
};

class TDBDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstDB.DB": the new CleDB. No password reaches the row: MotPasse stays empty, and the
    // password items of the connection string lose their values.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t SourceKey);
};

class TTableDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstTbl.DB": the new CleTbl.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t SourceKey,
                              std::int32_t DatabaseKey);
    void ReadTreeState(std::int32_t Key, QString& Expanded, QString& Selected);
};

class TFieldDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstField.DB": the new CleCh. SPKey is 0 for the fields of a table.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t TableKey,
                              std::int32_t SPKey);
};

class TIndexDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "lstidxM.DB", then one "lstIdxD.DB" row per field of the index: the new CleIdx. A field
    // named twice ends the index's fields there, as the detail table keys them by name.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t TableKey);
};

class TFilterDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstFltM.db": the new CleFlt.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t SourceKey,
                              std::int32_t DatabaseKey);
};

class TCriterDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstFltD.db": the new CleCh.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t FilterKey);
};

class TQueryDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstQry.DB": the new CleQry.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t SourceKey,
                              std::int32_t DatabaseKey);
};

class TQFieldDefSID : public TSIDWriter {
public:
    using TSIDWriter::TSIDWriter;
    // "LstQField.DB": the new CleCh.
    std::int32_t InsertRecord(const TListVariant& Description, std::int32_t QueryKey);
};

// A type name as the catalogue lists it: "ttDBase" gives "DBase", "ftIntegerField" gives
// "Integer".
QString CatalogueTableType(const QString& TblType);
QString CatalogueFieldType(const QString& FldType);

// The catalogue in the work database Sid. A rebuild runs as one transaction: every catalogue
// table is emptied and refilled, and a rebuild that does not complete leaves the rows of the
// one before. Keys start again from 1 at each rebuild; they only link the rows of one rebuild.
// The connection to Sid is open only during a rebuild or a read-back.
class TSidWorkCatalogue : public ISidCatalogue {
public:
    TSidWorkCatalogue();
    ~TSidWorkCatalogue() override;
    TSidWorkCatalogue(const TSidWorkCatalogue&) = delete;
    TSidWorkCatalogue& operator=(const TSidWorkCatalogue&) = delete;

    // The tables a rebuild empties, as the system names them.
    static const QStringList& CatalogueTables();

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

    // Whether the last rebuild was committed.
    bool LastRebuildCommitted() const { return m_committed; }

private:
    bool open();
    void close();
    // Notes a writer's failure: the rebuild will not be committed.
    std::int32_t noted(TSIDWriter& Writer, std::int32_t Key);
    // One definition's rows through a writer of kind W, its failure noted.
    template <class W, class... Keys>
    std::int32_t insertWith(const TListVariant& Description, Keys... Key) {
        W writer(m_sid);
        return noted(writer, writer.InsertRecord(Description, Key...));
    }

    QString m_connection;
    QSqlDatabase m_sid;
    bool m_inRebuild = false;
    bool m_failed = false;
    bool m_committed = false;
};

} // namespace vantu::tablestore
