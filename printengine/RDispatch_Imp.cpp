/*
 * Passes print, preview and end requests to the attached job through one shared guard, which turns
 * a detached job or a std::exception into a false answer.
 */
#include "printengine/RDispatch_Imp.h"

#include "common/zErrorMg.h"
#include "platform/ui/MessageService.h"
#include "printengine/RDFNof.h"

namespace vantu::printengine {

// Method only names the caller in the log. With no job attached the request is logged but no
// message box is shown; a thrown error gets both.
template <class Call> bool TDispatch_Imp::call(const char* Method, Call work) {
    if (m_job == nullptr) {
        LogError(QStringLiteral("RDispatch_Imp"), QStringLiteral("TDispatch_Imp"),
                 QString::fromLatin1(Method), QStringLiteral("The job has ended"), nullptr,
                 Continuable);
        return false;
    }
    try {
        work(*m_job);
        return true;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("RDispatch_Imp"), QStringLiteral("TDispatch_Imp"),
                 QString::fromLatin1(Method), QString(), &e, Continuable);
        messages().messageBox(QString::fromStdString(e.what()), QString(), mtError, mbOK);
        return false;
    }
}

bool TDispatch_Imp::Print() {
    return call("Print", [](TDFNof& job) { job.Print(); });
}

bool TDispatch_Imp::Preview() {
    return call("Preview", [](TDFNof& job) { job.Preview(); });
}

void TDispatch_Imp::EndJob() {
    // Tested here because the guard would log a missing job as an error.
    if (m_job != nullptr) // ending an ended job is no fault
        call("EndJob", [](TDFNof& job) { job.EndJob(); });
}

} // namespace vantu::printengine
