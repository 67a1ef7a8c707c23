#pragma once

// The data-source model of a data root as the database layer's model manager saves it: the
// model "Tablestore.ini" naming one source, the source's file with its databases and tables,
// and a field file per table. Tests that read tables through Tablestore.so write it with this.
#include "platform/testing/Files.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

#include <utility>

namespace vantu::testing {

struct TModelField {
    QByteArray Name;
    QByteArray Type; // ftStringField, ftIntegerField...
    int Size = 0;
};

struct TModelTable {
    TModelTable(QByteArray N, QByteArray Phys, QList<TModelField> F = {},
                QByteArray Kind = "ttDefault", QByteArrayList Idx = {}, QByteArrayList Flt = {})
        : Name(std::move(N)), PhysName(std::move(Phys)), TblType(std::move(Kind)),
          Fields(std::move(F)), Indexes(std::move(Idx)), Filters(std::move(Flt)) {}
    QByteArray Name;
    QByteArray PhysName; // the table's name in its database, or its file
    QByteArray TblType;
    QList<TModelField> Fields; // in "<Name>_Flds.Ini" when there are any
    QByteArrayList Indexes;    // names only: the test writes their files
    QByteArrayList Filters;
};

struct TModelDatabase {
    TModelDatabase(QByteArray N, QByteArray Connection, QList<TModelTable> T,
                   QByteArray Kind = "dbtADO", QByteArrayList Q = {})
        : Name(std::move(N)), DBtype(std::move(Kind)), ConnectionString(std::move(Connection)),
          Tables(std::move(T)), Queries(std::move(Q)) {}
    QByteArray Name;
    QByteArray DBtype;
    QByteArray ConnectionString;
    QList<TModelTable> Tables;
    QByteArrayList Queries; // names only: their sections go in the source's Extra
};

// The connection string of a SQLite file.
inline QByteArray sqliteConnection(const QString& File) {
    return "Provider=QSQLITE;Data Source=" + File.toUtf8();
}

// Sections of a model file, an empty line between two, as they are written.
inline QByteArray modelSections(QByteArray Text) {
    return Text.replace("\n[", "\n\n[");
}

// Writes the model file Name into the model folder Folder (the data root's "IniFiles"), with
// the CRLF line ends the model manager writes. A text given in UTF-8 beyond ASCII goes behind
// the byte-order mark, as the manager writes a text the code page cannot hold; other bytes are
// Windows-1252 text.
inline void writeModelFile(const QString& Folder, const QString& Name, const QByteArray& Text) {
    QByteArray crlf = Text;
    crlf.replace("\r\n", "\n").replace("\n", "\r\n");
    bool ascii = true;
    for (const char c : crlf)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii && QString::fromUtf8(crlf).toUtf8() == crlf)
        crlf.prepend("\xEF\xBB\xBF");
    writeFile(Folder + u'/' + Name, crlf);
}

// The sections of one field each.
inline QByteArray modelFieldSections(const QList<TModelField>& Fields) {
    QByteArray text;
    for (const TModelField& field : Fields)
        text += "[" + field.Name + "_Fld]\nName=" + field.Name +
                "\nType=Fld\nFieldName=" + field.Name +
                "\nDescriptionCount=0\nFldType=" + field.Type +
                "\nTaille=" + QByteArray::number(field.Size) + "\nIndex=False\n";
    return text;
}

// The model of Folder: the one source Source over Databases; Extra sections (queries, joins)
// go at the end of the source's file. The creation date is fixed so that files compare.
inline void writeModelSource(const QString& Folder, const QByteArray& Source,
                             const QList<TModelDatabase>& Databases, const QByteArray& Extra = {}) {
    writeModelFile(Folder, "Tablestore.ini",
                   modelSections("[Model_Mdl]\nName=Model\nType=Mdl\nDescriptionCount=0\nSrcList=" +
                                 Source + "\n"));
    QByteArrayList names;
    for (const TModelDatabase& db : Databases)
        names << db.Name;
    QByteArray text = "[" + Source + "_Src]\nName=" + Source +
                      "\nType=Src\nDescriptionCount=0\nDateCreation=2024-03-05T14:30:00\n"
                      "JoinList=\nDBList=" +
                      names.join(',') + "\nExpanded=N\nSelected=N\n";
    for (const TModelDatabase& db : Databases) {
        QByteArrayList tables;
        for (const TModelTable& table : db.Tables)
            tables << table.Name;
        text += "[" + db.Name + "_DB]\nName=" + db.Name +
                "\nType=DB\nDescriptionCount=0\nUserName=<>\nPassword=\nDBtype=" + db.DBtype +
                "\nLoginPrompt=False\nConnectionString=" + db.ConnectionString +
                "\nServerName=\nParams=\nIsAlias=False\nSourceName=" + Source +
                "\nQueryList=" + db.Queries.join(',') + "\nTblList=" + tables.join(',') + "\n";
        for (const TModelTable& table : db.Tables) {
            QByteArrayList fields;
            for (const TModelField& field : table.Fields)
                fields << field.Name;
            text += "[" + table.Name + "_Tbl]\nName=" + table.Name +
                    "\nPhysTblName=" + table.PhysName +
                    "\nType=Tbl\nDescriptionCount=0\nLDBName=" + db.Name +
                    "\nSourceName=" + Source + "\nTblType=" + table.TblType +
                    "\nFieldList=" + fields.join(',') + "\nIndexList=" + table.Indexes.join(',') +
                    "\nFilterList=" + table.Filters.join(',') + "\nExpanded=N\nSelected=N\n";
            if (!table.Fields.isEmpty())
                writeModelFile(Folder, QString::fromUtf8(table.Name + "_Flds.Ini"),
                               modelSections(modelFieldSections(table.Fields)));
        }
    }
    writeModelFile(Folder, QString::fromUtf8(Source + "_Src.Ini"), modelSections(text + Extra));
}

} // namespace vantu::testing
