#pragma once

#include <memory>

namespace vantu {
class IGDI_ItGe;
class IInfoP_It;
} // namespace vantu

// The choice of the dispatcher by the job's side mode, and of the page loop each dispatcher runs.
namespace vantu::printengine {

class TDispatchStd;
class TPaoPage_Ge;
class TSpool;

// The page loop of a job: per-record quantities ("@QTY") or one quantity for the job.
class TPaoPageFactory {
public:
    static std::unique_ptr<TPaoPage_Ge> CreatePage(TDispatchStd& Dispatcher, IGDI_ItGe* Gdi,
                                                   TSpool& Spool, IInfoP_It* Info);
};

class TServerFactory {
public:
    virtual ~TServerFactory() = default;
    virtual std::unique_ptr<TPaoPage_Ge> CreatePage(TDispatchStd& Dispatcher, IGDI_ItGe* Gdi,
                                                    TSpool& Spool, IInfoP_It* Info);
    // Side mode 0 prints one-sided, 1 and 2 one card side, 3 both sides; any other mode prints
    // one-sided and is logged.
    static std::unique_ptr<TDispatchStd> ChooseDispatcher(IInfoP_It* Info);
};

class TRectoServerFactory : public TServerFactory {
public:
    std::unique_ptr<TPaoPage_Ge> CreatePage(TDispatchStd& Dispatcher, IGDI_ItGe* Gdi, TSpool& Spool,
                                            IInfoP_It* Info) override;
};

class TRectoVersoServerFactory : public TServerFactory {
public:
    std::unique_ptr<TPaoPage_Ge> CreatePage(TDispatchStd& Dispatcher, IGDI_ItGe* Gdi, TSpool& Spool,
                                            IInfoP_It* Info) override;
};

} // namespace vantu::printengine
