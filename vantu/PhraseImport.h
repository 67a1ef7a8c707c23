#pragma once

#include "common/IPhraseImport_It.h"
#include "tablestore/STTableData.h"

// The program's reader of the phrase library of earlier installations: the database layer's
// Access reader, served from the program's class table to the phrase store of the plug-ins.
namespace vantu {

// The rows of the two tables as the Access reader gave them; columns are found by name in any
// letter case. False with Error for a missing column or an identifier that is not a number.
bool PhraseRowsOf(const tablestore::TTableData& Topics, const tablestore::TTableData& Lines,
                  std::vector<TPhraseTopicRow>& TopicRows, std::vector<TPhraseLineRow>& LineRows,
                  QString& Error);

// Adds the class "PhraseImport" to the program's class table, and takes it away.
void RegisterPhraseImportClass();
void RevokePhraseImportClass();

} // namespace vantu
