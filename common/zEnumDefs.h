#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// The vocabulary every deliverable shares. Values of these types cross libraries as plain
// integers and several are written into label documents by identifier, so neither the
// ordinals nor the identifier texts below may ever change.
namespace vantu {

// The kind of an object in the trees and catalogues.
enum TCtxtType : std::uint8_t {
    ctSource,
    ctTable,
    ctSP,
    ctQuery,
    ctQueryDefault,
    ctFilter,
    ctFilterDefault,
    ctJoin,
    ctInvalid,
    ctDataSource,
    ctDataBase,
    ctTables,
    ctFilters,
    ctQuerys,
    ctField,
    ctQField,
    ctVariables,
    ctUnknown,
    ctPeriph,
    // The variable-field kinds: ctRecord to ctInterpretation.
    ctRecord,
    ctCalculated,
    ctTime,
    ctDate,
    ctStandard,
    ctValueList,
    ctCustomed,
    ctFolio,
    ctInterpretation,
    ctIntAsFile,
    ctIntAsLibRef,
    ctPrintRoot,
    ctCustFormRoot,
    ctCustForm,
    ctBatchRoot,
    ctBatch,
    ctAdmiRoot,
    ctRights,
    ctUsers,
    ctUser,
    ctUserProfils,
    ctProfils,
    ctProfil,
    ctProfilUsers,
    // Never a node kind; it holds its place so the later ordinals stay as stored.
    ctReserved43,
    ctDocAudit,
    ctAudit,
    ctAuditReport,
    ctBacRes,
    ctBacResJob,
    ctBacResBackup,
    ctBacResRestore,
    ctBacResReport,
    ctBacResSchedule,
    ctPrtSrvRoot,
    ctPrtAgt,
    ctTxtFile,
    ctFixedJob,
    ctDelimitedJob,
    ctDataBlockJob,
    ctPtrWebServer,
    ctPrtJob,
    ctDirGlobalReport,
    ctGlobalReport,
    ctDirDocumentReport,
    ctDocumentReport,
    ctMaster,
    ctTopic,
    ctSubTopic,
    ctNoNode
};

constexpr bool IsVariableFieldKind(TCtxtType t) noexcept {
    return t >= ctRecord && t <= ctInterpretation;
}

// The linear symbologies.
enum TBarcodeEnum : std::uint8_t {
    bc_EAN13,
    bc_EAN8,
    bc_UPCE,
    bc_EAN13_2d,
    bc_EAN13_5d,
    bc_CODE128_Man,
    bc_CODE128_Auto,
    bc_CODE93,
    bc_Code11,
    bc_UPCE_2d,
    bc_UPCE_5d,
    bc_EAN8_2d,
    bc_EAN8_5d,
    bc_UPCA,
    bc_UPCA_2d,
    bc_UPCA_5d,
    bc_MSI,
    bc_ITF,
    bc_CODE39,
    bc_Code39_FA,
    bc_NW7,
    bc_Codabar,
    bc_PLESSEY,
    bc_Postnet,
    bc_STF,
    bc_RSS14_Single,
    bc_RSS14_Stacked,
    bc_EAN128,
    bc_ITF14
};

// The two-dimensional symbologies.
enum TBarcode2DEnum : std::uint8_t {
    bc2d_DATAMATRIX,
    bc2d_CODE16K,
    bc2d_PDF417,
    bc2d_PDF417truncated,
    bc2d_MAXICODE
};

// The check-digit method of a linear barcode.
enum TBarCodeCheckDigit : std::uint8_t {
    ckdNone,
    ckdModulo10,
    ckdModulo11,
    ckdModulo43,
    ckdModulo47,
    ckdModulo79,
    ckdPseudo103,
    ckdDoubleModulo10,
    ckdModulo9_11_1D,
    ckdModulo9_11_2D,
    ckdRecursive
};

// The kind of a database of a data source.
enum TDBTypes : std::uint8_t {
    dbtStandard,
    dbtParadox,
    dbtDBase,
    dbtFoxPro,
    dbtAlias,
    dbtAscii,
    dbtODBC,
    dbtInterbase,
    dbtADO,
    dbtExcel,
    dbtAccess,
    dbtOracle,
    dbtSQLServer
};

// The kind of a table.
enum TTablesTypes : std::uint8_t {
    dttAscci,
    dttParadox,
    dttDBase,
    dttODBC,
    dttSQL,
    dttADO,
    dttAccess,
    dttStandard
};

// The kind of a database field, as the field-edit control shows it.
enum TFldTypes : std::uint8_t {
    ftADTField,
    ftDateField,
    ftReferenceField,
    ftAggregateField,
    ftDateTimeField,
    ftSmallIntField,
    ftArrayField,
    ftFloatField,
    ftStringField,
    ftAutoIncField,
    ftGraphicField,
    ftTimeField,
    ftBCDField,
    ftGuidField,
    ftVarBytesField,
    ftBlobField,
    ftIDispatchField,
    ftVariantField,
    ftBooleanField,
    ftIntegerField,
    ftWideStringField,
    ftBytesField,
    ftLargeIntField,
    ftWordField,
    ftCurrencyField,
    ftMemoField,
    ftTypedBinaryField,
    ftUnknown
};

// The encoding of a magnetic-stripe object.
enum TEncodingMode : std::uint8_t { emISO, emJIS2, emUser, emLast };

// Identifier texts, indexed by ordinal: what the component filer writes for a property of
// one of these types.
template <class E> struct TEnumIdentifiers;

#define VANTU_ENUM_IDENTIFIERS(E, count)                                                           \
    template <> struct TEnumIdentifiers<E> {                                                       \
        static const std::array<std::string_view, count> Names;                                    \
    }

VANTU_ENUM_IDENTIFIERS(TCtxtType, 69);
VANTU_ENUM_IDENTIFIERS(TBarcodeEnum, 29);
VANTU_ENUM_IDENTIFIERS(TBarcode2DEnum, 5);
VANTU_ENUM_IDENTIFIERS(TBarCodeCheckDigit, 11);
VANTU_ENUM_IDENTIFIERS(TDBTypes, 13);
VANTU_ENUM_IDENTIFIERS(TTablesTypes, 8);
VANTU_ENUM_IDENTIFIERS(TFldTypes, 28);
VANTU_ENUM_IDENTIFIERS(TEncodingMode, 4);

#undef VANTU_ENUM_IDENTIFIERS

template <class E> constexpr std::size_t EnumCount() noexcept {
    return std::tuple_size_v<std::remove_cv_t<decltype(TEnumIdentifiers<E>::Names)>>;
}

// The identifier of a value; empty outside the enumeration.
template <class E> std::string_view EnumIdentifier(E value) noexcept {
    const auto& names = TEnumIdentifiers<E>::Names;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view();
}

// The value of an identifier, compared without regard to case as the filer reads them;
// nothing for an unknown identifier.
template <class E> std::optional<E> EnumFromIdentifier(std::string_view identifier) noexcept {
    const auto& names = TEnumIdentifiers<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        if (name.size() != identifier.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            same = lower(name[k]) == lower(identifier[k]);
        }
        if (same)
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The identifiers as texts in ordinal order, the form the component filer's enumerated
// properties take.
template <class E> QStringList EnumIdentifierList() {
    QStringList list;
    for (const std::string_view name : TEnumIdentifiers<E>::Names)
        list.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return list;
}

// The text under which the user interface lists a symbology; empty outside the enumeration.
QString BarcodeDisplayName(TBarcodeEnum value);
QString Barcode2DDisplayName(TBarcode2DEnum value);

// One entry of the table of rights actions.
struct TRecordAction {
    QString Caption;   // translated for display
    QString GroupName; // the Name of one TRecordGrp
    std::int32_t Right = 0;
    QString Extra;
};

// One group of rights actions.
struct TRecordGrp {
    QString Name;
    QString Caption; // translated for display
};

// The look of the tag labels drawn on hatched objects; colours are RGB colour values.
struct RTagInfos {
    std::int32_t TagHeight = 0;
    std::int32_t TagWidth = 0;
    std::int32_t Radius = 0;
    std::int32_t FontHeight = 0;
    std::int32_t FontColor = 0;
    std::int32_t BrushColor = 0;
    std::int32_t PenColor = 0;
    QString FontName;
};

// How a printer font relates to the screen font that stands in for it.
class TRatioPrinter {
public:
    double Ratio = 0;
    QString DeviceName;
    std::int32_t Correction = 0; // device units
};

} // namespace vantu
