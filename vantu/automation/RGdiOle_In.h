#pragma once

#include "chronicle/IChronicle_IT.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InterfacedObject.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/document/gList_Mg.h"

#include <QPoint>
#include <QStringList>

#include <memory>
#include <vector>

// The automation documents service: the documents a printing session keeps open, each element
// with its loaded document, glyph data, variable names and a print view kept from one print to
// the next. The drawing operations act on the current element; without one, the null element
// answers empty and does nothing.
namespace vantu::designer {
class TDocument;
class TPrintView_Ge;
} // namespace vantu::designer

namespace vantu::automation {

// The element that answers when no document is current.
class TGdiDocElementGe {
public:
    virtual ~TGdiDocElementGe() = default;
    virtual QString GetFormatName() { return {}; }
    virtual QString GetDocumentName() { return {}; }
    virtual const QStringList* GetVariableNames() { return nullptr; }
    virtual QString GetPrinterName() { return {}; }
    virtual void StartPrint() {}
    virtual void PrintPage(TPrinterVar*) {}
    virtual void EndPrint() {}
    virtual bool CheckNativeObjects(IInfoP_It*) { return false; }
    virtual void LoadFormatData(TFormatData*) {}
};

class TGdiDocElement : public TGdiDocElementGe {
public:
    // Reads the document Info names; raises when it cannot be read.
    explicit TGdiDocElement(IInfoP_It* Info);
    ~TGdiDocElement() override;

    QString GetFormatName() override;
    QString GetDocumentName() override;
    const QStringList* GetVariableNames() override { return &m_variableNames; }
    QString GetPrinterName() override;
    void StartPrint() override;
    void PrintPage(TPrinterVar* PrinterVar) override;
    void EndPrint() override;
    bool CheckNativeObjects(IInfoP_It* Info) override;
    void LoadFormatData(TFormatData* Target) override;

    // The print view, for those that look at what is kept between prints.
    designer::TPrintView_Ge* View() const { return m_view.get(); }

private:
    // A view of the printer's kind, made anew when the kind changed, or the dots of the printer
    // for a document whose dots are known; a kept printer-language view sends its fixed objects
    // again on its next sheet.
    void updateView();
    // The document's glyph data as its file holds them.
    void loadGlyphs();

    QStringList m_variableNames;
    ComPtr<IInfoP_It> m_info;
    int32_t m_resolutionX = 0;
    int32_t m_resolutionY = 0;
    std::unique_ptr<designer::TPrintView_Ge> m_view;
    int32_t m_viewMode = -1;
    // The dots of the printer the view was made for.
    QPoint m_viewDots;
    // The modules of the document, which a view rescaled to its printer's dots: the next view
    // reads them from the file again.
    bool m_glyphsRescaled = false;
    std::unique_ptr<designer::TDocument> m_document;
    std::unique_ptr<document::TGlyphDataGroups> m_glyphs;
    bool m_reopenWork = false;
    bool m_workOpen = false;
};

class TGdiOle_In {
public:
    TGdiOle_In();
    ~TGdiOle_In();
    TGdiOle_In(const TGdiOle_In&) = delete;
    TGdiOle_In& operator=(const TGdiOle_In&) = delete;

    TGdiDocElementGe& Current();
    bool OpenDocument(IInfoP_It* Info);
    bool CloseDocument(const QString& Name);
    int32_t SelectDocument(const QString& Name);
    int32_t CloseAllDocuments();

private:
    int32_t indexOf(const QString& Name) const;

    std::unique_ptr<TGdiDocElementGe> m_nullElement;
    std::vector<std::unique_ptr<TGdiDocElement>> m_elements;
    QStringList m_names;
    int32_t m_current = -1;
    // Keeps the print history plug-in loaded while the service lives.
    ComPtr<IChronicle_IT> m_chronicle;
};

// The COM object: forwards every call to its TGdiOle_In.
class TGdiOle_Imp : public TInterfacedObject<IGDIOle_It> {
public:
    void BeginPrint(IInfoP_It*) override { m_in.Current().StartPrint(); }
    void PrintPage(TPrinterVar* PrinterVar) override { m_in.Current().PrintPage(PrinterVar); }
    void EndPrint() override { m_in.Current().EndPrint(); }
    bool CheckNativeObjects(IInfoP_It* Info) override {
        return m_in.Current().CheckNativeObjects(Info);
    }
    void LoadFormatData(IInfoP_It*, TFormatData* Target) override {
        m_in.Current().LoadFormatData(Target);
    }
    QString GetFormatName() override { return m_in.Current().GetFormatName(); }
    const QStringList* GetVariableNames() override { return m_in.Current().GetVariableNames(); }
    QString GetPrinterName() override { return m_in.Current().GetPrinterName(); }
    QString GetDocumentName() override { return m_in.Current().GetDocumentName(); }
    bool OpenDocument(IInfoP_It* Info) override { return m_in.OpenDocument(Info); }
    bool CloseDocument(const QString& Name) override { return m_in.CloseDocument(Name); }
    int32_t SelectDocument(const QString& Name) override { return m_in.SelectDocument(Name); }
    int32_t CloseAllDocuments() override { return m_in.CloseAllDocuments(); }

private:
    TGdiOle_In m_in;
};

} // namespace vantu::automation
