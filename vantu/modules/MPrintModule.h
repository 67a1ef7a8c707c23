#pragma once

#include "platform/com/ComPtr.h"
#include "vantu/modules/MIhmModule_Ge.h"

#include <QString>

#include <functional>

// The Print module: the home page with its three ways to print, the custom-form page (the
// ".frp" files of the forms folder) and the batch page (the ".bth" files of the batch folder,
// whose operations belong to the batch plug-in).
namespace vantu {
class IBatch_It;
class IVexoNof_It;
} // namespace vantu

namespace vantu::modules {

// The table of custom forms and the table of batches, in the administration work database.
inline constexpr const char* FormulariesTable = "Formularies";
inline constexpr const char* BatchTable = "Batch";

// What the module reaches outside itself; tests put recorders in place.
struct TPrintServices {
    std::function<void(ComPtr<IVexoNof_It>&)> CreatePrintJob;
    std::function<void(ComPtr<IBatch_It>&)> GetBatch;
    std::function<void(ComPtr<IBatch_It>&)> ReleaseBatch;
    // The form options dialog (command 120).
    std::function<void()> ShowFormOptions;
    // Hides and shows the main window around the automatic print of the default form.
    std::function<void(bool Visible)> ShowMainWindow;
};
// The program's own: the print engine, the batch plug-in, no dialogs.
TPrintServices defaultPrintServices();

// What the custom-form page shows: the forms table, on the row of FormPath when one is given.
class IFormsPage {
public:
    virtual ~IFormsPage() = default;
    virtual void ShowForms(const QString& FormPath) = 0;
};

// What the batch page shows: every batch, or the details of the batch Name alone.
struct TBatchPageView {
    bool Details = false;
    QString Name;
};
class IBatchPage {
public:
    virtual ~IBatchPage() = default;
    virtual void ShowBatches(const TBatchPageView& View) = 0;
};

class TPrintMediator : public TIhmModuleMediator_Ge {
public:
    TPrintMediator(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                   TPrintServices Services = defaultPrintServices());
    // Rescans the forms folder before the tree is drawn.
    void Activate() override;
    // The automatic print when the module is entered.
    void AutoStart();
    // Refills the forms table from the forms folder; marks pages 1 and 2 for rebuilding.
    void ScanForms();

    TPrintServices Services;
};

// The path of the public variable store handed to every print.
QString PublicStorePath();

} // namespace vantu::modules
