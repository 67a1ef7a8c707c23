#pragma once

#include <QString>

namespace vantu::printengine {

// Makes Target the pages of First followed by those of Second (poppler's pdfunite; Target
// may be First). False when a file is missing or the join failed; Target is then unchanged.
bool joinPdf(const QString& First, const QString& Second, const QString& Target);

// Appends the pages of Source to Target (Target becomes a copy of Source when missing), then
// removes Source.
bool appendPdf(const QString& Source, const QString& Target);

} // namespace vantu::printengine
