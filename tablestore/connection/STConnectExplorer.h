#pragma once

#include "tablestore/STContext.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vantu {
class IData_IT;
}

namespace vantu::tablestore {

class TViewManager;
class TCheck;
class TModelManager;

// The modes of the connection dialogs.
enum TConnectMode : std::uint8_t { cmUpdate = 0, cmCreate = 1 };

// The "Database Connection" explorer: creates or changes a data source. Its mediator ends on
// the context of the entry it left selected (the caller may set it before the run).
class TFConnectExplorer {
public:
    TFConnectExplorer(TViewManager* View, IData_IT* DataIntf, TConnectMode Mode,
                      const QString& SourceName, TCheck& Check, TModelManager& Manager);

    std::unique_ptr<TContext_GE> CurrentContext;
    // Whether the explorer changed the model, whatever its result.
    bool ModelChanged = false;

    // The modal result; Cancel where no window can be shown.
    int ShowModal();

private:
    TViewManager* m_view;
    IData_IT* m_data;
    TConnectMode m_mode;
    QString m_sourceName;
    TCheck& m_check;
    TModelManager& m_manager;
};

// Whether the connected user may make variables of chosen fields; every right is held while
// the rights library is not installed.
bool VariablesUseAllowed();

// The "Database Connection Wizard": a data source made step by step.
class TFConnectWizard {
public:
    TFConnectWizard(TViewManager* View, TConnectMode Mode, const QString& SourceName, TCheck& Check,
                    TModelManager& Manager);

    std::unique_ptr<TContext_GE> CurrentContext;

    // Cancel where no window can be shown; only Finish creates anything.
    int ShowModal();

private:
    TViewManager* m_view;
    TCheck& m_check;
    TModelManager& m_manager;
};

} // namespace vantu::tablestore
