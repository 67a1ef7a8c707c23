#include "tablestore/connection/STFilterDlg.h"

#include "platform/ui/MessageService.h"

namespace vantu::tablestore {

TFilterDlgMediator::TFilterDlgMediator(TTablestorePilot&, TFilterCtxt&) {}

int TFilterDlgMediator::Run() {
    return mrCancel; // the filter editor is #68's
}

std::unique_ptr<TFilterDlgMediator>
TFilterDlgBuilder::Build(std::uint8_t Mode, TTablestorePilot& Pilot, TFilterCtxt& Context) {
    if (Mode != 0)
        return nullptr;
    return std::make_unique<TFilterDlgMediator>(Pilot, Context);
}

} // namespace vantu::tablestore
