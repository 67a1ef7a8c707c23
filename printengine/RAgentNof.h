#pragma once

#include "printengine/RAgentVexo_Gen.h"
#include "printengine/RDFNof.h"
#include "printengine/ZState.h"

#include <memory>

// The front and the agent of a print job with a data-entry form: each owns the next and hands the
// entry on, the agent to the job runner.
namespace vantu::printengine {

class TAgentNof : public TAgent_Gen {
public:
    // Failures pass on.
    void PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                       const QString& DataFile) override;
    void PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                       const QString& DataFile) override;
    bool IsPrinting() override { return m_runner && m_runner->IsPrinting(); }
    TDFNof* Runner() { return m_runner.get(); }
    const TDFNof* Runner() const { return m_runner.get(); }

private:
    std::unique_ptr<TDFNof> m_runner;
    TState m_stage;
};

class TVexoNof : public TVexo_Gen {
public:
    // Failures of the standard kind are swallowed (logged); others pass on.
    void PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                       const QString& DataFile) override;
    void PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                       const QString& DataFile) override;
    bool IsPrinting() override { return m_agent && m_agent->IsPrinting(); }
    TAgentNof* Agent() { return m_agent.get(); }
    // Why the last entry failed, logged already; empty when its form ran the job.
    QString Failure() const;

private:
    template <class Entry> void run(const char* Method, Entry entry);

    std::unique_ptr<TAgentNof> m_agent;
    TState m_stage;
    QString m_failure;
};

} // namespace vantu::printengine
