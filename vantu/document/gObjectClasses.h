#pragma once

// Registers the barcode, two-dimensional barcode and picture glyph data classes with the
// streaming class registry, so that documents re-create them by name; done once at start-up,
// beside the document's own classes.
namespace vantu::document {

void RegisterObjectClasses();
void UnRegisterObjectClasses();

} // namespace vantu::document
