#include "common/zEnumDefs.h"

namespace vantu {

const std::array<std::string_view, 69> TEnumIdentifiers<TCtxtType>::Names = {"ctSource",
                                                                             "ctTable",
                                                                             "ctSP",
                                                                             "ctQuery",
                                                                             "ctQueryDefault",
                                                                             "ctFilter",
                                                                             "ctFilterDefault",
                                                                             "ctJoin",
                                                                             "ctInvalid",
                                                                             "ctDataSource",
                                                                             "ctDataBase",
                                                                             "ctTables",
                                                                             "ctFilters",
                                                                             "ctQuerys",
                                                                             "ctField",
                                                                             "ctQField",
                                                                             "ctVariables",
                                                                             "ctUnknown",
                                                                             "ctPeriph",
                                                                             "ctRecord",
                                                                             "ctCalculated",
                                                                             "ctTime",
                                                                             "ctDate",
                                                                             "ctStandard",
                                                                             "ctValueList",
                                                                             "ctCustomed",
                                                                             "ctFolio",
                                                                             "ctInterpretation",
                                                                             "ctIntAsFile",
                                                                             "ctIntAsLibRef",
                                                                             "ctPrintRoot",
                                                                             "ctCustFormRoot",
                                                                             "ctCustForm",
                                                                             "ctBatchRoot",
                                                                             "ctBatch",
                                                                             "ctAdmiRoot",
                                                                             "ctRights",
                                                                             "ctUsers",
                                                                             "ctUser",
                                                                             "ctUserProfils",
                                                                             "ctProfils",
                                                                             "ctProfil",
                                                                             "ctProfilUsers",
                                                                             "ctReserved43",
                                                                             "ctDocAudit",
                                                                             "ctAudit",
                                                                             "ctAuditReport",
                                                                             "ctBacRes",
                                                                             "ctBacResJob",
                                                                             "ctBacResBackup",
                                                                             "ctBacResRestore",
                                                                             "ctBacResReport",
                                                                             "ctBacResSchedule",
                                                                             "ctPrtSrvRoot",
                                                                             "ctPrtAgt",
                                                                             "ctTxtFile",
                                                                             "ctFixedJob",
                                                                             "ctDelimitedJob",
                                                                             "ctDataBlockJob",
                                                                             "ctPtrWebServer",
                                                                             "ctPrtJob",
                                                                             "ctDirGlobalReport",
                                                                             "ctGlobalReport",
                                                                             "ctDirDocumentReport",
                                                                             "ctDocumentReport",
                                                                             "ctMaster",
                                                                             "ctTopic",
                                                                             "ctSubTopic",
                                                                             "ctNoNode"};

const std::array<std::string_view, 29> TEnumIdentifiers<TBarcodeEnum>::Names = {
    "bc_EAN13",        "bc_EAN8",          "bc_UPCE",    "bc_EAN13_2d", "bc_EAN13_5d",
    "bc_CODE128_Man",  "bc_CODE128_Auto",  "bc_CODE93",  "bc_Code11",   "bc_UPCE_2d",
    "bc_UPCE_5d",      "bc_EAN8_2d",       "bc_EAN8_5d", "bc_UPCA",     "bc_UPCA_2d",
    "bc_UPCA_5d",      "bc_MSI",           "bc_ITF",     "bc_CODE39",   "bc_Code39_FA",
    "bc_NW7",          "bc_Codabar",       "bc_PLESSEY", "bc_Postnet",  "bc_STF",
    "bc_RSS14_Single", "bc_RSS14_Stacked", "bc_EAN128",  "bc_ITF14"};

const std::array<std::string_view, 5> TEnumIdentifiers<TBarcode2DEnum>::Names = {
    "bc2d_DATAMATRIX", "bc2d_CODE16K", "bc2d_PDF417", "bc2d_PDF417truncated", "bc2d_MAXICODE"};

const std::array<std::string_view, 11> TEnumIdentifiers<TBarCodeCheckDigit>::Names = {
    "ckdNone",          "ckdModulo10",      "ckdModulo11",  "ckdModulo43",
    "ckdModulo47",      "ckdModulo79",      "ckdPseudo103", "ckdDoubleModulo10",
    "ckdModulo9_11_1D", "ckdModulo9_11_2D", "ckdRecursive"};

const std::array<std::string_view, 13> TEnumIdentifiers<TDBTypes>::Names = {
    "dbtStandard",  "dbtParadox", "dbtDBase", "dbtFoxPro", "dbtAlias",  "dbtAscii",    "dbtODBC",
    "dbtInterbase", "dbtADO",     "dbtExcel", "dbtAccess", "dbtOracle", "dbtSQLServer"};

const std::array<std::string_view, 8> TEnumIdentifiers<TTablesTypes>::Names = {
    "dttAscci", "dttParadox", "dttDBase",  "dttODBC",
    "dttSQL",   "dttADO",     "dttAccess", "dttStandard"};

const std::array<std::string_view, 28> TEnumIdentifiers<TFldTypes>::Names = {
    "ftADTField",        "ftDateField",     "ftReferenceField",   "ftAggregateField",
    "ftDateTimeField",   "ftSmallIntField", "ftArrayField",       "ftFloatField",
    "ftStringField",     "ftAutoIncField",  "ftGraphicField",     "ftTimeField",
    "ftBCDField",        "ftGuidField",     "ftVarBytesField",    "ftBlobField",
    "ftIDispatchField",  "ftVariantField",  "ftBooleanField",     "ftIntegerField",
    "ftWideStringField", "ftBytesField",    "ftLargeIntField",    "ftWordField",
    "ftCurrencyField",   "ftMemoField",     "ftTypedBinaryField", "ftUnknown"};

const std::array<std::string_view, 4> TEnumIdentifiers<TEncodingMode>::Names = {"emISO", "emJIS2",
                                                                                "emUser", "emLast"};

namespace {

const char* const kBarcodeDisplayNames[29] = {"EAN13",
                                              "EAN8",
                                              "UPCE",
                                              "EAN13 + 2 digits",
                                              "EAN13 + 5 digits",
                                              "Code 128",
                                              "Code 128 auto",
                                              "Code 93",
                                              "Code 11",
                                              "UPCE + 2 digits",
                                              "UPCE + 5 digits",
                                              "EAN8 + 2 digits",
                                              "EAN8 + 5 digits",
                                              "UPCA",
                                              "UPCA + 2 digits",
                                              "UPCA + 5 digits",
                                              "MSI",
                                              "Interleaved 2 of 5",
                                              "Code 39",
                                              "Code 39 Full ASCII",
                                              "NW7, Monarch",
                                              "Codabar",
                                              "Plessey",
                                              "Postnet",
                                              "2 of 5",
                                              "RSS14",
                                              "RSS14 Stacked",
                                              "EAN 128",
                                              "ITF-14"};

const char* const kBarcode2DDisplayNames[5] = {"DATAMATRIX", "CODE 16K", "PDF 417",
                                               "TRUNCATED PDF417", "MAXICODE"};

} // namespace

QString BarcodeDisplayName(TBarcodeEnum value) {
    const auto i = static_cast<std::size_t>(value);
    return i < std::size(kBarcodeDisplayNames) ? QString::fromLatin1(kBarcodeDisplayNames[i])
                                               : QString();
}

QString Barcode2DDisplayName(TBarcode2DEnum value) {
    const auto i = static_cast<std::size_t>(value);
    return i < std::size(kBarcode2DDisplayNames) ? QString::fromLatin1(kBarcode2DDisplayNames[i])
                                                 : QString();
}

} // namespace vantu
