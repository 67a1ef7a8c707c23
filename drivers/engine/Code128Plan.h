#pragma once

#include <QByteArray>
#include <cstdint>

// What the driver fields take of the linear barcode library (Linearcode.so of the program
// folder, bound by ordinal): the Code 128 code-set plan of a data text (one letter per encoded
// position: 'a', 'b' or 'c' where a set starts, 's' a shift, 'C' each further digit pair in set
// C, other letters ordinary positions) and its check value (0 to 102). A missing library
// raises.
namespace vantu::drvengine {

QByteArray code128Plan(const QByteArray& Data);
int32_t code128CheckValue(const QByteArray& Data);

} // namespace vantu::drvengine
