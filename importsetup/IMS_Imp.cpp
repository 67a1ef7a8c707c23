#include "importsetup/IMS_Imp.h"

#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "importsetup/IMSMediator.h"
#include "platform/ui/MessageService.h"

namespace vantu::importsetup {

namespace {

void logFailure(const char* MethodName, const std::exception& E) {
    LogError(QStringLiteral("IMS_Imp"), QStringLiteral("TCoIMS"), QString::fromLatin1(MethodName),
             QStringLiteral("TCoIMS Error"), &E, Continuable);
}

} // namespace

TCoIMS::TCoIMS() {
    // This library's boxes are shown to the user, or written to the error log unattended.
    useLibraryMessages();
    GeneralInit();
    m_dictionary = InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("TxtFileDico"));
    try {
        m_mediator = std::make_unique<TMediator>();
    } catch (const std::exception& E) {
        logFailure("Initialize", E);
    }
}

TCoIMS::~TCoIMS() {
    try {
        m_mediator.reset();
    } catch (const std::exception& E) {
        logFailure("Destroy", E);
    }
}

template <class Work> void TCoIMS::guarded(const char* MethodName, Work&& Run) {
    try {
        // A job file that could not be opened when the object was made (someone held it) is
        // tried again at each call, which otherwise could do nothing; a mediator made then
        // takes the window and the printers Init gave.
        if (!m_mediator) {
            auto made = std::make_unique<TMediator>();
            if (m_initialised)
                made->Init(m_parent, m_printerVar);
            m_mediator = std::move(made);
        }
        Run(*m_mediator);
    } catch (const std::exception& E) {
        logFailure(MethodName, E);
        messages().messageBox(QString::fromUtf8(E.what()), QString(), mtError, mbOK);
    }
}

void TCoIMS::Init(WId ParentHandle, TPrinterVar* Context) {
    m_initialised = true;
    m_parent = ParentHandle;
    m_printerVar = Context;
    guarded("Init", [&](TMediator& M) { M.Init(ParentHandle, Context); });
}

void TCoIMS::NewJob(QString& Name) {
    guarded("NewJob", [&](TMediator& M) { M.NewJob(Name); });
}

void TCoIMS::EditJob(QString& Name) {
    guarded("EditJob", [&](TMediator& M) { M.EditJob(Name); });
}

void TCoIMS::DeleteJob(const QString& Name) {
    guarded("DeleteJob", [&](TMediator& M) { M.DeleteJob(Name); });
}

void TCoIMS::ClearJobs() {
    guarded("ClearJobs", [&](TMediator& M) { M.ClearJobs(); });
}

void TCoIMS::ActivateJob(const QString& Name) {
    guarded("ActivateJob", [&](TMediator& M) { M.ActivateJob(Name); });
}

void TCoIMS::DeactivateJob(const QString& Name) {
    guarded("DeactivateJob", [&](TMediator& M) { M.DeactivateJob(Name); });
}

void TCoIMS::SetIdLanguage(int32_t Language) {
    try {
        if (m_dictionary)
            m_dictionary->setLanguage(Language);
    } catch (const std::exception& E) {
        logFailure("SetIdLanguage", E);
    }
}

} // namespace vantu::importsetup
