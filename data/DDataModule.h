#pragma once

#include <QSqlDatabase>
#include <QString>

// The Data library's connection to the work database Sid, with the names of the tables it
// reads and writes: the catalogue of variables and the catalogue of data sources.
namespace vantu::data {

class TdmSid {
public:
    // DataModuleCreate: a connection of its own to Sid, opened.
    TdmSid();
    ~TdmSid();
    TdmSid(const TdmSid&) = delete;
    TdmSid& operator=(const TdmSid&) = delete;

    QSqlDatabase& dbSID() { return m_db; }
    bool Connected() const { return m_db.isOpen(); }
    // Opens the connection again; raises EVantuError when Sid cannot be opened.
    void Connect();
    void Disconnect();

    // The SQL name of a table of Sid ("LstCommonField.db" is "LstCommonField").
    static QString TableName(const QString& SidTable);

private:
    QString m_connection;
    QSqlDatabase m_db;
};

// The tables of the variable catalogue, in the order of the data module's components.
inline const QString LstCommonField = QStringLiteral("LstCommonField.db");
inline const QString LstStandardField = QStringLiteral("LstStandardField.db");
inline const QString LstValueListField = QStringLiteral("LstValueListField.db");
inline const QString LstCustomField = QStringLiteral("LstCustomField.db");
inline const QString LstTimeField = QStringLiteral("LstTimeField.db");
inline const QString LstDateField = QStringLiteral("LstDateField.db");
inline const QString LstRecordField = QStringLiteral("LstRecordField.db");
inline const QString LstCalculatedField = QStringLiteral("LstCalculatedField.db");

// The tables of the data-source catalogue that the tree of data sources reads.
inline const QString LstSrc = QStringLiteral("LstSrc.db");
inline const QString LstTbl = QStringLiteral("LstTbl.DB");
inline const QString LstField = QStringLiteral("LstField.DB");
inline const QString LstFltM = QStringLiteral("LstFltM.db");
inline const QString LstQry = QStringLiteral("LstQry.db");
inline const QString LstQField = QStringLiteral("LstQField.DB");

} // namespace vantu::data
