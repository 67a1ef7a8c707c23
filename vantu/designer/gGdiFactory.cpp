/*
 * Turns a document kind, or the modes of a print job, into a new object of the matching class,
 * handed out through its base type. The kind switches share one shape: a known kind makes an
 * object, any other gives a null pointer that the caller has to test for. The factory keeps no
 * state, so the caller must pass the same kind to each call to get a document, view, lists and
 * window that fit together.
 */
#include "vantu/designer/gGdiFactory.h"

#include "printengine/IInfoP_It.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gRectoVersoChildMediator.h"
#include "vantu/designer/gRectoVersoChildwin.h"
#include "vantu/designer/gRectoVersoDocument.h"
#include "vantu/designer/gRectoVersoScreenView.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gTPrintView.h"
#include "vantu/designer/gWPrintView.h"

namespace vantu::designer {

std::unique_ptr<TDocument> TGdiFactory::CreateDocument(uint8_t Kind) const {
    switch (Kind) {
    case dkLabel:
        return std::make_unique<TDocument>();
    case dkRectoVerso:
        return std::make_unique<TRectoVersoDocument>();
    case dkStripe:
        return std::make_unique<TStripeDocument>();
    default:
        return nullptr;
    }
}

// Takes no kind: the result is a stripe document whatever the file turns out to hold.
std::unique_ptr<TDocument> TGdiFactory::CreateDocumentForFile(const QString& FileName) const {
    return std::make_unique<TStripeDocument>(FileName);
}

std::unique_ptr<document::TList_Mg> TGdiFactory::CreateListManager(uint8_t Kind) const {
    switch (Kind) {
    case dkLabel:
        return std::make_unique<document::TList_Mg>();
    case dkRectoVerso:
        return std::make_unique<document::TRectoVersoList_Mg>();
    case dkStripe:
        return std::make_unique<document::TStripeList_Mg>();
    default:
        return nullptr;
    }
}

std::unique_ptr<TScreenListMg> TGdiFactory::CreateScreenListManager(uint8_t Kind) const {
    switch (Kind) {
    case dkLabel:
        return std::make_unique<TScreenListMg>();
    case dkRectoVerso:
        return std::make_unique<TRectoVersoScreenListMg>();
    case dkStripe:
        return std::make_unique<TStripeScreenListMg>();
    default:
        return nullptr;
    }
}

// The window comes back as a raw pointer, unlike the other products, so it leaks unless an owner
// takes it over. The stripe window takes no kind, while the other two are told theirs.
TMDIChild* TGdiFactory::CreateDesignChild(uint8_t Kind) const {
    switch (Kind) {
    case dkLabel:
        return new TMDIChild(Kind);
    case dkRectoVerso:
        return new TRectoVersoMDIChild(Kind);
    case dkStripe:
        return new TStripeMDIChild();
    default:
        return nullptr;
    }
}

// Kind has to be the one Child was made with, since nothing here compares the two.
std::unique_ptr<TChildMediator> TGdiFactory::CreateChildMediator(uint8_t Kind,
                                                                 TMDIChild* Child) const {
    switch (Kind) {
    case dkLabel:
        return std::make_unique<TChildMediator>(Child);
    case dkRectoVerso:
        return std::make_unique<TRectoVersoChildMediator>(Child);
    case dkStripe:
        return std::make_unique<TStripeChildMediator>(Child);
    default:
        return nullptr;
    }
}

std::unique_ptr<TScreenView> TGdiFactory::CreateScreenView(uint8_t Kind, TDocument* Document,
                                                           TScreenViewHost* Host) const {
    switch (Kind) {
    case dkLabel:
        return std::make_unique<TScreenView>(Document, Host);
    case dkRectoVerso:
        return std::make_unique<TRectoVersoScreenView>(Document, Host);
    case dkStripe:
        return std::make_unique<TStripeScreenView>(Document, Host);
    default:
        return nullptr;
    }
}

std::unique_ptr<TPrintView_Ge> TGdiFactory::CreatePrintView(IInfoP_It* Job,
                                                            int32_t PrintingMode) const {
    // Mode 0 is decided before Job is tested, so here a null Job goes on to the view's
    // constructor.
    if (PrintingMode == 0)
        return std::make_unique<TTPrintView>(Job);
    // Job must be known to be non-null before the switch below asks it for its side mode.
    if (PrintingMode != 1 || Job == nullptr)
        return nullptr;
    switch (Job->GetSideMode()) {
    case 0:
        return std::make_unique<TWPrintView>(Job);
    case 1:
    case 2:
        return std::make_unique<TWOneSideStripePrintView>(Job);
    case 3:
        return std::make_unique<TWToSidesStripePrintView>(Job);
    default:
        return nullptr;
    }
}

std::unique_ptr<document::TGlyphDataGroups> TGdiFactory::CreateGlyphDataList() const {
    return std::make_unique<document::TGlyphDataGroups>();
}

// Takes the list by value, so the caller has to move it in and holds an empty pointer afterwards.
// An empty List is fine, as reset then does nothing.
void TGdiFactory::FreeGlyphDataList(std::unique_ptr<document::TGlyphDataGroups> List) const {
    List.reset();
}

} // namespace vantu::designer
