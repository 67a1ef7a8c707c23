#pragma once

#include <cstdint>
#include <memory>

namespace vantu::tablestore {

class TTablestorePilot;
class TFilterCtxt;

// The "Edit a Filter" editor of a filter context. While it runs it calls the pilot's
// GetTableNames, SelectTable, NewFilterName, FilterNameExists, DeleteFilterDef and SaveFilter.
class TFilterDlgMediator {
public:
    TFilterDlgMediator(TTablestorePilot& Pilot, TFilterCtxt& Context);

    // The modal result (mrOk when the filter was saved).
    int Run();
};

class TFilterDlgBuilder {
public:
    // The editor's mediator for mode 0; nothing for any other mode.
    std::unique_ptr<TFilterDlgMediator> Build(std::uint8_t Mode, TTablestorePilot& Pilot,
                                              TFilterCtxt& Context);
};

} // namespace vantu::tablestore
