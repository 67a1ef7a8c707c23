#pragma once

#include "vantu/document/gBuffer.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gZMetafile.h"

#include <QRect>

namespace vantu::filer {
class TReader;
class TWriter;
} // namespace vantu::filer

// The persisted description of one picture object: the picture (a bitmap, or a metafile whose
// bytes are kept as they are), the file it came from, whether the document holds the picture or
// only links to the file, its own size, its cropping and the adjustments applied when drawn.
namespace vantu::document {

// The bitmap as a document stores it (property "Bitmap"): while StoreImage is on, the image is
// written as "Data": a 32-bit length, then a BMP file. A stored "Data" is read whatever the
// switch says.
class TBitmapPicture : public filer::TPersistent {
    VANTU_PERSISTENT(TBitmapPicture)
public:
    void DefineProperties(filer::TFiler& Filer) override;
    void SetStoreImage(bool Value) { Buffer.SetStoreImage(Value); }
    bool StoreImage() const { return Buffer.StoreImage; }
    QImage& Image() { return Buffer.Image(); }
    const QImage& Image() const { return Buffer.Image(); }
    bool IsEmpty() const { return Buffer.Image().isNull(); }

    TBuffer Buffer;
};

// The stored bytes of a picture: BMP data with its length in front.
QByteArray BitmapStreamData(const QImage& Image);
// False for data that holds no readable bitmap.
bool ReadBitmapStreamData(const QByteArray& Data, QImage& Image);

class TBitmapData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TBitmapData)
public:
    explicit TBitmapData(filer::TComponent* Owner = nullptr);
    static std::unique_ptr<TBitmapData> CreateAt(double X, double Y);
    static std::unique_ptr<TBitmapData> CreateCopy(const TBitmapData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;
    uint8_t GetKind() const override;
    QString GetVariableNames() const override { return DynamicsFieldName; }
    void ClearVariableName() override { DynamicsFieldName.clear(); }
    QString GetLinkedFileName() const override { return LinkedFile ? PathFileName : QString(); }
    void DefineProperties(filer::TFiler& Filer) override;
    // A picture read with the other kind's data (a label saved while a file of the other kind
    // was chosen and missing) takes the kind of the data it came with.
    void Loaded() override;

    bool GetLinkedFile() const { return LinkedFile; }
    // Only the picture in use of an embedded picture goes into the document.
    void SetLinkedFile(bool Value);
    void AssignPathFileName(const QString& FileName);
    // Takes the file as the object's picture, its size and adjustments anew. False, the
    // object unchanged, for a file that is missing or does not load.
    bool SetPathFileName(const QString& FileName);
    // Reads a picture file (BMP, PNG, JPEG, GIF, TIFF through the image readers; EMF and WMF
    // kept as metafile bytes). False when the file is missing or does not decode (with
    // ShowErrors the user is told); a metafile that cannot be opened raises EVantuError.
    // Either way the object is left as it was.
    bool LoadPictureFile(const QString& FileName, bool ShowErrors);
    void ReloadPicture();
    void ResetFromFile();
    void DrawPlaceholder(double AWidth, double AHeight);
    void SetStretchCoeffs(const TDoublePoint& P);
    void SetTruncRect(const QRect& R);
    QRect TruncRect() const;
    // Size of the picture in use, document units (0 when unknown).
    TDoublePoint PictureSize() const;

    bool IsMetaFile = false;
    bool LinkedFile = false;
    TBitmapPicture Bitmap;
    TZMetaFile MetaFile;
    bool UseDefault = true;
    double InitialWidth = 0;
    double InitialHeight = 0;
    QString DynamicsFieldName;
    bool ReverseVideo = false;
    bool Mirror = false;
    bool MirrorHV = false; // stored twice, as MirrorH and MirrorV
    bool Proportional = true;
    bool Acquire = false;
    bool Opaque = false;
    double Ratio = 0;
    int32_t ContrastPercent = 0;
    int32_t BrightnessValue = 0;
    double OriginTruncX = 0;
    double OriginTruncY = 0;
    double OffsetTruncX = 0;
    double OffsetTruncY = 0;
    double StretchCoeffX = 1.0;
    double StretchCoeffY = 1.0;
    int32_t TruncRectLeft = 0;
    int32_t TruncRectRight = 0;
    int32_t TruncRectTop = 0;
    int32_t TruncRectBottom = 0;
    bool RealSize = false;
    int32_t NbPixel = -1;
    int32_t DitherMethod = 0;
    QString PathFileName;

    bool PictureChanged = true;
    bool FileMissing = false;

protected:
    // A resize keeps the cropping with the size.
    std::unique_ptr<TMemento> NewMemento(uint8_t MementoKind) const override;

private:
    void readPathFileName(filer::TReader& Reader);
    void writePathFileName(filer::TWriter& Writer);
    void copyPictureFrom(const TBitmapData& Source);
    bool reloadFrom(const QString& FileName);
    void setStoreRule();
};

// Whether a file name is a metafile's (".emf" or ".wmf", in any letter case).
bool IsMetaFileName(const QString& FileName);
// The picture files the loader reads, as a file dialog's filter: "All Images Files" with every
// pattern, then each kind with its own ("Windows Bitmap|*.BMP|..."). The kinds are the
// installed image readers' and the metafiles; the picture dialog and the designer's picture
// tool offer this one list.
QString PictureFileFilter();
// Whether the file a picture names (as a document stores it, in any letter case) is on the disk.
bool PictureFileExists(const QString& FileName);
// Whether the loader reads FileName: a metafile by its name, any other picture by its content.
bool IsReadablePictureFile(const QString& FileName);
// The width and height of metafile bytes as a document stores them (length in front), in
// document units; (0, 0) when the header is not understood.
TDoublePoint MetaFileSize(const QByteArray& Data);

} // namespace vantu::document
