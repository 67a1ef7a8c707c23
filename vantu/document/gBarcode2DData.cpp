/*
 * Binds the Matrixcode shared library at run time and puts its calls behind one parameters class
 * per symbology, which the barcode glyph data then drives. The setters write a value both to the
 * glyph's stored field and to its parameters object; validity, pattern and symbol size are asked
 * of the parameters object alone. A change of type goes the other way: a new parameters object
 * brings its class defaults, which are copied back into the stored fields. Creating, copying and
 * reading from a stream therefore have to settle the type first and the values after it.
 */
#include "vantu/document/gBarcode2DData.h"

#include "barcode/matrix/Matrixcode.h"
#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "common/zEnumDefs.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "vantu/document/gBarcodeLibrary.h"
#include "vantu/document/gGeometry.h"

#include <dlfcn.h>

namespace vantu::document {

namespace {

// The Matrixcode library of the program folder, bound by ordinal.
class Matrixcode {
public:
    // The library is loaded on the first call and stays loaded, so procedure addresses remain good
    // for the rest of the run. If the constructor throws, the static counts as uninitialised and
    // the next call tries the load again.
    static const Matrixcode& get() {
        static const Matrixcode lib;
        return lib;
    }
    void* proc(int32_t ordinal) const {
        void* p = m_byOrdinal(ordinal);
        if (p == nullptr)
            throw EVantuError("TBarcode2DParams",
                              "Matrixcode has no export at ordinal " + std::to_string(ordinal));
        return p;
    }
    // A bitmap goes back to the library that allocated it, not to this program's own delete or
    // free.
    void free(TMonoBitmap* b) const { m_free(b); }

private:
    Matrixcode() {
        const QString path = programDir() + QStringLiteral("/Matrixcode.so");
        // RTLD_NOW makes unresolved symbols fail here, where the error can be reported, instead of
        // at a later call; RTLD_LOCAL keeps the library's symbols from being used to resolve those
        // of libraries loaded afterwards.
        m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr)
            throw EVantuError("TBarcode2DParams", "Cannot load " + path.toStdString());
        m_byOrdinal =
            reinterpret_cast<TMatrixcodeProcByOrdinal>(dlsym(m_handle, "MatrixcodeProcByOrdinal"));
        m_free = reinterpret_cast<TFreeMonoBitmap>(dlsym(m_handle, "FreeMonoBitmap"));
        if (m_byOrdinal == nullptr || m_free == nullptr)
            throw EVantuError("TBarcode2DParams", "Matrixcode exports are missing");
    }
    void* m_handle = nullptr;
    TMatrixcodeProcByOrdinal m_byOrdinal = nullptr;
    TFreeMonoBitmap m_free = nullptr;
};

// The cast checks nothing, so F must be the exact signature behind the ordinal. The ordinals run
// in threes, as pattern, size and validity: 1 to 3 for PDF417, 4 to 6 for Data Matrix, 7 to 9 for
// Code 16K and 10 to 12 for MaxiCode.
template <class F> F bind(int32_t ordinal) {
    return reinterpret_cast<F>(Matrixcode::get().proc(ordinal));
}

QByteArray text(const QString& value) {
    return BarcodeText(value, "TBarcode2DParams");
}

// The pointer lives only as long as the byte array and its contents do, which is why the callers
// keep the encoded text in a named local across the library call.
const char* ptr(const QByteArray& s) {
    return s.constData();
}

// Takes over a library bitmap.
QImage toImage(TMonoBitmap* b) {
    if (b == nullptr)
        return {};
    // The conversion has to come before the free, because the pixels belong to the library until
    // then.
    const QImage image = MonoBitmapToImage(b);
    Matrixcode::get().free(b);
    return image;
}

// A validity question whose failure, whatever it is, means no.
template <class F> bool guarded(F&& f) {
    // Only exceptions derived from std::exception become a "no"; anything else passes through to
    // the caller.
    try {
        return f();
    } catch (const std::exception&) {
        return false;
    }
}

// Decimal only and within the int range: an empty text and "2147483648" both fail, while leading
// zeros are accepted, so "066600" passes.
bool isInteger(const QString& text) {
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

int32_t toInteger(const QString& text) {
    bool ok = false;
    const int32_t v = text.toInt(&ok, 10);
    if (!ok)
        throw EVantuError(
            "EConvertError",
            QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return v;
}

// Four units of the height are scaled by the horizontal module and the rest by the vertical one. A
// size of 100 x 34 with modules 2 and 6 gives 200 x (30 * 6 + 4 * 2) = 200 x 188. With equal
// modules this is a plain multiplication.
void pdfScale(QPoint& size, int32_t xModule, int32_t yModule) {
    size = QPoint(size.x() * xModule, (size.y() - 4) * yModule + 4 * xModule);
}

} // namespace

// ---- Parameters ----

std::unique_ptr<TBarcode2DParams> TBarcode2DParams::CreateForKind(int32_t Kind) {
    // The result is null for an unlisted kind, which SetBarcodeType and IsValidBarcode2D test
    // before they use it.
    switch (Kind) {
    case bc2d_DATAMATRIX:
        return std::make_unique<TDataMatrix>();
    case bc2d_CODE16K:
        return std::make_unique<TCode16K>();
    case bc2d_PDF417:
        return std::make_unique<TPDF417>();
    case bc2d_PDF417truncated:
        return std::make_unique<TPDF417Truncated>();
    case bc2d_MAXICODE:
        return std::make_unique<TMaxiCode>();
    default:
        return nullptr;
    }
}

// SecurityLevel, Columns and Rows keep the zeroes of the base class. The truncated variant
// inherits all these defaults.
TPDF417::TPDF417() {
    XModule = 2;
    YModule = 6;
    Ratio = 1.0;
    Data = QStringLiteral("Barcode 2D");
}

// The truncated variant uses this check too; no truncation flag is passed.
bool TPDF417::IsValid() const {
    return guarded([&] {
        const QByteArray s = text(Data);
        return bind<TIsValidPDF417>(3)(ptr(s), static_cast<uint8_t>(SecurityLevel), Columns,
                                       XModule, YModule, Ratio, Rows) != 0;
    });
}

// The virtual TruncationFlag is all that separates the two variants here. Ratio stands before the
// modules in this call but after them in the validity and size calls, so the argument lists cannot
// be copied from one to another.
QImage TPDF417::GetPattern() const {
    const QByteArray s = text(Data);
    return toImage(bind<TGetPDF417Pattern>(1)(ptr(s), static_cast<uint8_t>(SecurityLevel), Columns,
                                              Ratio, XModule, YModule, Rows, TruncationFlag()));
}

void TPDF417::GetSize(QPoint& Size) const {
    // Refused data has no symbol to measure and yields 0 x 0.
    if (!IsValid()) {
        Size = QPoint(0, 0);
        return;
    }
    const QByteArray s = text(Data);
    TMatrixPoint p{0, 0};
    bind<TGetPDF417Size>(2)(ptr(s), static_cast<uint8_t>(SecurityLevel), Columns, XModule, YModule,
                            Ratio, Rows, 0, &p);
    Size = QPoint(p.X, p.Y);
    pdfScale(Size, XModule, YModule);
}

// The base class passes a fixed 0 for truncation, not TruncationFlag(), so the truncated size
// needs this override with its 1.
void TPDF417Truncated::GetSize(QPoint& Size) const {
    const QByteArray s = text(Data);
    TMatrixPoint p{0, 0};
    bind<TGetPDF417Size>(2)(ptr(s), static_cast<uint8_t>(SecurityLevel), Columns, XModule, YModule,
                            Ratio, Rows, 1, &p);
    Size = QPoint(p.X, p.Y);
    pdfScale(Size, XModule, YModule);
}

TCode16K::TCode16K() {
    XModule = 3;
    YModule = 20;
    Ratio = 1.0;
    Columns = 1;
    Rows = 2;
    Data = QStringLiteral("Barcode 2D");
}

bool TCode16K::IsValid() const {
    return guarded([&] {
        const QByteArray s = text(Data);
        return bind<TIsValidCODE16K>(9)(ptr(s)) != 0;
    });
}

QImage TCode16K::GetPattern() const {
    const QByteArray s = text(Data);
    return toImage(bind<TGetCODE16KPattern>(7)(ptr(s), XModule, YModule));
}

void TCode16K::GetSize(QPoint& Size) const {
    const QByteArray s = text(Data);
    TMatrixPoint p{0, 0};
    bind<TGetCODE16KSize>(8)(ptr(s), XModule, YModule, &p);
    // Only the width is still in modules here; the height is taken as the library returns it. A
    // result of (70, 40) with XModule 3 becomes 210 x 40.
    Size = QPoint(p.X * XModule, p.Y);
}

TDataMatrix::TDataMatrix() {
    XModule = 10;
    YModule = 10;
    Ratio = 1.0;
    Columns = 1;
    Rows = 1;
    Data = QStringLiteral("Barcode 2D");
}

bool TDataMatrix::IsValid() const {
    return guarded([&] {
        const QByteArray s = text(Data);
        return bind<TIsValidMATRIX>(6)(ptr(s), ECCLevel) != 0;
    });
}

// The modules play no part in the pattern; they matter only when GetSize scales the symbol.
QImage TDataMatrix::GetPattern() const {
    const QByteArray s = text(Data);
    return toImage(bind<TGetMATRIXPattern>(4)(ptr(s), ECCLevel));
}

void TDataMatrix::GetSize(QPoint& Size) const {
    const QByteArray s = text(Data);
    TMatrixPoint p{0, 0};
    bind<TGetMATRIXSize>(5)(ptr(s), ECCLevel, &p);
    Size = QPoint(p.X, p.Y);
    // With the default modules of 10, a 20 x 20 symbol gives 200 x (16 * 10 + 4 * 10) = 200 x 200.
    pdfScale(Size, XModule, YModule);
}

// Level 2 demands a numeric postal code, and the class and country code must be numbers at any
// level, so these defaults have to stay numeric to pass IsValid.
TMaxiCode::TMaxiCode() {
    XModule = 8;
    YModule = 8;
    Ratio = 1.0;
    SecurityLevel = 2;
    Columns = 10;
    Rows = 10;
    Classe = QStringLiteral("001");
    CountryCode = QStringLiteral("033");
    ZipCode = QStringLiteral("066600");
    Data = QStringLiteral("Barcode 2D");
}

bool TMaxiCode::IsValid() const {
    // The number checks come before the library is asked. At levels other than 2 the postal code
    // may hold letters and is left to the library to judge.
    if (SecurityLevel == 2 && !isInteger(ZipCode))
        return false;
    if (!isInteger(Classe) || !isInteger(CountryCode))
        return false;
    return guarded([&] {
        const QByteArray d = text(Data), c = text(Classe), z = text(ZipCode), k = text(CountryCode);
        return bind<TIsValidMaxicode>(12)(ptr(d), ptr(c), ptr(z), ptr(k), {XModule, YModule},
                                          SecurityLevel) != 0;
    });
}

QImage TMaxiCode::GetPattern() const {
    const QByteArray d = text(Data), c = text(Classe), z = text(ZipCode), k = text(CountryCode);
    return toImage(bind<TGetMaxicodePattern>(10)(ptr(d), ptr(c), ptr(z), ptr(k), {XModule, YModule},
                                                 SecurityLevel));
}

// The size depends on the modules alone, not on the data.
void TMaxiCode::GetSize(QPoint& Size) const {
    TMatrixPoint p{0, 0};
    bind<TGetMaxicodeSize>(11)({XModule, YModule}, &p);
    Size = QPoint(p.X, p.Y);
}

// ---- Glyph data ----

const QStringList& Barcode2DTypeNames() {
    static const QStringList names = EnumIdentifierList<TBarcode2DEnum>();
    return names;
}

const filer::TClassInfo& TBarcode2DData::StaticClassInfo() {
    using namespace filer::published;
    using B = TBarcode2DData;
    // Values with a copy in the parameters object go through their setters so that both copies are
    // filled. The order matters when properties are applied in sequence: BarcodeType replaces the
    // other values with defaults and so must precede them, and SecurityLevel decides how ZipCode
    // is formatted.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TBarcode2DData, TGlyphData_Ge>(
        "TBarcode2DData",
        withBaseProperties({}, TBaseLayout::Shape,
                           {
                               Enumeration("BarcodeType", &B::BarcodeType, &B::SetBarcodeType,
                                           Barcode2DTypeNames()),
                               Integer("XModule", &B::XModule, &B::SetXModule),
                               Integer("YModule", &B::YModule, &B::SetYModule),
                               String("Data", &B::Data, &B::SetData),
                               Float("Ratio", &B::Ratio, &B::SetRatio),
                               Integer("SecurityLevel", &B::SecurityLevel, &B::SetSecurityLevel),
                               Boolean("Truncated", &B::Truncated, &B::SetTruncated),
                               Integer("Columns", &B::Columns, &B::SetColumns),
                               Integer("Rows", &B::Rows, &B::SetRows),
                               Integer("ECCLevel", &B::ECCLevel, &B::SetECCLevel),
                               String("Classe", &B::Classe, &B::SetClasse),
                               String("CountryCode", &B::CountryCode, &B::SetCountryCode),
                               String("ZipCode", &B::ZipCode, &B::SetZipCode),
                               String("DynamicsFieldName", &B::DynamicsFieldName),
                               Color("BarColor", &B::BarColor),
                               Boolean("useDefault", &B::useDefault),
                           }));
    return info;
}

// The parameters match the initial BarcodeType, and the setters can rely on Params not being null.
// SkipResize makes the first change of type load values only, without cutting the data or
// measuring the symbol.
TBarcode2DData::TBarcode2DData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    SkipResize = true;
    Kind = gkBarcode2D;
    Params = TBarcode2DParams::CreateForKind(bc2d_DATAMATRIX);
}

std::unique_ptr<TBarcode2DData> TBarcode2DData::CreateAt(double X, double Y) {
    auto d = std::make_unique<TBarcode2DData>();
    d->SkipResize = false;
    d->InitAt(X, Y);
    d->SetNewDefaults();
    d->Disabled = false;
    return d;
}

std::unique_ptr<TBarcode2DData> TBarcode2DData::CreateCopy(const TBarcode2DData& Source) {
    auto d = CreateAt(Source.XOrigin, Source.YOrigin);
    d->AssignProperties(Source);
    return d;
}

std::unique_ptr<TGlyphData_Ge> TBarcode2DData::Clone() const {
    return CreateCopy(*this);
}

void TBarcode2DData::SetNewDefaults() {
    // The type is set directly, not through SetBarcodeType, since every value is given explicitly
    // below and the size is measured once at the end.
    BarcodeType = bc2d_PDF417;
    Params = TBarcode2DParams::CreateForKind(BarcodeType);
    SetXModule(2);
    SetYModule(6);
    SetData(QStringLiteral("Barcode 2D"));
    SetRatio(1.0);
    SetECCLevel(0);
    SetColumns(0);
    SetRows(0);
    // This turns the empty postal code into "0"; SetZipCode below empties it again, which works
    // because level 0 does no formatting.
    SetSecurityLevel(0);
    SetTruncated(false);
    SetCountryCode(QStringLiteral("0"));
    SetZipCode(QString());
    SetClasse(QString());
    Disabled = false;
    BrushColor = 0xFFFFFF;
    Transparent = false;
    BarColor = clBlack;
    Angle = 0;
    // Measured last, because the symbol's size follows from the values set above.
    QPoint size;
    GetSymbolSize(size);
    Height = size.y();
    Width = size.x();
}

void TBarcode2DData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    // Glyph data of another class hands over only the base properties.
    const auto* s = dynamic_cast<const TBarcode2DData*>(&Source);
    if (s == nullptr)
        return;
    // Parameters of the source's kind come first, as the setters below write into them.
    // SetBarcodeType would load defaults and re-size the symbol instead of copying it.
    Params = TBarcode2DParams::CreateForKind(s->BarcodeType);
    DynamicsFieldName = s->DynamicsFieldName;
    BarcodeType = s->BarcodeType;
    BarColor = s->BarColor;
    useDefault = s->useDefault;
    SetXModule(s->XModule);
    SetYModule(s->YModule);
    SetData(s->Data);
    SetRatio(s->Ratio);
    // The level first without its postal-code rule: the source's code follows as it is.
    SecurityLevel = s->SecurityLevel;
    Params->SecurityLevel = s->SecurityLevel;
    SetTruncated(s->Truncated);
    SetColumns(s->Columns);
    SetRows(s->Rows);
    SetECCLevel(s->ECCLevel);
    SetClasse(s->Classe);
    SetCountryCode(s->CountryCode);
    ZipCode = s->ZipCode;
    Params->ZipCode = s->ZipCode;
}

void TBarcode2DData::SetBarcodeType(TBarcode2DEnum Value) {
    if (Value == BarcodeType)
        return;
    // Created before anything is changed, so an unknown type leaves the object as it was.
    auto params = TBarcode2DParams::CreateForKind(Value);
    if (!params)
        return;
    BarcodeType = Value;
    Params = std::move(params);
    LoadFromParams();
}

void TBarcode2DData::LoadFromParams() {
    XModule = Params->XModule;
    YModule = Params->YModule;
    Ratio = Params->Ratio;
    SecurityLevel = Params->SecurityLevel;
    Truncated = Params->Truncated != 0;
    Columns = Params->Columns;
    Rows = Params->Rows;
    ECCLevel = Params->ECCLevel;
    Classe = Params->Classe;
    CountryCode = Params->CountryCode;
    ZipCode = Params->ZipCode;
    // Works once: the next change of type fits the data and re-sizes the symbol.
    if (SkipResize) {
        SkipResize = false;
        return;
    }
    // Fitting precedes measuring, since the size depends on the data and PDF417 reports 0 x 0 for
    // data it refuses.
    FitDataToCapacity();
    QPoint size;
    GetSymbolSize(size);
    SetWidth(size.x());
    Height = size.y();
}

void TBarcode2DData::FitDataToCapacity() {
    if (BarcodeType != bc2d_CODE16K && BarcodeType != bc2d_PDF417 &&
        BarcodeType != bc2d_PDF417truncated)
        return;
    // With no data of its own, the glyph lets the parameters keep their sample text for the first
    // check.
    if (!Data.isEmpty())
        Params->Data = Data;
    if (Params->IsValid())
        return;
    const QString full = Data;
    // Tries ever shorter beginnings of the text and keeps the first accepted one, hence the
    // longest within 128 characters. A refused text of 300 characters is tried at 128, 127 and so
    // on; if nothing passes, the data ends up empty. A longer text that passed the check above
    // stays whole.
    for (qsizetype n = std::min<qsizetype>(128, full.size()); n >= 0; --n) {
        Data = full.left(n);
        Params->Data = Data;
        if (Params->IsValid())
            return;
    }
}

// As in the setters below, both assignments belong together: the field is what documents store,
// the parameters' copy is what the library gets. The symbol is not re-sized here.
void TBarcode2DData::SetXModule(int32_t Value) {
    XModule = Value;
    Params->XModule = Value;
}
void TBarcode2DData::SetYModule(int32_t Value) {
    YModule = Value;
    Params->YModule = Value;
}
void TBarcode2DData::SetData(const QString& Value) {
    Data = Value;
    Params->Data = Value;
}
void TBarcode2DData::SetRatio(double Value) {
    Ratio = Value;
    Params->Ratio = Value;
}
// The PDF417 classes take truncation from TruncationFlag, that is from the barcode type, not from
// this value.
void TBarcode2DData::SetTruncated(bool Value) {
    Truncated = Value;
    Params->Truncated = Value ? 1 : 0;
}
void TBarcode2DData::SetColumns(int32_t Value) {
    Columns = Value;
    Params->Columns = Value;
}
void TBarcode2DData::SetRows(int32_t Value) {
    Rows = Value;
    Params->Rows = Value;
}
void TBarcode2DData::SetECCLevel(uint8_t Value) {
    ECCLevel = Value;
    Params->ECCLevel = Value;
}
void TBarcode2DData::SetClasse(const QString& Value) {
    Classe = Value;
    Params->Classe = Value;
}
void TBarcode2DData::SetCountryCode(const QString& Value) {
    CountryCode = Value;
    Params->CountryCode = Value;
}

// Levels 2 and 3 are the MaxiCode modes of a national (a number of at least six digits) and an
// international postal code (six characters); documents hold the code so formatted whatever the
// symbology. An empty code counts as "0".
QString TBarcode2DData::FormatZipCode(const QString& Value, int32_t Level) {
    // Level 2 turns "1234" into "001234" and leaves "1234567" at seven digits; level 3 cuts
    // "AB12345" to "AB1234". Other levels return the value untouched, so there an empty code stays
    // empty.
    const QString text = Value.isEmpty() ? QStringLiteral("0") : Value;
    if (Level == 2)
        return QString::asprintf("%.6d", toInteger(text));
    if (Level == 3)
        return text.left(6);
    return Value;
}

void TBarcode2DData::SetSecurityLevel(int32_t Value) {
    // The code held so far is made over for the new level: an empty one becomes "0", mode 2
    // takes it as a number and mode 3 writes a number with six digits. A mode-3 code of
    // letters keeps its first six characters: refusing it would refuse the codes mode 3 is for.
    QString zip = ZipCode.isEmpty() ? QStringLiteral("0") : ZipCode;
    // For level 3 a held "1234" becomes "001234", while "1234567" is then cut by FormatZipCode to
    // "123456".
    if (Value == 3) {
        bool numeric = false;
        const int32_t number = zip.toInt(&numeric, 10);
        if (numeric)
            zip = QString::asprintf("%.6d", number);
    }
    zip = FormatZipCode(zip, Value);
    SecurityLevel = Value; // the conversion above raises before anything changes
    Params->SecurityLevel = Value;
    ZipCode = zip;
    Params->ZipCode = zip;
}

// The code is formatted for the current level, so the level has to be set first. A conversion that
// raises leaves both copies unchanged.
void TBarcode2DData::SetZipCode(const QString& Value) {
    const QString zip = FormatZipCode(Value, SecurityLevel);
    ZipCode = zip;
    Params->ZipCode = zip;
}

namespace {
// Width and height in document units at the printer resolution, swapped at 90 and 270 degrees.
TDoublePoint documentSize(double width, double height, int32_t angle) {
    TDoublePoint w{width, width};
    TDoublePoint h{height, height};
    DotsToPixel(programState().PrinterResolution, width, w);
    DotsToPixel(programState().PrinterResolution, height, h);
    // The result stays in the order width, height; what changes is the axis used for the
    // conversion. After a quarter turn the width runs vertically and takes the vertical
    // resolution, and the height the horizontal one. Only exactly 90 and 270 count.
    const bool upright = angle == 90 || angle == 270;
    return upright ? TDoublePoint{w.Y, h.X} : TDoublePoint{w.X, h.Y};
}
} // namespace

void TBarcode2DData::SetAngle(int32_t Value) {
    Angle = Value;
    // Width and Height are in printer dots while the origin is in document units, so they must be
    // converted before they are added. An origin of (100, 50) and a converted size of 40 x 20 give
    // the centre (120, 60).
    const TDoublePoint size = documentSize(Width, Height, Angle);
    SetVisualOriginAbout({XOrigin + size.X / 2, YOrigin + size.Y / 2}, Angle);
}

void TBarcode2DData::ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX,
                                         double NewY, double OldX, double OldY, double AWidth,
                                         double AHeight) const {
    // The origin is shifted by the distance from old to new and then turned about the centre of
    // the shifted box; the object itself stays as it is. Origin (10, 10) moved from (12, 10) to
    // (15, 10) gives (13, 10); with a 20 x 10 box the centre is (23, 15), and 180 degrees lead to
    // (33, 20).
    const TDoublePoint moved{XOrigin + NewX - OldX, YOrigin + NewY - OldY};
    const TDoublePoint centre{moved.X + AWidth / 2, moved.Y + AHeight / 2};
    Point = TransformPoint(moved, RotationAboutPoint(centre, AAngle));
}

bool TBarcode2DData::IsValidBarcode2D(int32_t Kind, const QString& Data, const QString& Classe,
                                      const QString& ZipCode, const QString& CountryCode,
                                      int32_t XModule, int32_t YModule, double Ratio, int32_t Level,
                                      int32_t Columns, int32_t Rows) {
    // The question is put to a temporary parameters object, so no glyph changes. The values go in
    // as given: the postal code is not formatted for the level first.
    auto params = TBarcode2DParams::CreateForKind(Kind);
    if (!params)
        return false;
    params->Data = Data;
    params->Classe = Classe;
    params->ZipCode = ZipCode;
    params->CountryCode = CountryCode;
    params->XModule = XModule;
    params->YModule = YModule;
    params->Ratio = Ratio;
    params->SecurityLevel = Level;
    // The cast keeps the low eight bits, so a level of 256 would arrive as correction level 0.
    params->ECCLevel = static_cast<uint8_t>(Level);
    params->Columns = Columns;
    params->Rows = Rows;
    return params->IsValid();
}

} // namespace vantu::document
