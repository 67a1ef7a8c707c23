#include "vantu/document/zSubjectObs_Ge.h"

#include <exception>
#include <vector>

namespace vantu::document {

TSubjectObs_Ge::TSubjectObs_Ge(void* Mediator) : m_mediator(Mediator) {
    if (Mediator)
        m_observers = std::make_unique<TZList<TObserver_Ge>>();
}

TSubjectObs_Ge::~TSubjectObs_Ge() = default;

void TSubjectObs_Ge::Notify() {
    if (!m_observers)
        return;
    // Copied first: an observer may attach or detach others while it updates.
    const std::vector<TObserver_Ge*> observers(m_observers->begin(), m_observers->end());
    try {
        for (TObserver_Ge* o : observers)
            o->Update(this);
    } catch (const std::exception&) {
        // A failing observer ends the round quietly; the subject's caller goes on.
    }
}

void TSubjectObs_Ge::Attach(TObserver_Ge* O) {
    if (!m_observers || !O)
        return;
    for (TObserver_Ge* e : *m_observers)
        if (e->IsSame(O))
            return;
    m_observers->Add(O);
}

void TSubjectObs_Ge::Detach(TObserver_Ge* O) {
    if (!m_observers || !O)
        return;
    for (int32_t i = m_observers->Count() - 1; i >= 0; --i)
        if (O->IsSame(m_observers->Items(i)))
            m_observers->Delete(i);
}

} // namespace vantu::document
