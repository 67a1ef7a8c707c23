#pragma once

#include "common/zServiceUtils.h"
#include "platform/com/ComPtr.h"
#include "vantu/modules/MIhmModule_Ge.h"

#include <QDBusConnection>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The Printing services module: the presentation page, the print agents with the text-file
// import jobs under them (jobs of the import setup object, listed from the IPA work tables it
// fills), the print-history definitions of the history plug-in (mirrored into two IPA work
// tables at every rebuild), and the start and stop of the import service.
namespace vantu {
class IChronicle_IT;
class ITextFileJobs;
} // namespace vantu

namespace vantu::modules {

// What the module reaches outside itself; tests put recorders in place.
struct TPrintingSrvServices {
    // The import setup object the program keeps; null without it.
    std::function<ITextFileJobs*()> ImportSetup;
    std::function<void(ComPtr<IChronicle_IT>&)> GetChronicle;
    std::function<void(ComPtr<IChronicle_IT>&)> ReleaseChronicle;
    // The bus the import service is started and stopped on.
    std::function<QDBusConnection()> ServiceBus;
    // The printing-services options dialog.
    std::function<void()> ShowServicesOptions;
    // The variable names a label document uses.
    std::function<QStringList(const QString& Document)> VariableNamesOf;
};
TPrintingSrvServices defaultPrintingSrvServices();

// The folder of the history definitions (".str" files).
QString HistoricDirectory();
// The node kind of an import job, from its "FileType" in the job table; ctFixedJob for a name
// the table does not hold.
TCtxtType JobKind(const QString& JobName);

// The links of a fixed or delimited job: the common fields, then each variable field with the
// variable it feeds. Found is false for a job the tables do not hold.
struct TJobLinks {
    bool Found = false;
    QString DocumentName, Quantity, PrinterName;
    QList<QPair<QString, QString>> Fields;
};
TJobLinks JobLinks(const QString& JobName, TCtxtType Kind);

// What the import-job page shows for the focused node.
class IJobPage {
public:
    virtual ~IJobPage() = default;
    virtual void ShowJobs(TCtxtType Kind, const QString& Name) = 0;
};
class IAgentPage {
public:
    virtual ~IAgentPage() = default;
    virtual void ShowAgents() = 0;
};
// The history page: the definitions, all or of one type ("Global", "Single"), or the
// variables of one definition.
struct THistoryPageView {
    bool Variables = false;
    QString TypeFilter;
    QString Name;
    QString Banner;
};
class IHistoryPage {
public:
    virtual ~IHistoryPage() = default;
    virtual void ShowHistory(const THistoryPageView& View) = 0;
};

class TPrintingSrvMediator : public TIhmModuleMediator_Ge {
public:
    TPrintingSrvMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                         TPrintingSrvServices Services = defaultPrintingSrvServices());
    // Starts or stops the import service; a failure is logged and shown, a service that is
    // not installed is passed over in silence.
    void ControlImportService(bool Start);

    TPrintingSrvServices Services;
};

} // namespace vantu::modules
