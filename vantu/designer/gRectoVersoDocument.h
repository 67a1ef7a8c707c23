#pragma once

#include "vantu/designer/gDocument.h"

// The card documents: a two-sided card (its deselection covers both faces, and a label file of
// one face opens with an empty back) and a card with a magnetic stripe.
namespace vantu::designer {

class TRectoVersoDocument : public TDocument {
public:
    TRectoVersoDocument() : TDocument(dkRectoVerso, QString(), true) {}
    explicit TRectoVersoDocument(const QString& FileName)
        : TDocument(dkRectoVerso, FileName, false) {}

    void DeselectAll() override;
    // Empty layers are added until there are two.
    bool LoadFromFile() override;
    // A label file holds one face: the card gets an empty back.
    bool ImportLabelFile(const QString& Source, const QString& Library, double& Width,
                         double& Height, QString& FormatName) override;

protected:
    // The front, and an empty back when the file held one face only.
    void ensureBothFaces();
    TRectoVersoDocument(uint8_t Kind, const QString& FileName, bool New)
        : TDocument(Kind, FileName, New) {}
};

class TStripeDocument : public TRectoVersoDocument {
public:
    TStripeDocument() : TRectoVersoDocument(dkStripe, QString(), true) {}
    explicit TStripeDocument(const QString& FileName)
        : TRectoVersoDocument(dkStripe, FileName, false) {}

    bool HasStripeData() const override { return Layers().HasStripe(); }
};

} // namespace vantu::designer
