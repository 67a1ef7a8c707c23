/*
 * Answers what a barcode needs before it can be drawn: readable text, check characters, bitmap,
 * width in modules or pixels, validity and the placing of the digits. Much of that work is done by
 * a shared library bound at run time. A TBarcode method picks the export row for its symbology,
 * sends the data over as a length-prefixed string and converts the answer to a QString, number or
 * QImage. Classes whose rules do not fit the row define their own versions of these methods. The
 * table at the end leads from a symbology to its main and add-on class descriptors.
 */
#include "vantu/document/gBarcodeClasses.h"

#include "barcode/linear/Linearcode.h"
#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "vantu/document/gBarcodeLibrary.h"
#include "vantu/document/gGS1AI.h"

#include <dlfcn.h>

namespace vantu::document {

namespace {

// The Linearcode library of the program folder, bound by ordinal (GetEAN13TypeInfos by name).
class Linearcode {
public:
    // Loaded on first use, as a function-local static. If the constructor throws, the static stays
    // uninitialised and the next call tries to load the library again.
    static const Linearcode& get() {
        static const Linearcode lib;
        return lib;
    }
    // Throws instead of handing back null, so callers cast and call the result without a test of
    // their own.
    void* proc(int32_t ordinal) const {
        void* p = reinterpret_cast<void*>(m_byOrdinal(ordinal));
        if (p == nullptr)
            throw EVantuError("TBarcode",
                              "Linearcode has no export at ordinal " + std::to_string(ordinal));
        return p;
    }
    void* byName(const char* name) const {
        void* p = dlsym(m_handle, name);
        if (p == nullptr)
            throw EVantuError("TBarcode", std::string("Linearcode has no export ") + name);
        return p;
    }
    // A bitmap the library allocated has to go back through the library's own release function,
    // not through delete or free() of this program.
    void free(TMonoBitmap* b) const { m_free(b); }

private:
    Linearcode() {
        const QString path = programDir() + QStringLiteral("/Linearcode.so");
        // RTLD_NOW resolves the library's function references here, so an unresolved one fails at
        // loading and not in the middle of a drawing. RTLD_LOCAL keeps its symbols from being used
        // to resolve libraries loaded later.
        m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle == nullptr)
            throw EVantuError("TBarcode", "Cannot load " + path.toStdString());
        // The two entry points below are bound by name because the rest depends on them: one turns
        // ordinals into addresses, the other releases bitmaps.
        m_byOrdinal = reinterpret_cast<decltype(&::LinearcodeProcByOrdinal)>(
            dlsym(m_handle, "LinearcodeProcByOrdinal"));
        m_free = reinterpret_cast<decltype(&::FreeMonoBitmap)>(dlsym(m_handle, "FreeMonoBitmap"));
        if (m_byOrdinal == nullptr || m_free == nullptr)
            throw EVantuError("TBarcode", "Linearcode exports are missing");
    }
    // There is no dlclose for this handle, so function pointers taken from the library stay usable
    // while the program runs.
    void* m_handle = nullptr;
    decltype(&::LinearcodeProcByOrdinal) m_byOrdinal = nullptr;
    decltype(&::FreeMonoBitmap) m_free = nullptr;
};

// The name supplies only the function type and the ordinal alone decides which function is called.
// The two must be kept matched by hand, since the compiler cannot compare them.
#define LC(name, ordinal) reinterpret_cast<decltype(&::name)>(Linearcode::get().proc(ordinal))

// Gives the data the form the exports take. The callers below keep the result in a local variable,
// because the pointer from ptr() is good only while that array lives.
QByteArray shortString(const QString& text) {
    return BarcodeShortString(text, "TBarcode");
}

const uint8_t* ptr(const QByteArray& s) {
    return reinterpret_cast<const uint8_t*>(s.constData());
}

using TextFn = void (*)(const uint8_t*, uint8_t*);
using IntFn = int32_t (*)(const uint8_t*);
using BoolFn = uint8_t (*)(const uint8_t*);
using BitmapFn = TMonoBitmap* (*)(const uint8_t*);
using RatioFn = int32_t (*)(const uint8_t*, int32_t, int32_t, int32_t, int32_t);

// The export writes a length byte followed by the characters, so 256 bytes hold the longest answer
// of 255. For example, the bytes 2, '4', '7' come back as "47". The zeroed buffer reads as an
// empty string if the export writes nothing.
QString callText(TextFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    uint8_t result[256] = {};
    fn(ptr(s), result);
    return fromCp1252(reinterpret_cast<const char*>(result + 1), result[0]);
}

int32_t callInt(IntFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    return fn(ptr(s));
}

bool callBool(BoolFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    return fn(ptr(s)) != 0;
}

// The order of the four widths is that of the RatioFn signature: narrow bar, narrow space, wide
// bar, wide space. All are int32_t, so the compiler would not notice a swap.
int32_t callRatio(RatioFn fn, const QString& data, const TRatioRecord& r) {
    const QByteArray s = shortString(data);
    return fn(ptr(s), r.NarrowBar, r.NarrowSpace, r.WideBar, r.WideSpace);
}

// Takes over a library bitmap.
QImage toImage(TMonoBitmap* b) {
    // A null bitmap becomes a null QImage, so a failed drawing shows up as isNull() and not as an
    // exception.
    if (b == nullptr)
        return {};
    // The image has to be made before the bitmap is released on the next line.
    const QImage image = MonoBitmapToImage(b);
    Linearcode::get().free(b);
    return image;
}

QImage callBitmap(BitmapFn fn, const QString& data) {
    const QByteArray s = shortString(data);
    return toImage(fn(ptr(s)));
}

// Unqualified calls in this namespace find this function before the C library's round. It returns
// int32_t, which makes the division by 5 in the five-digit add-on layout a whole-number one.
int32_t round(double v) {
    return RoundToInt(v);
}

// Takes 13 for EAN-13 and 2 for the two-digit add-on; any other value answers for the five-digit
// add-on.
TBarcodeTypeInfos typeInfos(int which) {
    TBarcodeTypeInfos infos{};
    if (which == 13)
        reinterpret_cast<decltype(&::GetEAN13TypeInfos)>(
            Linearcode::get().byName("GetEAN13TypeInfos"))(&infos);
    else if (which == 2)
        LC(GetEAN2dTypeInfos, 183)(&infos);
    else
        LC(GetEAN5dTypeInfos, 184)(&infos);
    return infos;
}

// Module width in pixels of a symbol laid out over Width pixels.
double moduleWidth(const TBarcode& code, int32_t width) {
    // The sample is measured and not the real data, so the result suits symbologies whose width
    // does not depend on the data. If the sample has 100 modules, 250 pixels give 2.5 per module.
    // A count of zero or less answers 0.0 and avoids the division.
    const int32_t modules = code.GetLineWidth(code.GetSampleData());
    return modules > 0 ? static_cast<double>(width) / modules : 0.0;
}

// The layouts write only the entries they use, so without this an array used before would keep old
// steps behind the new ones.
void clearLayout(ReadableTextLayout& layout) {
    layout.fill(0);
}

// UPC-A and UPC-E start alike: the number system digit, then the first group of digits at x
// pixels per module. Answers the cell width.
int32_t layoutUPCStart(ReadableTextLayout& layout, double x) {
    // A digit cell is 8.4 modules wide. At x = 2 the cell is 17, the start is 8, the step to the
    // first group is 32 - 8 = 24, and four steps of 17 follow. Subtracting the half cell keeps the
    // first group 16 modules from the left edge, whatever the cell was rounded to.
    const int32_t b = round(42 * x / 5);
    layout[0] = b;
    layout[1] = b / 2;
    layout[2] = round(16 * x) - b / 2;
    for (int i = 3; i <= 6; ++i)
        layout[i] = b;
    return b;
}

// A zero or negative count gives an empty string.
QString repeated(QChar c, int32_t count) {
    return count > 0 ? QString(count, c) : QString();
}

// One export of the library by ordinal. EXPORT takes the type from the export's declaration,
// so a row naming an export of the wrong kind does not compile.
template <typename Fn> struct Export {
    int32_t Ordinal = 0; // 0: the symbology has none
    explicit operator bool() const { return Ordinal != 0; }
    // The address is looked up at the call and not when the row is built. That lets the rows be
    // compile-time constants and leaves the library unloaded until something is asked of it.
    Fn get() const { return reinterpret_cast<Fn>(Linearcode::get().proc(Ordinal)); }
};
#define EXPORT(name, ordinal) (Export<decltype(&::name)>{ordinal})

// Marks a row whose check does not depend on the chosen option: GetCheckDigit then computes it for
// whatever value it is passed.
constexpr uint8_t kAnyOption = 0xFF;

// The exports a symbology is read, checked, drawn and measured with. Where one is missing the
// base rule holds: the data as it is for the readable text, no check characters, the modules
// times NarrowBar for the ratio width.
struct LinearExports {
    Export<TextFn> Readable;
    Export<TextFn> Check;
    // The one option that appends the check; such a symbology lists "<None>" first.
    uint8_t CheckOption = kAnyOption;
    TBarCodeCheckDigit CheckMethod = ckdNone; // the method the check export computes
    Export<BitmapFn> Bitmap;
    Export<IntFn> Width;
    Export<BoolFn> Valid;
    int32_t MinLength = 0; // characters the data needs before the library is asked
    Export<RatioFn> Ratio;

    // This and the following builders change a copy and return it. Calls can therefore be chained
    // in a constant expression, and a row can start from another one without altering it.
    constexpr LinearExports readable(Export<TextFn> text) const {
        LinearExports r = *this;
        r.Readable = text;
        return r;
    }
    // Leaves CheckOption alone, so a row built with this call has a check that applies under every
    // option.
    constexpr LinearExports check(Export<TextFn> check, TBarCodeCheckDigit method) const {
        LinearExports r = *this;
        r.Check = check;
        r.CheckMethod = method;
        return r;
    }
    constexpr LinearExports optionalCheck(Export<TextFn> check, uint8_t option,
                                          TBarCodeCheckDigit method) const {
        // The parameter named check hides the method of that name, hence the explicit this.
        LinearExports r = this->check(check, method);
        r.CheckOption = option;
        return r;
    }
    // Names a method without an export to compute it: GetCheckDigitMethod reports it while
    // GetCheckDigit returns an empty string.
    constexpr LinearExports checkMethod(TBarCodeCheckDigit method) const {
        return check({}, method);
    }
    // GetLineWidth uses Width without testing it for 0, so a row that leaves the width out needs a
    // class with its own GetLineWidth.
    constexpr LinearExports draws(Export<BitmapFn> bitmap, Export<IntFn> width = {}) const {
        LinearExports r = *this;
        r.Bitmap = bitmap;
        r.Width = width;
        return r;
    }
    // The length is counted in QString characters and compared before the export is called.
    constexpr LinearExports valid(Export<BoolFn> valid, int32_t minLength = 0) const {
        LinearExports r = *this;
        r.Valid = valid;
        r.MinLength = minLength;
        return r;
    }
    constexpr LinearExports ratio(Export<RatioFn> ratio) const {
        LinearExports r = *this;
        r.Ratio = ratio;
        return r;
    }
};

constexpr LinearExports kCode128 =
    LinearExports{}
        .readable(EXPORT(GetC128ReadableStr, 14))
        .check(EXPORT(GetC128Check, 11), ckdPseudo103)
        .draws(EXPORT(GetC128hBitmapLine, 15), EXPORT(GetC128LineWidth, 17))
        .valid(EXPORT(IsC128Valid, 16));
constexpr LinearExports kCode128Man =
    LinearExports{}
        .readable(EXPORT(__GetC128ReadableStr, 24))
        .check(EXPORT(__GetC128Check, 21), ckdPseudo103)
        .draws(EXPORT(__GetC128hBitmapLine, 25), EXPORT(__GetC128LineWidth, 27))
        .valid(EXPORT(__IsC128Valid, 26), 2);
// EAN-13 and EAN-8 share the readable text and check exports; only drawing, width and validity
// differ.
constexpr LinearExports kEAN13 =
    LinearExports{}
        .readable(EXPORT(GetEANReadable, 34))
        .check(EXPORT(GetEANCheck, 31), ckdModulo10)
        .draws(EXPORT(GetEAN13hBitmapLine, 45), EXPORT(GetEAN13LineWidth, 47))
        .valid(EXPORT(IsEAN13Valid, 46));
constexpr LinearExports kEAN8 =
    LinearExports{}
        .readable(EXPORT(GetEANReadable, 34))
        .check(EXPORT(GetEANCheck, 31), ckdModulo10)
        .draws(EXPORT(GetEAN8hBitmapLine, 55), EXPORT(GetEAN8LineWidth, 57))
        .valid(EXPORT(IsEAN8Valid, 56));
constexpr LinearExports kUPCA =
    LinearExports{}
        .readable(EXPORT(GetUPCAReadable, 64))
        .check(EXPORT(GetUPCACheck, 61), ckdModulo10)
        .draws(EXPORT(GetUPCAhBitmapLine, 65), EXPORT(GetUPCALineWidth, 67))
        .valid(EXPORT(IsUPCAValid, 66));
constexpr LinearExports kUPCE =
    LinearExports{}
        .readable(EXPORT(GetUPCEReadable, 74))
        .check(EXPORT(GetUPCECheck, 71), ckdModulo10)
        .draws(EXPORT(GetUPCEhBitmapLine, 75), EXPORT(GetUPCELineWidth, 77))
        .valid(EXPORT(IsUPCEValid, 76));
// The add-ons show their data as it is and append no check.
constexpr LinearExports kAddOn2 =
    LinearExports{}
        .checkMethod(ckdModulo10)
        .draws(EXPORT(GetEAN13_2dhBitmapLine, 50), EXPORT(GetEAN13_2dLineWidth, 51))
        .valid(EXPORT(IsEAN13_2dValid, 49));
constexpr LinearExports kAddOn5 =
    LinearExports{}
        .checkMethod(ckdModulo10)
        .draws(EXPORT(GetEAN13_5dhBitmapLine, 53), EXPORT(GetEAN13_5dLineWidth, 54))
        .valid(EXPORT(IsEAN13_5dValid, 52));
// The check is the EAN one, but it is optional here: ckdNone gives an empty string and ckdModulo10
// gives the digit.
constexpr LinearExports kITF =
    LinearExports{}
        .optionalCheck(EXPORT(GetEANCheck, 31), ckdModulo10, ckdModulo10)
        .draws(EXPORT(GetITFhBitmapLine, 85), EXPORT(GetITFLineWidth, 87))
        .valid(EXPORT(IsITFValid, 86), 2)
        .ratio(EXPORT(GetITFRatioWidth, 88));
// ITF-14 draws, measures and validates by its own rules (see TITF14).
constexpr LinearExports kITF14 = LinearExports{}.check(EXPORT(GetEANCheck, 31), ckdModulo10);
constexpr LinearExports kCode39 =
    LinearExports{}
        .readable(EXPORT(GetC39ReadableStr, 94))
        .optionalCheck(EXPORT(GetC39Check, 91), ckdModulo43, ckdModulo43)
        .draws(EXPORT(GetC39hBitmapLine, 95), EXPORT(GetC39LineWidth, 97))
        .valid(EXPORT(IsC39Valid, 96), 2)
        .ratio(EXPORT(GetC39RatioWidth, 98));
// The modulo 43 check of a full-ASCII symbol counts the characters actually encoded, the shift
// pairs included.
constexpr LinearExports kCode39FA =
    LinearExports{}
        .readable(EXPORT(GetC39_FAReadableStr, 100))
        .optionalCheck(EXPORT(GetC39_FACheck, 99), ckdModulo43, ckdModulo43)
        .draws(EXPORT(GetC39_FAhBitmapLine, 103), EXPORT(GetC39_FALineWidth, 104))
        .valid(EXPORT(IsC39_FAValid, 102))
        .ratio(EXPORT(GetC39_FARatioWidth, 105));
constexpr LinearExports kCode93 =
    LinearExports{}
        .readable(EXPORT(GetC93ReadableStr, 114))
        .check(EXPORT(GetC93Check, 111), ckdModulo47)
        .draws(EXPORT(GetC93hBitmapLine, 115), EXPORT(GetC93LineWidth, 117))
        .valid(EXPORT(IsC93Valid, 116), 2)
        .ratio(EXPORT(GetC93RatioWidth, 118));
constexpr LinearExports kNW7 =
    LinearExports{}
        .readable(EXPORT(GetNW7ReadableStr, 124))
        .draws(EXPORT(GetNW7hBitmapLine, 125), EXPORT(GetNW7LineWidth, 127))
        .valid(EXPORT(IsNW7Valid, 126), 2)
        .ratio(EXPORT(GetNW7RatioWidth, 128));
// Codabar is NW-7 with its own validity rule, which asks no length first.
constexpr LinearExports kCodabar = kNW7.valid(EXPORT(IsCodabarValid, 136));
// MSI's check characters and their names are its own (see TMSI).
constexpr LinearExports kMSI =
    LinearExports{}
        .readable(EXPORT(GetMSIReadableStr, 144))
        .draws(EXPORT(GetMSIhBitmapLine, 145), EXPORT(GetMSILineWidth, 147))
        .valid(EXPORT(IsMSIValid, 146), 2)
        .ratio(EXPORT(GetMSIRatioWidth, 148));
constexpr LinearExports kPostnet =
    LinearExports{}
        .readable(EXPORT(GetPostnetReadable, 152))
        .optionalCheck(EXPORT(GetPostnetCheck, 150), ckdModulo10, ckdModulo10)
        .draws(EXPORT(GetPostnethBitmapLine, 154), EXPORT(GetPostnetLineWidth, 155))
        .valid(EXPORT(IsPostnetValid, 153));
// Code 11's check characters and their names are its own (see TCode11).
constexpr LinearExports kCode11 =
    LinearExports{}
        .draws(EXPORT(GetCode11hBitmapLine, 163), EXPORT(GetCode11LineWidth, 164))
        .valid(EXPORT(IsCode11Valid, 165));
constexpr LinearExports kPlessey =
    LinearExports{}
        .readable(EXPORT(GetPlesseyReadableStr, 171))
        .check(EXPORT(GetPlesseyCheck, 170), ckdRecursive)
        .draws(EXPORT(GetPlesseyhBitmapLine, 174), EXPORT(GetPlesseyLineWidth, 175))
        .valid(EXPORT(IsPlesseyValid, 173));
constexpr LinearExports kSTF =
    LinearExports{}
        .check(EXPORT(Get2_of_5Check, 177), ckdModulo10)
        .draws(EXPORT(Get2_of_5hBitmapLine, 181), EXPORT(Get2_of_5LineWidth, 182))
        .valid(EXPORT(Is2_of_5Valid, 180));
// RSS-14 has a fixed width (see TRSS14_Single); the stacked form draws its own bitmap.
constexpr LinearExports kRSS14 = LinearExports{}
                                     .check(EXPORT(GetRSS14Check, 194), ckdModulo79)
                                     .draws(EXPORT(GetCodeRSS14SingleLine, 189))
                                     .valid(EXPORT(IsRSS14Valid, 193));

// The rows are constants with static lifetime, so the returned reference stays good. Add-on
// classes have to report bc_EAN13_2d or bc_EAN13_5d, whichever main symbol they belong to, because
// types such as bc_UPCA_2d have no case here and would throw.
const LinearExports& exportsOf(const TBarcode& code) {
    switch (code.GetBarcodeType()) {
    case bc_CODE128_Auto:
    case bc_EAN128:
        return kCode128;
    case bc_CODE128_Man:
        return kCode128Man;
    case bc_EAN13:
        return kEAN13;
    case bc_EAN8:
        return kEAN8;
    case bc_UPCA:
        return kUPCA;
    case bc_UPCE:
        return kUPCE;
    case bc_EAN13_2d: // every 2-digit add-on
        return kAddOn2;
    case bc_EAN13_5d: // every 5-digit add-on
        return kAddOn5;
    case bc_ITF:
        return kITF;
    case bc_ITF14:
        return kITF14;
    case bc_CODE39:
        return kCode39;
    case bc_Code39_FA:
        return kCode39FA;
    case bc_CODE93:
        return kCode93;
    case bc_NW7:
        return kNW7;
    case bc_Codabar:
        return kCodabar;
    case bc_MSI:
        return kMSI;
    case bc_Postnet:
        return kPostnet;
    case bc_Code11:
        return kCode11;
    case bc_PLESSEY:
        return kPlessey;
    case bc_STF:
        return kSTF;
    case bc_RSS14_Single:
    case bc_RSS14_Stacked:
        return kRSS14;
    default:
        throw EVantuError(code.ClassName(), "The symbology has no Linearcode exports");
    }
}

} // namespace

// ---- TBarcode ----

void TBarcode::LayoutReadableText(const QString& Text, ReadableTextLayout& Layout,
                                  int32_t Width) const {
    // Entry 0 is the cell width, entry 1 the left offset that centres the text, and then comes one
    // step for each further character, closed by -1. A width of 100 with 7 characters gives 14, 1,
    // six times 14, then -1.
    clearLayout(Layout);
    const int32_t n = static_cast<int32_t>(Text.size());
    if (n == 0) {
        // Empty text gets the end mark at once, which also avoids the division by zero below.
        Layout[0] = -1;
        return;
    }
    const int32_t cell = Width / n;
    Layout[0] = cell;
    Layout[1] = (Width - cell * n) / 2;
    size_t i = 2;
    // The loop stops one entry short of the end of the array, so the -1 still has a place when the
    // text is longer than the layout can hold.
    for (int32_t k = 1; k < n && i < Layout.size() - 1; ++k)
        Layout[i++] = cell;
    Layout[i] = -1;
}

QString TBarcode::GetReadableData(const QString& Data) const {
    const LinearExports& lib = exportsOf(*this);
    return lib.Readable ? callText(lib.Readable.get(), Data) : Data;
}

// Option 0 shows the data as typed. Any other value goes through GetReadableData, whichever check
// it names.
QString TBarcode::GetText(const QString& Data, uint8_t CheckDigit) const {
    return CheckDigit == 0 ? Data : GetReadableData(Data);
}

QString TBarcode::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    const LinearExports& lib = exportsOf(*this);
    // Empty when the row has no check export, or when the check is optional and another option was
    // chosen. Code 128 thus gets its check under any option, Code 39 only under ckdModulo43.
    if (!lib.Check || (lib.CheckOption != kAnyOption && CheckDigit != lib.CheckOption))
        return {};
    return callText(lib.Check.get(), Data);
}

// Index is a position in the list of options, not a method value. With an optional check, 0 is
// "<None>" and 1 the method; with a fixed check every index answers the same method.
TBarCodeCheckDigit TBarcode::GetCheckDigitMethod(int32_t Index) const {
    const LinearExports& lib = exportsOf(*this);
    if (lib.CheckOption != kAnyOption && Index != 1)
        return ckdNone;
    return lib.CheckMethod;
}

QString TBarcode::GetCheckDigitName(int32_t Index) const {
    return CheckDigitDisplayName(GetCheckDigitMethod(Index));
}

QString CheckDigitDisplayName(TBarCodeCheckDigit Method) {
    switch (Method) {
    case ckdModulo10:
        return QStringLiteral("Modulo 10");
    case ckdModulo11:
        return QStringLiteral("Modulo 11");
    case ckdModulo43:
        return QStringLiteral("Modulo 43");
    case ckdModulo47:
        return QStringLiteral("Modulo 47 (C-K)");
    case ckdModulo79:
        return QStringLiteral("Modulo 79");
    case ckdPseudo103:
        return QStringLiteral("Modulo 103");
    case ckdDoubleModulo10:
        return QStringLiteral("Double Modulo 10");
    case ckdModulo9_11_1D:
        return QStringLiteral("Modulo 9/11(1 digit)");
    case ckdModulo9_11_2D:
        return QStringLiteral("Modulo 9/11(2 digits)");
    case ckdRecursive:
        return QStringLiteral("Recursive");
    default:
        // Only this name is translated, so CheckDigitFromDisplayName recognises it just in the
        // language in which it is compared.
        return TranslateText(QStringLiteral("<None>"));
    }
}

// Walks the enumeration from ckdNone to ckdRecursive, so a new method must lie between the two to
// be found. Names are compared exactly, case included, the first match wins, and Method is left
// untouched when nothing matches.
bool CheckDigitFromDisplayName(const QString& Name, TBarCodeCheckDigit& Method) {
    for (int v = ckdNone; v <= ckdRecursive; ++v) {
        const auto m = static_cast<TBarCodeCheckDigit>(v);
        if (CheckDigitDisplayName(m) == Name) {
            Method = m;
            return true;
        }
    }
    return false;
}

QImage TBarcode::GetBitmapLine(const QString& Data) const {
    return callBitmap(exportsOf(*this).Bitmap.get(), Data);
}

QImage TBarcode::GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const {
    // A fallback that throws: the stacked RSS-14 class defines its own version.
    throw EVantuError(ClassName(), "The symbology has no stacked form");
}

int32_t TBarcode::GetLineWidth(const QString& Data) const {
    return callInt(exportsOf(*this).Width.get(), Data);
}

int32_t TBarcode::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    const LinearExports& lib = exportsOf(*this);
    if (lib.Ratio)
        return callRatio(lib.Ratio.get(), Data, Ratio);
    // Without a ratio export wide elements cannot be set apart, so each module counts as one
    // narrow bar: 95 modules at a NarrowBar of 3 make 285.
    return GetLineWidth(Data) * Ratio.NarrowBar;
}

bool TBarcode::IsValidData(const QString& Data) const {
    const LinearExports& lib = exportsOf(*this);
    // The length test has to come first, because && then keeps data that is too short away from
    // the library.
    return Data.size() >= lib.MinLength && callBool(lib.Valid.get(), Data);
}

// Check characters the caller may append before drawing, by the options each symbology offers.
int32_t TBarcode::MaxCheckLength() const {
    switch (GetBarcodeType()) {
    case bc_CODE128_Man:
    case bc_CODE128_Auto:
    case bc_EAN128:
    case bc_ITF:
    case bc_ITF14:
    case bc_CODE39:
    case bc_Code39_FA:
    case bc_Postnet:
    case bc_STF:
        return 1;
    case bc_CODE93:
    case bc_MSI:
    case bc_Code11:
    case bc_PLESSEY:
        return 2;
    default:
        return 0;
    }
}

bool TBarcode::IsValid(const QString& Data) const {
    // Whether the text fits the code page is settled before it is converted and counted. The
    // length byte allows 255 characters, check included: MSI data of 253 passes with its 2 check
    // digits, while 254 would make 256 and is refused here.
    if (!fitsCp1252(Data) || toCp1252(Data).size() + MaxCheckLength() > 255)
        return false;
    return IsValidData(Data);
}

// Makes data with Count variable characters plus whatever frame the symbology needs. A Count of 3
// gives "^BXXX" for manual Code 128, "999" for ITF and "a$XXXb" for NW-7. Types that reach the
// default ignore Count and answer their sample.
QString TBarcode::GetPlaceholderData(int32_t Count) const {
    switch (GetBarcodeType()) {
    case bc_CODE128_Man:
        return QStringLiteral("^B") + repeated(QLatin1Char('X'), Count);
    case bc_CODE128_Auto:
    case bc_CODE93:
    case bc_CODE39:
    case bc_Code39_FA:
    case bc_PLESSEY:
    case bc_EAN128:
        return repeated(QLatin1Char('X'), Count);
    case bc_Code11:
    case bc_MSI:
    case bc_ITF:
    case bc_Postnet:
    case bc_STF:
    case bc_RSS14_Single:
    case bc_RSS14_Stacked:
    case bc_ITF14:
        return repeated(QLatin1Char('9'), Count);
    case bc_NW7:
    case bc_Codabar:
        return QStringLiteral("a$") + repeated(QLatin1Char('X'), Count) + QLatin1Char('b');
    default:
        return GetSampleData();
    }
}

// Counts the characters a method adds. Methods not listed, ckdNone and ckdModulo79 among them,
// count as 0.
int32_t TBarcode::GetCheckDigitLength(uint8_t CheckDigit) {
    switch (CheckDigit) {
    case ckdModulo10:
    case ckdModulo11:
    case ckdModulo43:
    case ckdPseudo103:
    case ckdModulo9_11_1D:
        return 1;
    case ckdModulo47:
    case ckdDoubleModulo10:
    case ckdModulo9_11_2D:
    case ckdRecursive:
        return 2;
    default:
        return 0;
    }
}

// ---- Code 128 ----

QString TCode128_Auto::GetCodeSetMask(const QString& Data) const {
    return callText(LC(GetC128Mask, 10), Data);
}
// Two characters alone are drawn in code set B: the automatic choice would take set C for two
// digits and give a symbol readers confuse with a fragment.
QImage TCode128_Auto::GetBitmapLine(const QString& Data) const {
    if (Data.size() == 2)
        return callBitmap(LC(__GetC128hBitmapLine, 25), QStringLiteral("^B") + Data);
    return TBarcode::GetBitmapLine(Data);
}
int32_t TCode128_Auto::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    // Must make the same two-character choice as GetBitmapLine, or the computed width would not
    // match the drawn symbol. Data "12" is measured as "^B12" in both places.
    const int32_t modules = Data.size() == 2
                                ? callInt(LC(__GetC128LineWidth, 27), QStringLiteral("^B") + Data)
                                : GetLineWidth(Data);
    return modules * Ratio.NarrowBar;
}

// Shows the data as application identifiers and their values, whatever check option is passed.
// Data that does not parse is shown as it stands, so the text is not lost while it is still
// incomplete.
QString TEAN128::GetText(const QString& Data, uint8_t) const {
    TAIArray items;
    if (!ParseFNC1AIs(Data, items))
        return Data;
    QString text;
    AIArrayToText(items, text);
    return text;
}
QString TEAN128::GetSampleData() const {
    return QStringLiteral("^F100123456789123456789");
}
// Validity here means that the data parses into application identifiers, the same test GetText
// relies on; the library is not asked.
bool TEAN128::IsValidData(const QString& Data) const {
    TAIArray items;
    return ParseFNC1AIs(Data, items);
}

// The code sets are written in the data: no two-character rule.
QImage TCode128Man::GetBitmapLine(const QString& Data) const {
    return TBarcode::GetBitmapLine(Data);
}
int32_t TCode128Man::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    // Keeps the width in step with the drawing above: the modules of the data as written, times
    // NarrowBar.
    return TBarcode::GetRatioWidth(Data, Ratio);
}
// Data the library cannot parse is simply not valid.
bool TCode128Man::IsValidData(const QString& Data) const {
    try {
        return TBarcode::IsValidData(Data);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- EAN and UPC ----

QString TEANCode::GetText(const QString& Data, uint8_t) const {
    return GetReadableData(Data);
}

void TEAN13::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const TBarcodeTypeInfos infos = typeInfos(13);
    // At x = 2 the cell is 14 pixels. The lead digit starts at 2, the first group follows after
    // the left margin and start guard, five steps of 14 complete it, entry 8 crosses the centre
    // with 22, and five more steps finish the thirteen digits.
    const int32_t cell = round(7 * x);
    Layout[0] = cell;
    Layout[1] = 2;
    Layout[2] = round((infos.LeftMargin + infos.StartGuardWidth) * x);
    for (int i = 3; i <= 7; ++i)
        Layout[i] = cell;
    Layout[8] = round(11 * x);
    for (int i = 9; i <= 13; ++i)
        Layout[i] = cell;
}

void TEAN8::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    // A cell is 6.75 modules wide, so four digits take 27 modules. At x = 4 the cell is 27, and
    // both the left offset and the step across the centre are 48.
    const int32_t cell = round(27 * x / 4);
    Layout[0] = cell;
    Layout[1] = round(12 * x);
    for (int i = 2; i <= 4; ++i)
        Layout[i] = cell;
    Layout[5] = round(12 * x);
    for (int i = 6; i <= 8; ++i)
        Layout[i] = cell;
}

void TUPCA::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const int32_t b = layoutUPCStart(Layout, x);
    Layout[7] = round(12 * x);
    for (int i = 8; i <= 11; ++i)
        Layout[i] = b;
    // The module is rounded before it is multiplied, so x = 1.6 gives 2 * 14 - 1 = 27. Rounding
    // the product instead would shift the last digit.
    Layout[12] = round(x) * 14 - 1;
}

void TUPCE::LayoutReadableText(const QString&, ReadableTextLayout& Layout, int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    layoutUPCStart(Layout, x);
    // This step is 16 modules where UPC-A has 12, for example 32 pixels at x = 2. The later
    // entries stay 0.
    Layout[7] = round(16 * x);
}

void TEAN13_2d::LayoutReadableText(const QString&, ReadableTextLayout& Layout,
                                   int32_t Width) const {
    clearLayout(Layout);
    // Offset, first digit, second digit and the space to the right each take a quarter, which
    // centres the pair: 40 pixels give 10 for each. The division drops any remainder.
    Layout[0] = Width / 4;
    Layout[1] = Width / 4;
    Layout[2] = Width / 4;
}

void TEAN13_5d::LayoutReadableText(const QString&, ReadableTextLayout& Layout,
                                   int32_t Width) const {
    clearLayout(Layout);
    const double x = moduleWidth(*this, Width);
    const TBarcodeTypeInfos five = typeInfos(5);
    const TBarcodeTypeInfos two = typeInfos(2);
    // The margins are taken off first and the rest is shared by five digits in whole pixels: 118
    // pixels less 20 of margins leave 98, which gives cells of 19.
    const int32_t cell = round(Width - (five.LeftMargin + five.RightMargin) * x) / 5;
    Layout[0] = cell;
    Layout[1] = round(two.LeftMargin * x);
    for (int i = 2; i <= 5; ++i)
        Layout[i] = cell;
}

// ---- Interleaved 2 of 5 and ITF-14 ----

QString TITF::GetReadableData(const QString& Data) const {
    // Names the method outright, because GetText comes here for any option other than 0 and the
    // optional check would be empty for a different value.
    return Data + GetCheckDigit(ckdModulo10, Data);
}

QString TITF14::GetReadableData(const QString& Data) const {
    return Data + callText(LC(GetEANCheck, 31), Data);
}
QImage TITF14::GetBitmapLine(const QString& Data) const {
    const QByteArray s = shortString(Data);
    // The ITF-14 exports also want a resolution, which the common function types have no place
    // for. Drawing, line width and ratio width must pass the same one, or the measured size would
    // not fit the bitmap.
    return toImage(LC(GetITF14hBitmapLine, 197)(ptr(s), kScreenPixelsPerInch));
}
int32_t TITF14::GetLineWidth(const QString& Data) const {
    const QByteArray s = shortString(Data);
    return LC(GetITF14LineWidth, 198)(ptr(s), kScreenPixelsPerInch);
}
int32_t TITF14::GetRatioWidth(const QString& Data, const TRatioRecord& Ratio) const {
    const QByteArray s = shortString(Data);
    return LC(GetITF14RatioWidth, 199)(ptr(s), Ratio.NarrowBar, Ratio.NarrowSpace, Ratio.WideBar,
                                       Ratio.WideSpace, kScreenPixelsPerInch);
}
bool TITF14::IsValidData(const QString& Data) const {
    // The data is the 13 digits without the check; GetReadableData appends the fourteenth. A
    // complete 14-digit number is therefore not valid here.
    return Data.size() == 13 && callBool(LC(IsITF14Valid, 196), Data);
}

// ---- Code 39 ----

QString TCode39::GetText(const QString& Data, uint8_t CheckDigit) const {
    // The asterisks are Code 39's start and stop characters. Only the shown data is put in upper
    // case; the check is computed from the data as given and is empty when the option is not
    // ckdModulo43.
    return QLatin1Char('*') + Data.toUpper() + GetCheckDigit(CheckDigit, Data) + QLatin1Char('*');
}

// ---- MSI ----

QString TMSI::GetText(const QString& Data, uint8_t CheckDigit) const {
    return GetReadableData(Data) + GetCheckDigit(CheckDigit, Data);
}
// MSI's own modulo 10 (the library's), and modulo 10/10: a second modulo 10 over the data
// followed by the first check digit.
QString TMSI::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    switch (CheckDigit) {
    case ckdModulo10:
        return callText(LC(GetMSICheck, 141), Data);
    case ckdDoubleModulo10: {
        const QString first = callText(LC(GetMSICheck, 141), Data);
        return first + callText(LC(GetMSICheck, 141), Data + first);
    }
    case ckdModulo11:
        return Modulo11CheckDigit(Data);
    default:
        return {};
    }
}
// MSI has no "<None>" entry: position 0 is already modulo 10, 1 the double one, and any other
// index modulo 11.
TBarCodeCheckDigit TMSI::GetCheckDigitMethod(int32_t Index) const {
    switch (Index) {
    case 0:
        return ckdModulo10;
    case 1:
        return ckdDoubleModulo10;
    default:
        return ckdModulo11;
    }
}

// Weights run from 2 to 7 from the right and then start again. For "1234567" the sum is 14 + 18 +
// 20 + 20 + 18 + 14 + 2 = 106, the remainder is 7, and the check is 11 - 7 = 4. Empty data or any
// character outside 0 to 9 gives an empty string.
QString Modulo11CheckDigit(const QString& Data) {
    if (Data.isEmpty())
        return {};
    int sum = 0;
    int weight = 2;
    for (qsizetype i = Data.size() - 1; i >= 0; --i) {
        const QChar c = Data[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        sum += (c.unicode() - '0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    // The outer modulo covers a remainder of 0: a sum of 22 gives 11 % 11 = 0 and not 11.
    return QString::number((11 - sum % 11) % 11);
}

// ---- Postnet, Code 11, Plessey ----

QString TPostnet::GetText(const QString& Data, uint8_t CheckDigit) const {
    // No check shows the data as typed and modulo 10 shows the library's text; any other option
    // gives an empty string.
    if (CheckDigit == ckdNone)
        return Data;
    if (CheckDigit == ckdModulo10)
        return GetReadableData(Data);
    return {};
}

// One check digit is C, whatever the length; two are C, then K (which the library already
// computes over the data followed by C).
QString TCode11::GetCheckDigit(uint8_t CheckDigit, const QString& Data) const {
    if (CheckDigit == ckdModulo9_11_1D)
        return callText(LC(GetCCheck, 160), Data);
    if (CheckDigit == ckdModulo9_11_2D)
        return callText(LC(GetCCheck, 160), Data) + callText(LC(GetKCheck, 161), Data);
    return {};
}
// Position 1 means two check digits and any other index one, so Code 11 offers no choice without a
// check.
TBarCodeCheckDigit TCode11::GetCheckDigitMethod(int32_t Index) const {
    return Index == 1 ? ckdModulo9_11_2D : ckdModulo9_11_1D;
}

QString TPlessey::GetText(const QString& Data, uint8_t) const {
    // The check is shown whatever option the caller passes, because Plessey's row computes it
    // under every option.
    return GetReadableData(Data) + GetCheckDigit(ckdRecursive, Data);
}

// ---- RSS-14 ----

QImage TRSS14_Stacked::GetBitmapLine(const QString& Data) const {
    // Plain drawing is the stacked form with a separator height of 1, so both ways end in the same
    // export.
    return GetStackedBitmap(Data, 1);
}
QImage TRSS14_Stacked::GetStackedBitmap(const QString& Data, int32_t SeparatorHeight) const {
    const QByteArray s = shortString(Data);
    return toImage(LC(GetCodeRSS14StackedLines, 186)(ptr(s), SeparatorHeight));
}

// ---- Symbology to classes ----

namespace {

// The main and add-on descriptor of each symbology.
struct SymbologyClasses {
    TBarcodeEnum Type;
    // Functions and not descriptors, so the table needs only addresses and Class() is called when
    // a row is used.
    TBarcodeClass (*Main)();
    TBarcodeClass (*AddOn)();
};

const SymbologyClasses kSymbologyClasses[] = {
    {bc_EAN13, TEAN13::Class, nullptr},
    {bc_EAN8, TEAN8::Class, nullptr},
    {bc_UPCE, TUPCE::Class, nullptr},
    {bc_UPCA, TUPCA::Class, nullptr},
    {bc_EAN13_2d, TEAN13::Class, TEAN13_2d::Class},
    {bc_EAN13_5d, TEAN13::Class, TEAN13_5d::Class},
    {bc_EAN8_2d, TEAN8::Class, TEAN8_2d::Class},
    {bc_EAN8_5d, TEAN8::Class, TEAN8_5d::Class},
    {bc_UPCE_2d, TUPCE::Class, TUPCE_2d::Class},
    {bc_UPCE_5d, TUPCE::Class, TUPCE_5d::Class},
    {bc_UPCA_2d, TUPCA::Class, TUPCA_2d::Class},
    {bc_UPCA_5d, TUPCA::Class, TUPCA_5d::Class},
    {bc_CODE128_Man, TCode128Man::Class, nullptr},
    {bc_CODE128_Auto, TCode128_Auto::Class, nullptr},
    {bc_EAN128, TEAN128::Class, nullptr},
    {bc_CODE93, TCode93::Class, nullptr},
    {bc_Code11, TCode11::Class, nullptr},
    {bc_MSI, TMSI::Class, nullptr},
    {bc_ITF, TITF::Class, nullptr},
    {bc_Postnet, TPostnet::Class, nullptr},
    {bc_STF, TSTF::Class, nullptr},
    {bc_ITF14, TITF14::Class, nullptr},
    {bc_CODE39, TCode39::Class, nullptr},
    {bc_Code39_FA, TCode39_FA::Class, nullptr},
    {bc_NW7, TNW7::Class, nullptr},
    {bc_Codabar, TCodabar::Class, nullptr},
    {bc_PLESSEY, TPlessey::Class, nullptr},
    {bc_RSS14_Single, TRSS14_Single::Class, nullptr},
    {bc_RSS14_Stacked, TRSS14_Stacked::Class, nullptr},
};

} // namespace

void BarcodeClassesOf(TBarcodeEnum Type, TBarcodeClass& Main, TBarcodeClass& AddOn) {
    for (const SymbologyClasses& row : kSymbologyClasses)
        if (row.Type == Type) {
            // Both outputs are set on every path, so a descriptor left from an earlier call does
            // not survive. A type without a row falls back to EAN-13 with no add-on.
            Main = row.Main();
            AddOn = row.AddOn != nullptr ? row.AddOn() : nullptr;
            return;
        }
    Main = TEAN13::Class();
    AddOn = nullptr;
}

// Reads the same table as BarcodeClassesOf, so the two agree on which types have an add-on; a type
// without a row answers false.
bool HasAddOn(TBarcodeEnum Type) {
    for (const SymbologyClasses& row : kSymbologyClasses)
        if (row.Type == Type)
            return row.AddOn != nullptr;
    return false;
}

} // namespace vantu::document
