#pragma once

#include "chronicle/IChronicle_IT.h"
#include "common/VantuInterface.h"
#include "printengine/IInfoP_It.h"
#include "vantu/designer/gRefusedValues.h"
#include "vantu/document/ZStructuredFile.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gZGlyphList.h"

#include <QPoint>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// What every print view shares: the objects of the document built once for a job, the
// transform to printer dots, the readers of the job's print-values storage (the offsets of the
// labels of each page and the values each label carries, which the print engine wrote), the
// fixed values given once and the per-label values given for each label, and one print-history
// record per printed label.
namespace vantu::designer {

using document::TGlyph_Ge;
using document::TGlyphData_Ge;
using document::TGlyphDataGroups;
using objects::TZGlyphList;

class TDocument;

// The values of one label.
class TEtiqInfo {
public:
    TEtiqInfo(const QStringList& Names, const QStringList& Values);
    // The value of Name (letter case ignored); empty when the label has none.
    QString GetValue(const QString& Name) const;

    QStringList FNames;
    QStringList FValues;
};

// Where a label's origin lies on the page, printer dots.
struct TOffset {
    int32_t X = 0;
    int32_t Y = 0;
};

class TOffsetList {
public:
    void AddOffset(int32_t X, int32_t Y) { m_items.push_back({X, Y}); }
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    const TOffset& Items(int32_t Index) const { return m_items.at(static_cast<size_t>(Index)); }
    void Clear() { m_items.clear(); }

private:
    std::vector<TOffset> m_items;
};

// The value streams of the print-values storage: "FixedNames", "FixeddValues",
// "VariableNames" and one "Lbl" + number per label of the page.
class TPrintValueNtt : public document::TStructuredFile {
public:
    explicit TPrintValueNtt(std::shared_ptr<storage::Storage> Storage);
    // The print-values file of a job, read only; Opened tells whether it could be opened.
    TPrintValueNtt(const QString& FileName, bool& Opened);

    // The values of the labels 1 to Count, one entry per label: a label whose stream is
    // missing or empty gets no values (never another label's), which is logged when the job
    // has per-label variables.
    void ReadLabels(std::vector<std::unique_ptr<TEtiqInfo>>& List, int32_t Count);
    // The fixed values as "name=value" pairs, and the names of the per-label variables.
    void ReadFixedValues(QStringList& FixedPairs, QStringList& VariableNames);
    void BuildFixedPairs(QStringList& FixedPairs);
    // The values of label N; a missing stream reads as an empty list.
    QStringList ReadLabel(int32_t N);
    // How many labels the file holds.
    int32_t LabelCount() const;

    QStringList FFixedNames;
    QStringList FFixedValues;
};

// The "Offsets" stream: one pair of integers per label of the page.
class TPrintOffsetNtt : public document::TStructuredFile {
public:
    explicit TPrintOffsetNtt(std::shared_ptr<storage::Storage> Storage);
    void ReadOffsets(TOffsetList& List);
};

// Opens an existing stream of File for reading; false when its storage has none of that name.
bool OpenExistingStream(document::TStructuredFile& File, const QString& Name);

class TPrintView_Ge {
public:
    explicit TPrintView_Ge(IInfoP_It* JobInfo);
    virtual ~TPrintView_Ge();
    TPrintView_Ge(const TPrintView_Ge&) = delete;
    TPrintView_Ge& operator=(const TPrintView_Ge&) = delete;

    // The calls of one job, in order: SetFormat, SetGraphicObjectList, Prepare, SetResolution;
    // then ReadOffsets and PrintPage for each page; ReleasePrintData; the destructor.
    virtual void ApplyLabelValue(const QString& Name, TGlyph_Ge* Glyph, TEtiqInfo& Label);
    virtual void ApplyLabelValues(TEtiqInfo& Label);
    virtual void AssignFixedValues();
    virtual void AssignFixedValue(const QString& Name, TGlyph_Ge* Glyph);
    virtual bool GetGlyphVariableName(QString& Name, TGlyph_Ge* Glyph);
    virtual void RegisterVaryingGlyph(const QString& Name, TGlyph_Ge* Glyph) = 0;
    virtual void CreateGlyphList();
    virtual void FreeGlyphList();
    virtual void CreateVaryingList();
    virtual void FreeVaryingList();
    virtual void PrepareOutput() {}
    // The objects of the front face (Layers[0]).
    virtual void SetGraphicObjectList(TGlyphDataGroups& Layers);
    // Storage: the job's print-values storage (an IStorage).
    virtual void Prepare(IInterface* Storage);
    // Lengths in tenths of a millimetre; the corner ellipse's width and height.
    virtual void SetFormat(int32_t Width, int32_t Height, int32_t CornerWidth, int32_t CornerHeight,
                           const QString& Background);
    virtual void ReadOffsets(IInterface* Storage);
    virtual void SetResolution(const QPoint& Resolution);
    virtual void ReleasePrintData();
    // The history part, run once for every printed label by the concrete views.
    virtual void PrintPage(IInterface* Storage, TPrinterVar& PrinterVar);

    ComPtr<IInfoP_It> FJobInfo;
    QStringList FLabelValues;
    // The objects that print, in layer order, each the outermost decorator of its object; and
    // those of them whose variable changes from label to label. A card view points them at the
    // lists of the face it prepares or prints.
    TZGlyphList* FGlyphs = nullptr;
    // The job printer's own fonts, so that texts in them stay printer texts; before the
    // factory that asks it.
    std::unique_ptr<document::IPrinterFonts> FPrinterFonts;
    std::unique_ptr<document::TTextFactory> FTextFactory;
    TZGlyphList* FVaryingGlyphs = nullptr;
    document::TViewData FViewData;
    TOffsetList FOffsets;
    QStringList FVariableNames;
    QStringList FFixedValues;
    std::vector<std::unique_ptr<TEtiqInfo>> FLabels;
    TDoublePoint FObjectScale;
    TDoublePoint FFormatScale;
    std::unique_ptr<TPrintValueNtt> FValuesFile;
    std::unique_ptr<TPrintOffsetNtt> FOffsetsFile;
    ComPtr<IChronicle_IT> FChronicle;
    bool FChronicleActive = false;
    // Set before SetGraphicObjectList to the dots the document's modules count in (LabelDotsOf):
    // its objects take the job printer's when these are other. Unset, they are drawn as they
    // stand.
    std::optional<QPoint> FLabelDots;

protected:
    std::unique_ptr<TZGlyphList> m_glyphs;
    std::unique_ptr<TZGlyphList> m_varyingGlyphs;
    // The glyph of every glyph data of one face, in order, each replaced by the decorator
    // wrapped around it at creation.
    void buildGlyphs(const std::vector<TGlyphData_Ge*>& Face, TZGlyphList& Glyphs);
    // Frees each glyph with whatever is wrapped around it, and empties the list.
    static void freeGlyphs(TZGlyphList& Glyphs);
    // The printer resolution of the page, made the program's and the view's.
    QPoint takePrinterResolution(TPrinterVar& PrinterVar);
    // The label values of the current page, one per offset.
    void readPageLabels();
    void logError(const QString& Method, const QString& Info) const;
    // Glyph takes the print value Value; a value its barcode refused is noted for the job.
    void mergeValue(TGlyph_Ge* Glyph, const QString& Value);

    // The values the job's barcodes refused, told when the job ends and then forgotten.
    TRefusedValues m_refused;
};

// The storage a print-values storage object holds; null for anything else.
std::shared_ptr<storage::Storage> StorageOf(IInterface* Storage);

// The objects that print one face (the preview's too): the glyph of every glyph data, in order,
// each replaced by the decorator wrapped around it at creation; Glyphs is freed first. Texts
// and pictures look for the relative files of "@" values in DocumentFolder, the folder of the
// job's document. LabelDots are the dots the glyph data count in (LabelDotsOf), PrinterDots
// those of the printer the objects are drawn for. When both are known and other
// (TakesPrinterDots), the objects are built in the label's dots, then take the printer's as the
// designer's change of printer gives them, which rescales the modules of the glyph data;
// otherwise they are built in the program's printer dots as they stand. The program's printer
// dots are left as they were.
void BuildFaceGlyphs(const std::vector<TGlyphData_Ge*>& Face, document::TTextFactory* TextFactory,
                     TZGlyphList& Glyphs, const QString& DocumentFolder,
                     const std::optional<QPoint>& LabelDots = std::nullopt,
                     const QPoint& PrinterDots = {});
// Whether the objects of a label counting in LabelDots are rescaled to be drawn for a printer
// of PrinterDots: the label's dots are known and other.
bool TakesPrinterDots(const std::optional<QPoint>& LabelDots, const QPoint& PrinterDots);
// The dots the modules of Document count in: the screen's (null) for a label saved without any
// printer, else those of its printer as Printers, the job's printer holder, finds them: its
// current printer's, or another one's it lists.
std::optional<QPoint> LabelDotsOf(const TDocument& Document, TPrinterVar* Printers);
// The dots per inch of the printer Printer holds; null without one.
QPoint PrinterDotsOf(const TPrinterVar& Printer);
// The folder of a job's document; empty without a document.
QString JobDocumentFolder(IInfoP_It* JobInfo);
// Frees each glyph with whatever is wrapped around it, and empties the list.
void FreeFaceGlyphs(TZGlyphList& Glyphs);

} // namespace vantu::designer
