#pragma once

#include "common/zFormatData.h"

#include <QString>

namespace vantu::bench {

// Saves at Path a label document of the format F with a Code 128 and a text, both bound to the
// variable Variable. (The document model and the print engine's job records do not share one
// source file.)
void saveCounterDocument(const QString& Path, const TFormatData& F, const QString& Variable);

} // namespace vantu::bench
