/*
 * Guarantees a card document two layers at least: both ways of reading a file run the base class
 * first and then add what is missing.
 */
#include "vantu/designer/gRectoVersoDocument.h"

namespace vantu::designer {

void TRectoVersoDocument::DeselectAll() {
    Layers().DeselectAllCalques();
}

void TRectoVersoDocument::ensureBothFaces() {
    while (Layers().GetCalqueList().Count() < 2)
        Layers().AddCalque();
    if (!Layers().CurrentCalque())
        Layers().SetCurrentCalque(GetLayer(0));
}

bool TRectoVersoDocument::LoadFromFile() {
    const bool ok = TDocument::LoadFromFile();
    // Runs after a failed load too, so the faces exist whatever result is returned.
    ensureBothFaces();
    return ok;
}

bool TRectoVersoDocument::ImportLabelFile(const QString& Source, const QString& Library,
                                          double& Width, double& Height, QString& FormatName) {
    const bool ok = TDocument::ImportLabelFile(Source, Library, Width, Height, FormatName);
    ensureBothFaces();
    return ok;
}

} // namespace vantu::designer
