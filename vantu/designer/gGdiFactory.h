#pragma once

#include "vantu/document/gList_Mg.h"

#include <cstdint>
#include <memory>

class QString;

// The one place that maps a document kind (0 label, 1 two-sided card, 2 card with a magnetic
// stripe) to the classes of its collaborators: the document, its layer manager, the designer
// view and the view's object list. A kind above 2 gets none. The designer window and its
// mediator, and the print views of a print job, join their kinds' classes here with their own
// classes.
namespace vantu {
class IInfoP_It;
}

namespace vantu::designer {

class TChildMediator;
class TDocument;
class TMDIChild;
class TPrintView_Ge;
class TScreenListMg;
class TScreenView;
class TScreenViewHost;

class TGdiFactory {
public:
    std::unique_ptr<TDocument> CreateDocument(uint8_t Kind) const;
    // A card with a magnetic stripe bound to FileName (read later by LoadFromFile): what the
    // print and preview objects open.
    std::unique_ptr<TDocument> CreateDocumentForFile(const QString& FileName) const;
    std::unique_ptr<document::TList_Mg> CreateListManager(uint8_t Kind) const;
    std::unique_ptr<TScreenListMg> CreateScreenListManager(uint8_t Kind) const;
    std::unique_ptr<TScreenView> CreateScreenView(uint8_t Kind, TDocument* Document,
                                                  TScreenViewHost* Host) const;
    // The designer window of a kind, with its document, view and mediator; the caller (the
    // window's MDI frame) owns it.
    TMDIChild* CreateDesignChild(uint8_t Kind) const;
    // The mediator of a window; two-sided cards share the label's until theirs switch sides.
    std::unique_ptr<TChildMediator> CreateChildMediator(uint8_t Kind, TMDIChild* Child) const;
    // The print view of a job: printing mode 0 (a printer-language driver) the driver view;
    // mode 1 (drawn pages) by the job's side mode: 0 the page view, 1 or 2 one face of a card,
    // 3 both faces; none for any other mode or side mode.
    std::unique_ptr<TPrintView_Ge> CreatePrintView(IInfoP_It* Job, int32_t PrintingMode) const;
    // The lists (one per face) that take a document's glyph data for printing; freeing them
    // leaves the glyph data, which the document owns.
    std::unique_ptr<document::TGlyphDataGroups> CreateGlyphDataList() const;
    void FreeGlyphDataList(std::unique_ptr<document::TGlyphDataGroups> List) const;
};

} // namespace vantu::designer
