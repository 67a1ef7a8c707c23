#include "vantu/document/zSubjectObs_Ge.h"

#include <exception>
#include <vector>

namespace vantu::document {

TSubjectObs_Ge::TSubjectObs_Ge(void* Mediator) : FMediator(Mediator) {
    if (Mediator)
        FObservers = std::make_unique<TZList<TObserver_Ge>>();
}

TSubjectObs_Ge::~TSubjectObs_Ge() = default;

void TSubjectObs_Ge::Notify() {
    if (!FObservers)
        return;
    // Copied first: an observer may attach or detach others while it updates.
    const std::vector<TObserver_Ge*> observers(FObservers->begin(), FObservers->end());
    try {
        for (TObserver_Ge* o : observers)
            o->Update(this);
    } catch (const std::exception&) {
        // A failing observer ends the round quietly; the subject's caller goes on.
    }
}

void TSubjectObs_Ge::Attach(TObserver_Ge* O) {
    if (!FObservers || !O)
        return;
    for (TObserver_Ge* e : *FObservers)
        if (e->IsSame(O))
            return;
    FObservers->Add(O);
}

void TSubjectObs_Ge::Detach(TObserver_Ge* O) {
    if (!FObservers || !O)
        return;
    for (int32_t i = FObservers->Count() - 1; i >= 0; --i)
        if (O->IsSame(FObservers->Items(i)))
            FObservers->Delete(i);
}

} // namespace vantu::document
