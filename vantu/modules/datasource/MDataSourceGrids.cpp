#include "vantu/modules/datasource/MDataSourceGrids.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "tablestore/ITablestore_It.h"

namespace vantu::modules::datasource {

void RunDatabaseWizard(TDataSourceExplorer& Explorer) {
    if (!isAuthorized(arDSDatabasesUse))
        return;
    ITablestore_It* tablestore =
        Explorer.Services.Tablestore ? Explorer.Services.Tablestore() : nullptr;
    if (tablestore == nullptr)
        return;
    QStringList answer;
    const WId window = Explorer.View != nullptr ? Explorer.View->AppWindow() : 0;
    if (tablestore->WizardTablestore(ctSource, QStringList(), answer, window) != 0)
        return;
    QString name;
    for (const QString& line : answer)
        if (line.startsWith(QLatin1String("SourceName="), Qt::CaseInsensitive))
            name = line.mid(11);
    Explorer.RebuildAndFocus(name, ctSource);
}

} // namespace vantu::modules::datasource
