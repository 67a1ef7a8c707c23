#pragma once

#include "common/zDictionary.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/com/ComObj.h"

#include <memory>

// "TCoIMS": the object through which the main program adds, edits, deletes and switches text
// import jobs. Every method forwards to the mediator inside a guard: a failure is written to
// the error log, said through the message service, and the call returns.
namespace vantu::importsetup {

class TMediator;

class TCoIMS : public TInterfacedObject<ITextFileJobs> {
public:
    TCoIMS();
    ~TCoIMS() override;

    void Init(WId ParentHandle, TPrinterVar* Context) override;
    void NewJob(QString& Name) override;
    void EditJob(QString& Name) override;
    void Reserved(int32_t) override {}
    void DeleteJob(const QString& Name) override;
    void ClearJobs() override;
    void ActivateJob(const QString& Name) override;
    void DeactivateJob(const QString& Name) override;
    void SetIdLanguage(int32_t Language) override;

    // Null while the job file can be neither opened nor created (each call tries again).
    TMediator* Mediator() { return m_mediator.get(); }

private:
    template <class Work> void guarded(const char* MethodName, Work&& Run);

    std::unique_ptr<TDictionary> m_dictionary;
    std::unique_ptr<TMediator> m_mediator;
    // What Init gave, for a mediator made at a later call.
    bool m_initialised = false;
    WId m_parent = 0;
    TPrinterVar* m_printerVar = nullptr;
};

} // namespace vantu::importsetup
