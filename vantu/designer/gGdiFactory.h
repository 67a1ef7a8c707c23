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
namespace vantu::designer {

class TDocument;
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
    // The lists (one per face) that take a document's glyph data for printing; freeing them
    // leaves the glyph data, which the document owns.
    std::unique_ptr<document::TGlyphDataGroups> CreateGlyphDataList() const;
    void FreeGlyphDataList(std::unique_ptr<document::TGlyphDataGroups> List) const;
};

} // namespace vantu::designer
