#pragma once

#include "common/zClasses.h"
#include "vantu/document/zObserver_Ge.h"

// The subject side of the observer pattern; the designer's document subject derives from it.
namespace vantu::document {

class TSubjectObs_Ge {
public:
    // Observers are kept only when a mediator (the document's, not owned) is given.
    explicit TSubjectObs_Ge(void* Mediator = nullptr);
    virtual ~TSubjectObs_Ge();
    TSubjectObs_Ge(const TSubjectObs_Ge&) = delete;
    TSubjectObs_Ge& operator=(const TSubjectObs_Ge&) = delete;

    virtual void Changed() { Notify(); }
    // An observer that raises ends the notification; the rest are not told.
    virtual void Notify();
    // Appends O unless an attached observer reports it the same.
    virtual void Attach(TObserver_Ge* O);
    // Removes every attached observer that O reports the same.
    virtual void Detach(TObserver_Ge* O);

    void* Mediator() const { return m_mediator; }
    // Null when the subject was made without a mediator.
    const TZList<TObserver_Ge>* Observers() const { return m_observers.get(); }

private:
    void* m_mediator;
    std::unique_ptr<TZList<TObserver_Ge>> m_observers;
};

} // namespace vantu::document
