#pragma once

#include "common/zConvert.h"
#include "common/zEnumDefs.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"

#include <memory>

// Observers: the property dialogs' working copy of one label object. An observer saves a clone
// of the object for Cancel and reads the object's properties into its fields; the controls
// managers read and write only these fields. Commit writes them back (marking which groups of
// properties changed) and notifies the object's glyph; Restore puts the saved copy back.
// Locked objects are never written.
namespace vantu::dialogs {

using document::TColor;
using document::TGlyphData_Ge;
using document::TPenStyle;

// Change flags the observers set in the glyph data.
enum : uint32_t {
    cfPen = 0x2,
    cfBarColor = 0x4,
    cfBrush = 0x8,
    cfVariable = 0x8000,
    cfSymbology = 0x20000,
    cfBarHeight = 0x80000,
    cfRatio = 0x100000,
    cfReadable = 0x400000,
    cfPosition = 0x800000,
    cfSize = 0x1000000,
    cfAngle = 0x4000000
};
// Change codes.
enum : uint8_t { ccMoved = 23, ccRotated = 26, ccRotatedMoved = 27, ccPictureFile = 29 };
inline constexpr uint8_t kDialogChangeKind = 4;

// An angle snapped to 0, 90, 180 or 270 (negative angles give 0).
int32_t SnapAngle(int32_t A);

class TDlgObserver_Ge {
public:
    virtual ~TDlgObserver_Ge() = default;

    virtual void ApplyPosition(TGlyphData_Ge& Data);
    virtual void ApplyWidth(TGlyphData_Ge& Data);
    virtual void ApplyHeight(TGlyphData_Ge& Data);
    virtual void ReadFrom(TGlyphData_Ge& Data);
    virtual void Restore() = 0;
    virtual void SaveCopy() = 0;
    virtual void WriteTo(TGlyphData_Ge& Data);
    // False (nothing written) for a locked object.
    virtual bool Commit() = 0;
    virtual TGlyphData_Ge& GetData() = 0;

    void SetAngle(int32_t A);
    void SetVisualX(double X);
    void SetVisualY(double Y);
    // The position the object takes at angle A, carrying over a move the user made in the
    // position spins since the last computation; the anchors follow.
    TDoublePoint ComputeRotatedPosition(TGlyphData_Ge& Data, int32_t A, double X, double Y,
                                        double W, double H);

    double AnchorX = 0, AnchorY = 0;
    bool SymbologyChanged = false;
    bool Disabled = false;
    double VisualY = 0, VisualX = 0;
    TColor PenColor = 0;
    TPenStyle PenStyle = document::psSolid;
    int32_t PenWidth = 0;
    TColor BrushColor = 0;
    int32_t Angle = 0;
    double Width = 0, Height = 0;
    QString Name;
    bool Transparent = false;

    // Saves the copy and reads the object: the second half of construction, run once the
    // object is fully built so that the kinds' own steps take part (NewObserver runs it).
    void Init() {
        SaveCopy();
        ReadFrom(GetData());
        AfterInit();
    }

protected:
    virtual void AfterInit() {}
};

// Builds an observer over its object.
template <typename T, typename... A> std::unique_ptr<T> NewObserver(A&&... Args) {
    std::unique_ptr<T> o(new T(std::forward<A>(Args)...));
    o->Init();
    return o;
}

// The part every kind shares: the edited object and its saved copy.
template <typename D> class TDlgKindObs : public TDlgObserver_Ge {
public:
    void SaveCopy() override { Copy.reset(static_cast<D*>(Data->Clone().release())); }
    bool Commit() override {
        if (Data->Locked)
            return false;
        WriteTo(*Data);
        return true;
    }
    // Puts the copy back: the data's own property copy, then its glyphs are told.
    void Restore() override {
        if (Data->Locked)
            return;
        Data->AssignProperties(*Copy);
        Data->Notify();
    }
    TGlyphData_Ge& GetData() override { return *Data; }

    D* Data;
    std::unique_ptr<D> Copy;

public:
    explicit TDlgKindObs(D& Data) : Data(&Data) {}
};

class TDlgLineObs : public TDlgKindObs<document::TLineData> {
public:
    void WriteTo(TGlyphData_Ge& D) override;
    // Read back from the copy, then written: a line has no property copy of its own.
    void Restore() override;

public:
    using TDlgKindObs::TDlgKindObs;
};

class TDlgRectObs : public TDlgKindObs<document::TRectData> {
public:
    void ReadFrom(TGlyphData_Ge& D) override;
    void WriteTo(TGlyphData_Ge& D) override;
    double RadiusX = 0, RadiusY = 0;

public:
    using TDlgKindObs::TDlgKindObs;
};

class TDlgCercleObs : public TDlgKindObs<document::TCercleData> {
public:
    void ReadFrom(TGlyphData_Ge& D) override;
    void WriteTo(TGlyphData_Ge& D) override;
    bool Proportional = false;
    double Ratio = 0;

public:
    using TDlgKindObs::TDlgKindObs;
};

class TDlgImgObs : public TDlgKindObs<document::TBitmapData> {
public:
    void ReadFrom(TGlyphData_Ge& D) override;
    void WriteTo(TGlyphData_Ge& D) override;
    // The object as the dialog found it: its copy, and what a picture's copy leaves out.
    void SaveCopy() override;
    void Restore() override;
    QString FileName, OriginalFileName, DynamicsFieldName;
    bool ReverseVideo = false, Mirror = false, Proportional = false, Acquire = false;
    double Ratio = 0, InitialWidth = 0, InitialHeight = 0;
    bool RealSize = false, UseDefault = false;

public:
    using TDlgKindObs::TDlgKindObs;

private:
    void writeCommon(TGlyphData_Ge& D);

    // Left out of a picture's copy and assignment, given back by Cancel all the same; the copy
    // stands at the origin rounded to whole units.
    struct TKept {
        bool MirrorHV = false, UseDefault = true, FileMissing = false;
        int32_t NbPixel = -1, DitherMethod = 0;
        double XOrigin = 0, YOrigin = 0;
    } m_kept;
};

class TDlgTextObs : public TDlgKindObs<document::TTextData> {
public:
    void ReadFrom(TGlyphData_Ge& D) override;
    void WriteTo(TGlyphData_Ge& D) override;
    virtual void NotifyData();

    // The font dialog's texts; empty for a mixed attribute.
    QString GetFontNameText() const;
    QString GetFontSizeText() const;
    QString GetFontStyleText() const;
    int32_t GetFontColor() const { return FontColor; }
    void SetFontColor(int32_t Colour);
    void SetFontNameText(const QString& S);
    // Raises EConvertError for a text that is not an integer.
    void SetFontSizeText(const QString& S);
    void SetFontStyleText(const QString& S);

    int32_t CharSpacing = 0;
    uint8_t HorizontalAlignment = 1, VerticalAlignment = 0;
    QString DynamicsFieldName;
    bool Autosize = false, FitinWindow = false;
    QString FontName;
    int32_t FontSize = 0;
    int32_t FontColor = 0;
    int32_t Charset = 0;
    int64_t FontStyle = 0;
    bool UseDefault = false;
    // Font name, colour, size, charset, bold, italic, underline, strike-out.
    bool Mixed[8] = {};

public:
    using TDlgKindObs::TDlgKindObs;
};

// The readable text of a linear barcode: a text observer over it that saves and restores the
// whole barcode.
class TDlgBCTextObs : public TDlgTextObs {
public:
    void SaveCopy() override;
    bool Commit() override;
    void Restore() override;
    void NotifyData() override;

    document::TBarCodeData* Barcode;
    std::unique_ptr<TGlyphData_Ge> BarcodeCopy;

public:
    explicit TDlgBCTextObs(document::TBarCodeData& Barcode)
        : TDlgTextObs(Barcode.GetReadableTextData()), Barcode(&Barcode) {}
};

class TDlgBarCodeObs : public TDlgKindObs<document::TBarCodeData> {
public:
    void ApplyPosition(TGlyphData_Ge& D) override;
    void ApplyWidth(TGlyphData_Ge&) override {}
    void ReadFrom(TGlyphData_Ge& D) override;
    void WriteTo(TGlyphData_Ge& D) override;

    QString GetSymbologyName() const;
    // Applied to the edited object at once; an unknown name keeps the type, an empty one
    // gives "EAN13".
    void SetSymbologyByName(const QString& Name);
    QString GetCheckDigitName() const;
    // An unknown name, or a method the symbology does not offer, changes nothing.
    void SetCheckDigitByName(const QString& Name);
    int32_t MaxDataLength() const;
    int32_t CheckDigitCount() const;
    QString CheckDigitName(int32_t Index) const;
    QString SampleData() const;
    bool UsesModule() const;
    bool IsValidData(const QString& Text) const;
    QString GetDensityText() const;
    void SetBarHeight(double H);
    void SetNarrowBar(int32_t V);
    void SetWideBar(int32_t V);
    bool GetManualRatio() const { return !UseWideRatio; }
    void SetManualRatio(bool B) { UseWideRatio = !B; }
    bool IsUpcEanType() const;
    // The data as the dialog shows it: "EAN 128" data in bracketed form.
    static QString ShownText(TBarcodeEnum Type, const QString& Data);

    double TextPart = 0;
    QString DynamicsFieldName;
    double BarHeight = 0;
    int32_t SeparatorHeight = 1;
    double DataWidth = 0;
    int32_t NarrowSpace = 0, WideSpace = 0, WideBar = 0, NarrowBar = 0;
    double WideRatio = 0;
    bool UseWideRatio = false;
    QString BCText;
    bool ShowReadableText = false, DockedText = false, SpaceEqualsBar = false;
    TColor BarColor = 0;
    double GuardHeight = 0;
    TBarcodeEnum BarcodeType = bc_EAN13;
    TBarCodeCheckDigit CheckDigit = ckdNone;
    double Density = 0;
    QString FontName;
    int64_t FontStyle = 0;
    int32_t FontSize = 0, FontColor = 0, Charset = 0;
    double TextHeight = 0, TextXOrigin = 0, TextYOrigin = 0;
    int32_t TextAngle = 0;
    document::TTextData* ReadableText = nullptr;
    bool LayedText = false, UseDefault = false;

public:
    using TDlgKindObs::TDlgKindObs;

protected:
    void AfterInit() override { TextPart = Data->Height - Data->BarHeight; }
    // The descriptors of the edited object's symbology (the add-on's: null when none).
    document::TBarcodeClass main() const;
    document::TBarcodeClass addOn() const;
};

class TDlgBarCode2DObs : public TDlgKindObs<document::TBarcode2DData> {
public:
    void ApplyPosition(TGlyphData_Ge& D) override;
    void ApplyWidth(TGlyphData_Ge&) override {}
    void ApplyHeight(TGlyphData_Ge&) override {}
    void ReadFrom(TGlyphData_Ge& D) override;
    void WriteTo(TGlyphData_Ge& D) override;

    QString GetSymbologyName() const;
    void SetSymbologyByName(const QString& Name);
    void SetSymbologyDefaults(TBarcode2DEnum Kind);
    // The translated name of a kind; the kind of a translated name (false when none).
    static QString SymbologyName(TBarcode2DEnum Kind);
    static bool KindOfName(const QString& Name, TBarcode2DEnum& Kind);

    TBarcode2DEnum BarcodeType = bc2d_DATAMATRIX;
    int32_t XModule = 0, YModule = 0;
    QString DataText;
    double Ratio = 0;
    int32_t SecurityLevel = 0;
    bool Truncated = false;
    int32_t Columns = 0, Rows = 0;
    uint8_t ECCLevel = 0;
    QString Classe, CountryCode, ZipCode, DynamicsFieldName;
    TColor BarColor = 0;
    bool UseDefault = false;
    QString SymbologyName_;

public:
    using TDlgKindObs::TDlgKindObs;
};

} // namespace vantu::dialogs
