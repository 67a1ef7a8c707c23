/*
 * Each print request builds a fresh chain: the front makes a new agent, and the agent makes a new
 * job runner that does the work. The front logs standard exceptions that reach it and keeps their
 * text, while the runner keeps the text of failures it handled itself. Asking for the failure
 * therefore looks at the front first and then at the runner.
 */
#include "printengine/RAgentNof.h"

#include "common/zErrorMg.h"

namespace vantu::printengine {

void TAgentNof::PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                              const QString& DataFile) {
    // The new runner is built before the assignment destroys the previous one, whose destructor
    // detaches it from its dispatch object.
    m_runner = std::make_unique<TDFNof>();
    m_runner->PrintWithForm(FormFile, PrinterVar, DataFile);
    m_stage.Stage = stCompleted;
}

void TAgentNof::PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                              const QString& DataFile) {
    m_runner = std::make_unique<TDFNof>();
    m_runner->PrintDocument(DocFile, PrinterVar, DataFile);
    m_stage.Stage = stCompleted;
}

template <class Entry> void TVexoNof::run(const char* Method, Entry entry) {
    m_agent = std::make_unique<TAgentNof>();
    m_stage.Stage = stCompleted;
    m_failure.clear();
    try {
        entry(*m_agent);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("RVexoNof"), QStringLiteral("TVexoNof"),
                 QString::fromLatin1(Method), QString(), &e, Continuable);
        m_failure = QString::fromUtf8(e.what());
    }
}

QString TVexoNof::Failure() const {
    if (!m_failure.isEmpty())
        return m_failure;
    // There is no runner until an entry has reached the agent; the text is then empty.
    const TDFNof* runner = m_agent ? m_agent->Runner() : nullptr;
    return runner ? runner->Failure() : QString();
}

void TVexoNof::PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                             const QString& DataFile) {
    run("PrintWithForm",
        [&](TAgentNof& agent) { agent.PrintWithForm(FormFile, PrinterVar, DataFile); });
}

void TVexoNof::PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                             const QString& DataFile) {
    run("PrintDocument",
        [&](TAgentNof& agent) { agent.PrintDocument(DocFile, PrinterVar, DataFile); });
}

} // namespace vantu::printengine
