#pragma once

#include "drivers/engine/GraphicField.h"

#include <QByteArray>
#include <array>
#include <utility>
#include <vector>

// The generic text, picture, rectangle, line and barcode fields. A family derives its field
// classes from them and writes the command syntax in Generate and the hooks named here.
namespace vantu::drvengine {

struct TGenericSingleTextLine {
    QByteArray Text;
    int32_t X = 0;
    int32_t Y = 0;
};

class TGenericTextField : public TGraphicData {
public:
    TGenericTextField(TDriverFieldRecord& Record, TVirtualDrv& Model);

    void Init() override;
    virtual void InitFont() {}
    virtual TGenericSingleTextLine CreateLine(int32_t Index, const QByteArray& Text);
    // One line object per line (up to CR or the end); an empty line is one blank. Every line
    // after the first moves by the pitch in the direction of the rotation.
    virtual void SplitLines(const char* Text, qsizetype Length);
    virtual void ComputeLinePitch();
    // "0", or the character of the font code when it lies in one of the family's two ranges.
    virtual void ComputeFontLetter();
    virtual void SelectAdvances();
    virtual int32_t GetMagnificationUnits(bool Horizontal);
    // The family's code of a printer font.
    virtual int32_t GetFontCode(const QByteArray& FontName);
    virtual void ComputeMagnification(const QByteArray& FontName, int32_t Size);

    QByteArray FontName;
    int32_t FontCode = 0;
    QByteArray FontLetter = QByteArrayLiteral("0");
    int32_t Reverse = 0;
    int32_t CharSpacing = 0;
    int32_t HMagnification = 1;
    int32_t VMagnification = 1;
    // Advances by magnification, filled by the family; the first entry of the first is 1.
    std::array<int32_t, 30> HAdvanceTable{1};
    std::array<int32_t, 30> VAdvanceTable{};
    int32_t HAdvance = 0;
    int32_t VAdvance = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t LinePitch = 0;
    std::vector<TGenericSingleTextLine> Lines;
    // The family's two ranges of font codes that have a font letter.
    std::array<std::pair<int32_t, int32_t>, 2> FontLetterRanges{{{1, 0}, {1, 0}}};

protected:
    int32_t& OwnCounter() override;
    int32_t AdvanceStep() override { return LineCount; }
};

class TGenericBitmapField : public TGraphicField {
public:
    TGenericBitmapField(TDriverFieldRecord& Record, TVirtualDrv& Model);

    void Init() override;
    void Place() override;
    // Clears the pad bits of each row's last data byte and the row's alignment byte.
    virtual void MaskRows();
    virtual void EncodeRow(int32_t Row) {}
    // The zero-filled working copy of the rows; false after a warning when memory runs out.
    virtual bool AllocateWork();
    virtual void ResetCursors() { ReadCursor = WriteCursor = 0; }
    virtual void FreeWork();
    virtual void CheckAlignment();
    virtual void BuildPadMask();
    virtual void CopyText();
    virtual void ResetTextCursors() { ResetCursors(); }
    virtual void Finish() {}

    QString Name;
    int32_t ByteCount = 0;
    const char* Bits = nullptr;
    int32_t PixelWidth = 0;
    int32_t PixelHeight = 0;
    int32_t BytesPerRow = 0;
    int32_t PadBits = 0;
    uint8_t PadMask = 0xFF;
    bool RowPadded = false; // an odd byte count per row: one alignment byte follows each row
    QByteArray Work;
    qsizetype ReadCursor = 0;
    qsizetype WriteCursor = 0;
    // The bytes of one stored row.
    int32_t RowStride() const { return BytesPerRow + (RowPadded ? 1 : 0); }

protected:
    int32_t& OwnCounter() override;
};

class TGenericRectangleField : public TGraphicField {
public:
    TGenericRectangleField(TDriverFieldRecord& Record, TVirtualDrv& Model);

    void Init() override;
    void Place() override;

    int32_t Thickness = 1;
    int32_t CornerX = 0;
    int32_t CornerY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t RadiusX = 0;
    int32_t RadiusY = 0;
    int32_t Flag1 = 0;
    int32_t Filled = 0;
    int32_t MaxLineSize = 0;
    // Set by the family: the box numbers from the graphic counter instead of its code's own.
    bool BoxFlag = false;

protected:
    int32_t& OwnCounter() override;
    void AdvanceOwnCounters(int32_t Step) override;
    int32_t& codeCounter();
};

class TGenericLineField : public TGraphicField {
public:
    TGenericLineField(TDriverFieldRecord& Record, TVirtualDrv& Model);

    void Init() override;
    void Place() override;
#define VANTU_LINE_KIND(N)                                                                         \
    virtual void PlaceKind##N() {}
    VANTU_LINE_KIND(0)
    VANTU_LINE_KIND(1)
    VANTU_LINE_KIND(2)
    VANTU_LINE_KIND(3)
    VANTU_LINE_KIND(4) VANTU_LINE_KIND(5) VANTU_LINE_KIND(6)
#undef VANTU_LINE_KIND

        int32_t EndX = 0;
    int32_t EndY = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Thickness = 1;
    int32_t MaxLineSize = 0;
    int32_t Kind = 0;

protected:
    int32_t& OwnCounter() override;
};

class TGenericBarCodeField : public TGraphicData {
public:
    TGenericBarCodeField(TDriverFieldRecord& Record, TVirtualDrv& Model);

    void Init() override;
    // The quiet zone: the output position moves by 7 or 11 narrow modules by type.
    void Prepare() override;
    // The first item of the model's barcode list of the field's type, and the modules in use.
    virtual void SelectBarcode();
    virtual void CopyRecord(const TDriverBarcodePart& Record);
    // ConvertedData := the data in the family's escape notation, with its check character.
    virtual void PrepareData();
    virtual QByteArray ConvertData();
    virtual QByteArray AppendCheckCharacter(char SetLetter);

    uint16_t BarcodeType = 0;
    uint16_t Reserved = 0;
    int16_t RatioIndex = 0;
    double WideRatio = 0;
    uint16_t NarrowBar = 0;
    uint16_t WideBar = 0;
    int32_t BarHeight = 0;
    int32_t GuardHeight = 0;
    int32_t ShowReadable = 0;
    QByteArray CommandName = QByteArrayLiteral("CB_NONE");
    int32_t ItemIndex = 0;
    int32_t NarrowWidth = 0;
    int32_t WideWidth = 0;
    char EscapeChar = '>'; // the family's
    QByteArray ConvertedData;
    char CodeSets = 0; // the last code-set letter of a Code 128 plan ('a', 'b' or 'c')

protected:
    int32_t& OwnCounter() override;
};

} // namespace vantu::drvengine
