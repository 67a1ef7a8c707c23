#pragma once

#include "EnsureDef.h"
#include "ModelFilesTestEnv.h"

#include "tablestore/STModelManager.h"

#include <QString>
#include <QStringList>

namespace vantu::tablestore::testing {

// A data root with the work database Sid made as the program makes it at start.
class CatalogueTest : public ModelFilesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What SQLite's own shell prints for a statement on Sid: one line per row, "|" between
    // the columns.
    QString sid(const QString& Sql) const;
    // The same on another database file.
    static QString sqlite(const QString& File, const QString& Sql);
};

// One source "Sales" with the database "Main" (a connection string with a password and a
// login), the dBase table "Client" with the fields Code (Integer, 4) and Town (String, 30),
// the filter "Paris" of one criterion and, when WithIndex, the index "ByPlace" on Town and Code.
void addSalesModel(TModelManager& Manager, bool WithIndex);

} // namespace vantu::tablestore::testing
