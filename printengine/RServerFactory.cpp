/*
 * Chooses the objects that run a print job from what the job information says. ChooseDispatcher
 * maps the side mode to a dispatcher, and the CreatePage methods build the page loop. The quantity
 * rule sits in TPaoPageFactory alone; the two card factories wrap its result, so the rule holds
 * for them as well.
 */
#include "printengine/RServerFactory.h"

#include "common/zErrorMg.h"
#include "printengine/IInfoP_It.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RPAOPage.h"
#include "printengine/RPAOPageDeco.h"
#include "printengine/RPaoPageQTY.h"

namespace vantu::printengine {

std::unique_ptr<TPaoPage_Ge> TPaoPageFactory::CreatePage(TDispatchStd& Dispatcher, IGDI_ItGe* Gdi,
                                                         TSpool& Spool, IInfoP_It* Info) {
    // Both answers must be yes: a quantity meant to come from a data field, but with no such field
    // present, gets the ordinary page loop.
    if (Info->GetQuantityIsDataField() && Info->GetHasQuantityField())
        return std::make_unique<TPaoPageQTY>(&Dispatcher, &Spool, Info, Gdi);
    return std::make_unique<TPAOPage>(&Dispatcher, &Spool, Info, Gdi);
}

std::unique_ptr<TPaoPage_Ge> TServerFactory::CreatePage(TDispatchStd& Dispatcher, IGDI_ItGe* Gdi,
                                                        TSpool& Spool, IInfoP_It* Info) {
    return TPaoPageFactory::CreatePage(Dispatcher, Gdi, Spool, Info);
}

std::unique_ptr<TPaoPage_Ge> TRectoServerFactory::CreatePage(TDispatchStd& Dispatcher,
                                                             IGDI_ItGe* Gdi, TSpool& Spool,
                                                             IInfoP_It* Info) {
    // The wrapper takes over ownership of the inner page loop, whichever kind was chosen.
    return std::make_unique<TRectoPAOPage>(
        TPaoPageFactory::CreatePage(Dispatcher, Gdi, Spool, Info));
}

std::unique_ptr<TPaoPage_Ge> TRectoVersoServerFactory::CreatePage(TDispatchStd& Dispatcher,
                                                                  IGDI_ItGe* Gdi, TSpool& Spool,
                                                                  IInfoP_It* Info) {
    return std::make_unique<TRectoVersoPAOPage>(
        TPaoPageFactory::CreatePage(Dispatcher, Gdi, Spool, Info));
}

std::unique_ptr<TDispatchStd> TServerFactory::ChooseDispatcher(IInfoP_It* Info) {
    switch (Info->GetSideMode()) {
    case 0:
        return std::make_unique<TDispatchStd>();
    // Modes 1 and 2 get the same dispatcher, so the choice made here does not tell it which of the
    // two applies.
    case 1:
    case 2:
        return std::make_unique<TRectoDispatch>();
    case 3:
        return std::make_unique<TRectoVersoDispatch>();
    default:
        // An unknown mode, such as 4, is logged as continuable and then handled like mode 0, so
        // the caller still gets a dispatcher.
        LogError(QStringLiteral("RServerFactory"), QStringLiteral("TServerFactory"),
                 QStringLiteral("ChooseDispatcher"),
                 QStringLiteral("Side mode %1 unknown: the job prints one-sided")
                     .arg(Info->GetSideMode()),
                 nullptr, Continuable);
        return std::make_unique<TDispatchStd>();
    }
}

} // namespace vantu::printengine
