#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/InterfacedObject.h"
#include "vantu/automation/IGDI_It.h"

#include <QStringList>

#include <memory>

// The document drawing service: queries about label documents, read from their files, and the
// drawing of a print job's sheets through the designer's print view. One document object is
// cached between calls; a call about another file replaces it.
namespace vantu::designer {
class TDocument;
class TPrintView_Ge;
} // namespace vantu::designer

namespace vantu::automation {

class TGDI_In {
public:
    TGDI_In();
    ~TGDI_In();
    TGDI_In(const TGDI_In&) = delete;
    TGDI_In& operator=(const TGDI_In&) = delete;

    void BeginPrint(IInfoP_It* Info);
    void PrintPage(TPrinterVar* PrinterVar);
    void EndPrint();
    bool CheckNativeObjects(IInfoP_It* Info);
    void LoadFormatData(IInfoP_It* Info, TFormatData* Target);

    QString GetFormatName(IInfoP_It* Info);
    QString GetFormatNameOf(const QString& DocFile);
    const QStringList* GetVariableNames(IInfoP_It* Info);
    const QStringList* GetVariableNamesOf(const QString& DocFile);
    QString GetPrinterNameOf(const QString& DocFile);
    const QStringList* GetLinkedFilesOf(const QString& DocFile);
    bool HasAcquireImageOf(const QString& DocFile);
    bool HasStripeDataOf(const QString& DocFile);

private:
    designer::TDocument& documentFor(const QString& FileName);

    QStringList m_names;
    ComPtr<IInterface> m_workStorage;
    ComPtr<IInfoP_It> m_info;
    int32_t m_resolutionX = 0;
    int32_t m_resolutionY = 0;
    std::unique_ptr<designer::TPrintView_Ge> m_view;
    std::unique_ptr<designer::TDocument> m_document;
    // The job's document when a query replaced it in the cache during the job.
    std::unique_ptr<designer::TDocument> m_jobDocument;
};

// The COM object: forwards every call to its TGDI_In.
class TGDI_Imp : public TInterfacedObject<IGDI_It> {
public:
    void BeginPrint(IInfoP_It* Info) override { m_in.BeginPrint(Info); }
    void PrintPage(TPrinterVar* PrinterVar) override { m_in.PrintPage(PrinterVar); }
    void EndPrint() override { m_in.EndPrint(); }
    bool CheckNativeObjects(IInfoP_It* Info) override { return m_in.CheckNativeObjects(Info); }
    void LoadFormatData(IInfoP_It* Info, TFormatData* Target) override {
        m_in.LoadFormatData(Info, Target);
    }
    QString GetFormatName(IInfoP_It* Info) override { return m_in.GetFormatName(Info); }
    QString GetFormatNameOf(const QString& DocFile) override {
        return m_in.GetFormatNameOf(DocFile);
    }
    const QStringList* GetVariableNames(IInfoP_It* Info) override {
        return m_in.GetVariableNames(Info);
    }
    const QStringList* GetVariableNamesOf(const QString& DocFile) override {
        return m_in.GetVariableNamesOf(DocFile);
    }
    QString GetPrinterNameOf(const QString& DocFile) override {
        return m_in.GetPrinterNameOf(DocFile);
    }
    const QStringList* GetLinkedFilesOf(const QString& DocFile) override {
        return m_in.GetLinkedFilesOf(DocFile);
    }
    bool HasAcquireImageOf(const QString& DocFile) override {
        return m_in.HasAcquireImageOf(DocFile);
    }
    bool HasStripeDataOf(const QString& DocFile) override { return m_in.HasStripeDataOf(DocFile); }

private:
    TGDI_In m_in;
};

} // namespace vantu::automation
