#pragma once

#include "common/controls/GridLook.h"

#include <QIcon>

// The printer lists' pictures; their grids take the common look (GridLook.h).
namespace vantu {

// The pictures of the printer lists, by row kind (TPrinterRowImage).
QIcon PrinterRowIcon(int Image);

} // namespace vantu
