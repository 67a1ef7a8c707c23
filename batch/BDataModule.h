#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The batch plug-in's own connection to the work database Sid, where the program keeps its
// data sources, their tables, filters and queries and the catalogue of variables.
namespace vantu::batch {

class TdmSid {
public:
    // Connects "BatchSid"; raises EVantuError when Sid cannot be opened.
    TdmSid();
    ~TdmSid();
    TdmSid(const TdmSid&) = delete;
    TdmSid& operator=(const TdmSid&) = delete;

    QSqlDatabase& dbSID() { return m_db; }
    bool Connected() const { return m_db.isOpen(); }
    void Connect();
    void Disconnect();

    // The data sources in key order: their name and key.
    QList<std::pair<QString, int32_t>> Sources();
    // The values of Column of the rows of a Sid table whose CleSrc is Key.
    QStringList NamesOfSource(const QString& SidTable, const QString& Column, int32_t Key);
    // Appends the names of the public variables.
    void ListPublicVariables(QStringList& List);

private:
    QSqlDatabase m_db;
};

// The data module in use, while an operation needs one.
extern TdmSid* dmSid;

} // namespace vantu::batch
