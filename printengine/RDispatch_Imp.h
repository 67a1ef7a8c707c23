#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IDispatch_It.h"

// The call-back "Dispatch_It" of a print job: what the data-entry form asks reaches the job
// runner until the runner ends the job or dies. Failures stay here: each is shown, logged and
// answered false.
namespace vantu::printengine {

class TDispatch_Imp : public TInterfacedObject<IDispatch_It> {
public:
    void SetJob(TDFNof* Job) override { m_job = Job; }
    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    bool Print() override;
    bool Preview() override;
    void EndJob() override;
    void Reserved10(const QString&, IInterface*, const QString&) override {}

private:
    template <class Call> bool call(const char* Method, Call work);

    TDFNof* m_job = nullptr; // the runner's, not held
};

} // namespace vantu::printengine
