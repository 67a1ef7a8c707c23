/*
 * Builds the drawable objects of a job's card sides once and refills them for one label after
 * another. Build makes a glyph list for each side; SetValues merges the values that are fixed for
 * the job and collects in m_varying the glyphs that change; LoadRecord refills those, and Draw
 * prints one side with the values merged last. The calls need this order, because LoadRecord looks
 * its values up by the names SetValues stored, and m_varying points into the lists of the last
 * Build.
 */
#include "vantu/automation/RPreviewObjects.h"

#include "printengine/IPreviewPrn_It.h"
#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gStripe.h"
#include "vantu/objects/gZGlyphList.h"

namespace vantu {

using document::TGlyph_Ge;

namespace {

// Looks through any decorators to the real glyph, and compares only the low seven bits of its
// kind.
bool isStripe(TGlyph_Ge* Glyph) {
    return (Glyph->GetRealGlyph()->GetKind() & 0x7F) == document::gkStripe;
}

// A stripe names the fields of its three tracks as "t1|t2|t3|"; each track's value ends with
// the separator, an empty one leaving the track as it is.
QStringList trackFields(const QString& Names) {
    // "A|B|C|" splits into four parts, the last one empty, and a plain "A" into one; resizing
    // gives exactly three fields in both cases.
    QStringList fields = Names.split(u'|');
    fields.resize(3);
    return fields;
}

// The values "A", "" and "C" become A, separator, separator, C, separator, so an empty track still
// holds its place.
QString trackValue(const QStringList& Values) {
    QString value;
    for (const QString& v : Values)
        value += v + QChar(objects::TrackSeparator);
    return value;
}

} // namespace

TPreviewObjects::TPreviewObjects() : m_textFactory(std::make_unique<document::TTextFactory>()) {}

TPreviewObjects::~TPreviewObjects() {
    clear();
}

// m_varying borrows its pointers from the side lists, so it must be emptied whenever their glyphs
// are freed.
void TPreviewObjects::clear() {
    for (auto& side : m_sides)
        designer::FreeFaceGlyphs(*side);
    m_sides.clear();
    m_varying.clear();
}

void TPreviewObjects::Build(const document::TGlyphDataGroups& Sides, const QString& DocumentFolder,
                            const std::optional<QPoint>& LabelDots, const QPoint& PrinterDots) {
    clear();
    for (const auto& side : Sides) {
        m_sides.push_back(std::make_unique<objects::TZGlyphList>());
        designer::BuildFaceGlyphs(side, m_textFactory.get(), *m_sides.back(), DocumentFolder,
                                  LabelDots, PrinterDots);
    }
}

void TPreviewObjects::mergeValue(document::TGlyph_Ge& Glyph, const QString& Value) {
    Glyph.MergeVariableValue(Value);
    m_refused.Collect(Glyph);
}

void TPreviewObjects::SetValues(const QStringList& FixedNames, const QStringList& FixedValues,
                                const QStringList& VariableNames) {
    m_varying.clear();
    m_variableNames = VariableNames;
    const designer::TEtiqInfo fixed(FixedNames, FixedValues);
    const auto isFixed = [&](const QString& Name) {
        return FixedNames.contains(Name, Qt::CaseInsensitive);
    };
    // A name listed both as fixed and as variable counts as fixed; the comparison ignores case.
    const auto varies = [&](const QString& Name) {
        return !Name.isEmpty() && !isFixed(Name) &&
               VariableNames.contains(Name, Qt::CaseInsensitive);
    };
    for (const auto& side : m_sides)
        for (TGlyph_Ge* glyph : *side) {
            const QString name = glyph->GetVariableName();
            if (name.isEmpty())
                continue;
            if (isStripe(glyph)) {
                // A stripe can mix both sorts of field. Its fixed tracks are merged now with empty
                // values for the others, and one varying field is enough to have the whole stripe
                // refilled for each record.
                QStringList values;
                bool varying = false;
                for (const QString& field : trackFields(name)) {
                    values << (isFixed(field) ? fixed.GetValue(field) : QString());
                    varying = varying || varies(field);
                }
                mergeValue(*glyph, trackValue(values));
                if (varying)
                    m_varying.push_back(glyph);
            } else if (isFixed(name)) {
                mergeValue(*glyph, fixed.GetValue(name));
            } else if (varies(name)) {
                m_varying.push_back(glyph);
            }
        }
}

void TPreviewObjects::LoadRecord(const QStringList& Values) {
    const designer::TEtiqInfo record(m_variableNames, Values);
    for (TGlyph_Ge* glyph : m_varying) {
        const QString name = glyph->GetVariableName();
        if (!isStripe(glyph)) {
            mergeValue(*glyph, record.GetValue(name));
            continue;
        }
        QStringList values;
        for (const QString& field : trackFields(name))
            values << (field.isEmpty() ? QString() : record.GetValue(field));
        mergeValue(*glyph, trackValue(values));
    }
}

void TPreviewObjects::Draw(IPreviewPrn_It& Printer, document::TViewData& View, int32_t Side,
                           bool Encode) {
    // A side the document does not have, such as side 1 of a one-sided document, draws nothing.
    if (Side < 0 || Side >= SideCount())
        return;
    for (TGlyph_Ge* glyph : *m_sides[size_t(Side)]) {
        if (isStripe(glyph)) {
            Printer.DrawMagneticStripe();
            if (!Encode)
                continue;
        }
        glyph->Print(Printer, View);
    }
}

} // namespace vantu
