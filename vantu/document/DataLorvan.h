#pragma once

#include "vantu/document/gGeometry.h"
#include "vantu/document/gzCalqueList.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Import of the older label files (".LBL"): a signature, a label header component, then one
// component per object, each turned into a glyph data object of the document. Nothing is ever
// written in that format.
namespace vantu::filer {
class TComponent;
}

namespace vantu::document {

class TGlyphData_Ge;

// Imports FileName into a new layer appended to Layers. FormatName comes in holding the
// format the caller proposes and goes out holding the old label's; PrinterName, Paper and
// WorkSpace are the old label's. A file that cannot be read whole (damaged, truncated, holding
// an object that cannot be converted) fails with a message, and nothing of it is kept.
bool LoadLvLabelFile(const QString& FileName, const QString& LibraryFile, TZCalqueList& Layers,
                     QString& FormatName, QString& PrinterName, TDoublePoint& Paper,
                     TDoublePoint& WorkSpace);

namespace lorvan {

using TLvDataList = std::vector<std::unique_ptr<filer::TComponent>>;

// Reads the components of an old label file into List; false when the reading stopped on an
// error (the components read before it stay in List).
bool ReadLvStream(const QByteArray& Stream, TLvDataList& List);

// The label width and height of a format of the format library, document units.
TDoublePoint LookUpFormatSize(const QString& FormatName, const QString& FallbackName,
                              const QString& LibraryFile, double Scale);

// Turns an object of a label printed vertically (Turn 270) into the label's own frame.
void TurnIntoLabel(TGlyphData_Ge& Object, int32_t Turn, const TDoublePoint& LabelSize);

} // namespace lorvan

} // namespace vantu::document
