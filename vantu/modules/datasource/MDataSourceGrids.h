#pragma once

#include "vantu/modules/datasource/MDataSourceModule.h"

// The explorer's commands that change the data sources or the variables from their own windows.
namespace vantu::modules::datasource {

// The database layer's connection wizard, always from an empty context; a source it made is
// shown focused in a rebuilt tree. Nothing without the right to use the databases.
void RunDatabaseWizard(TDataSourceExplorer& Explorer);

} // namespace vantu::modules::datasource
