#include "printengine/RVexoNof_IMP.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

namespace vantu::printengine {

template <class Entry> int32_t TVexoNof_IMP::run(const char* Method, WId AppHandle, Entry entry) {
    // The caller's window is the application window for the duration of the call.
    const WId previous = programState().ApplicationHandle;
    programState().ApplicationHandle = AppHandle;
    QString failure;
    try {
        m_front = std::make_unique<TVexoNof>();
        m_stage = TState();
        entry(*m_front);
        failure = m_front->Failure();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("RVexoNof_IMP"), QStringLiteral("TVexoNof_IMP"),
                 QString::fromLatin1(Method), QString(), &e, Continuable);
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        LogError(QStringLiteral("RVexoNof_IMP"), QStringLiteral("TVexoNof_IMP"),
                 QString::fromLatin1(Method), QStringLiteral("Unknown failure"));
        failure = QStringLiteral("Unknown failure");
    }
    m_stage.Stage = stCompleted;
    programState().ApplicationHandle = previous;
    if (failure.isEmpty())
        return 0;
    // A job that could not run is the user's to know, not only the log's; with no one to
    // answer, the message service logs it.
    messages().messageBox(TranslateText(QStringLiteral("The print job failed:")) + u' ' + failure,
                          programState().ProductTitle, mtError, mbOK);
    return 1;
}

int32_t TVexoNof_IMP::PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                                    const QString& DataFile, WId AppHandle) {
    return run("PrintWithForm", AppHandle,
               [&](TVexoNof& front) { front.PrintWithForm(FormFile, PrinterVar, DataFile); });
}

int32_t TVexoNof_IMP::PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                                    const QString& DataFile, WId AppHandle) {
    return run("PrintDocument", AppHandle,
               [&](TVexoNof& front) { front.PrintDocument(DocFile, PrinterVar, DataFile); });
}

} // namespace vantu::printengine
