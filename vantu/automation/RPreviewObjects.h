#pragma once

#include "vantu/designer/gRefusedValues.h"
#include "vantu/document/gList_Mg.h"

#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vantu::document {
class TGlyph_Ge;
class TTextFactory;
class TViewData;
} // namespace vantu::document
namespace vantu::objects {
class TZGlyphList;
}

namespace vantu {

class IPreviewPrn_It;

// The objects of a job's document as the preview draws them: the drawable objects of each card
// side, built once per job, every label drawing them with the values of its own record. The
// variables the job fixes take their values once; the others take the values of each record.
class TPreviewObjects {
public:
    TPreviewObjects();
    ~TPreviewObjects();
    TPreviewObjects(const TPreviewObjects&) = delete;
    TPreviewObjects& operator=(const TPreviewObjects&) = delete;

    // Sides: the glyph data of each side, which the document keeps; DocumentFolder: where the
    // relative files of "@" values are looked for; LabelDots, the dots the document's modules
    // count in when known, and PrinterDots, those of the printer the preview stands for, which
    // its objects take (designer::BuildFaceGlyphs).
    void Build(const document::TGlyphDataGroups& Sides, const QString& DocumentFolder,
               const std::optional<QPoint>& LabelDots = std::nullopt,
               const QPoint& PrinterDots = {});
    // The fixed variables with their values, and the names of the per-record variables in the
    // order of a record's values.
    void SetValues(const QStringList& FixedNames, const QStringList& FixedValues,
                   const QStringList& VariableNames);
    // The values of one record.
    void LoadRecord(const QStringList& Values);
    // Draws the objects of Side with View: a magnetic stripe paints its band, and writes its
    // tracks only when Encode is set.
    void Draw(IPreviewPrn_It& Printer, document::TViewData& View, int32_t Side, bool Encode);

    int32_t SideCount() const { return int32_t(m_sides.size()); }
    // Says, once per job, which barcodes drew their design data in place of a refused value
    // (nothing when Unattended).
    void TellRefused(bool Unattended) { m_refused.Tell(Unattended); }

private:
    void clear();
    // Glyph takes the value Value; a value its barcode refused is noted for the job.
    void mergeValue(document::TGlyph_Ge& Glyph, const QString& Value);

    std::unique_ptr<document::TTextFactory> m_textFactory;
    // The outermost decorator of each object, per side.
    std::vector<std::unique_ptr<objects::TZGlyphList>> m_sides;
    std::vector<document::TGlyph_Ge*> m_varying;
    QStringList m_variableNames;
    designer::TRefusedValues m_refused;
};

} // namespace vantu
