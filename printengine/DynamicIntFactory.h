#pragma once

#include "platform/com/ComPtr.h"

#include <cstdint>

namespace vantu {
class IDrv_ItGe;
class IFormat_It;
struct TDriverPlugin;
} // namespace vantu

// The plug-ins the print engine loads by file name from the program folder: the label formats,
// the formula evaluator and one printer-language driver per family. Every loader call counts
// one use, also when the library or its export is missing (the caller then gets nothing, and
// nothing is reported), and must be paired with its release; a library stays loaded until its
// count is back to zero. Nothing else in the print engine loads these libraries.
namespace vantu::printengine {

// "Format.dll": one format object shared by every user while the library is loaded.
void GetFormatIntf(ComPtr<IFormat_It>& Format);
void ReleaseFormatIntf(ComPtr<IFormat_It>& Format);

// "Evaluator.dll", held while any printing session exists; the print engine never calls it.
void AcquireEvaluatorIntf();
void ReleaseEvaluatorIntf();

// A new driver object of the family at each call.
void GetDriverIntf(const TDriverPlugin& Family, ComPtr<IDrv_ItGe>& Driver);
void GetToshibaDriverIntf(ComPtr<IDrv_ItGe>& Driver);
void GetZebraDriverIntf(ComPtr<IDrv_ItGe>& Driver);
void GetGodexDriverIntf(ComPtr<IDrv_ItGe>& Driver);
void GetDatamaxDriverIntf(ComPtr<IDrv_ItGe>& Driver);
void GetAutonicsDriverIntf(ComPtr<IDrv_ItGe>& Driver);
void GetEplDriverIntf(ComPtr<IDrv_ItGe>& Driver);
// Releases into the library of the driver's kind (its low seven bits, 1 to 6); a driver of
// another kind is left set and released nowhere; an empty reference is ignored.
void ReleaseDriverIntf(ComPtr<IDrv_ItGe>& Driver);
// One use more (less) of each of the six driver libraries, so that the drivers a session loads
// stay loaded from one job to the next.
void HoldDriverLibraries();
void ReleaseDriverLibraries();

// The counts, for the tests of the pairing: uses of the format library, holders of the
// evaluator, uses of the driver library of a kind (1 to 6).
struct TPluginCounts {
    int32_t Format = 0;
    int32_t Evaluator = 0;
    int32_t Drivers[7] = {};
};
TPluginCounts PluginCounts();

} // namespace vantu::printengine
