#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/IVexo_It.h"
#include "printengine/RAgentNof.h"

#include <memory>

// The print job "VexoNof_It": the door of the print engine for printing with a data-entry form.
// Each entry makes a new front, which replaces the one of an earlier call, and returns when the
// form has closed. The answer is 0 when the form ran the job; a job that could not start or whose
// form could not run is logged, shown through the message service, and answers 1.
namespace vantu::printengine {

class TVexoNof_IMP : public TInterfacedObject<IVexoNof_It> {
public:
    int32_t PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar, const QString& DataFile,
                          WId AppHandle) override;
    int32_t PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar, const QString& DataFile,
                          WId AppHandle) override;
    bool IsPrinting() override { return m_front && m_front->IsPrinting(); }

    TVexoNof* Front() { return m_front.get(); }

private:
    template <class Entry> int32_t run(const char* Method, WId AppHandle, Entry entry);

    std::unique_ptr<TVexoNof> m_front;
    TState m_stage;
};

} // namespace vantu::printengine
