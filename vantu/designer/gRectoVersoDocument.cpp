#include "vantu/designer/gRectoVersoDocument.h"

namespace vantu::designer {

void TRectoVersoDocument::DeselectAll() {
    Layers().DeselectAllCalques();
}

bool TRectoVersoDocument::LoadFromFile() {
    const bool ok = TDocument::LoadFromFile();
    while (Layers().GetCalqueList().Count() < 2)
        Layers().AddCalque();
    if (!Layers().CurrentCalque())
        Layers().SetCurrentCalque(GetLayer(0));
    return ok;
}

} // namespace vantu::designer
