#pragma once
// EAN-13, EAN-8, UPC-A, UPC-E and the 2- and 5-digit add-on symbols.

#include "barcode/linear/BCTypeInfos.h"
#include "barcode/linear/uBCPriv.h"

#include <string>
#include <string_view>

namespace vantu::linearcode::eans {

bool isEANValid(std::string_view data);
// GS1 check digit (weights 3, 1 from the right) as a digit character.
char eanCheckDigit(std::string_view digits);
std::string eanCheck(std::string_view data);
std::string eanStr(std::string_view data);
std::string upcaCheck(std::string_view data);
std::string upcaStr(std::string_view data);
std::string upcaReadable(std::string_view data);
// The ten digits after the number system of a UPC-E expanded to UPC-A.
std::string upceExpand(std::string_view data);
std::string upceCheck(std::string_view data);
std::string upceStr(std::string_view data);
std::string digit2Sep(std::string_view data);
int32_t modulo4(std::string_view data);
std::string digit5Str(std::string_view data);
int32_t digit5Check(std::string_view data);

MonoRaster ean13Line(std::string_view data);
MonoRaster ean8Line(std::string_view data);
MonoRaster upcaLine(std::string_view data);
MonoRaster upceLine(std::string_view data);
MonoRaster addOn2Line(std::string_view data);
MonoRaster addOn5Line(std::string_view data);

constexpr int32_t EAN13Width = 113;
constexpr int32_t EAN8Width = 81;
constexpr int32_t UPCAWidth = 117;
constexpr int32_t UPCEWidth = 73;
constexpr int32_t AddOn2Width = 34;
constexpr int32_t AddOn5Width = 61;

void ean13TypeInfos(TBarcodeTypeInfos& infos);
// The add-ons' margins inside their lines.
void addOnTypeInfos(TBarcodeTypeInfos& infos);

} // namespace vantu::linearcode::eans
