#pragma once

#include "audit/IAudit_It.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

namespace vantu::audit {

class TAudit_IN;

// The audit interface over its working object. Nothing a method meets leaves it: each failure
// is logged under the method's name; AnalyseFiles then answers false, DeleteReport true.
class TAudit_IMP : public TInterfacedObject<IAudit_It> {
public:
    TAudit_IMP();
    ~TAudit_IMP() override;

    bool DeleteReport(const QString& ReportName) override;
    bool AnalyseFiles(TPrinterVar* PrinterVar, IData_IT* Data, const QStringList& Files,
                      QString& ReportName, QWidget* AppHandle) override;
    void SearchFiles(const QString& Names, const QString& Folder, bool Recursive) override;
    void ReportProperties(const QString& ReportName, const QString& FileName,
                          QWidget* AppHandle) override;
    void UpdateReportIAS() override;
    void SetIdLanguage(int32_t Language) override;

private:
    std::unique_ptr<TAudit_IN> m_audit;
};

} // namespace vantu::audit
