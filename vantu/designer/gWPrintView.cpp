/*
 * Prints label and card pages by drawing. Values that stay the same for the whole job are merged
 * into the glyphs once, in preparation; PrintPage then merges each label's own values and draws
 * format and glyphs at that label's offset. In the two-sided view the glyph lists must be built
 * before Prepare, which walks them face by face, and the shared FGlyphs and FVaryingGlyphs
 * pointers select the face at work. The stripe template wraps either card view, settles which face
 * carries the stripe before glyphs are built, and fills the stripe track by track.
 */
#include "vantu/designer/gWPrintView.h"

#include "common/zErrorMg.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/objects/gStripe.h"

#include <algorithm>

namespace vantu::designer {

using namespace document;

namespace {

const QChar TrackEnd(objects::TrackSeparator);

// The text of Names before its first "|", taken out of Names with its "|".
QString takeTrack(QString& Names) {
    const qsizetype Bar = Names.indexOf(u'|');
    if (Bar < 0) {
        // Without a bar the whole rest is the last track and Names ends up empty: three calls on
        // "A|B" give "A", "B" and an empty text.
        const QString Part = Names;
        Names.clear();
        return Part;
    }
    const QString Part = Names.left(Bar);
    Names.remove(0, Bar + 1);
    return Part;
}

// Bit 7 of the kind is masked off before the comparison, so a kind with that bit set still counts;
// null is no stripe.
bool isStripeData(const TGlyphData_Ge* D) {
    return D && (D->GetKind() & 0x7F) == gkStripe;
}

} // namespace

// ---- TWPrintView ----

TWPrintView::TWPrintView(IInfoP_It* JobInfo) : TPrintView_Ge(JobInfo) {}

TWPrintView::~TWPrintView() = default;

void TWPrintView::RegisterVaryingGlyph(const QString& Name, TGlyph_Ge* Glyph) {
    // A bound object whose variable is neither fixed nor per label keeps its design content.
    if (FVariableNames.contains(Name, Qt::CaseInsensitive) && FVaryingGlyphs)
        FVaryingGlyphs->Add(Glyph);
}

void TWPrintView::SetFormat(int32_t Width, int32_t Height, int32_t CornerWidth,
                            int32_t CornerHeight, const QString& Background) {
    FFormat = std::make_unique<TFormat>(0, Width, Height, CornerWidth, CornerHeight, 0, Background);
    TPrintView_Ge::SetFormat(Width, Height, CornerWidth, CornerHeight, Background);
}

void TWPrintView::PrintPage(IInterface* Storage, TPrinterVar& PrinterVar) {
    takePrinterResolution(PrinterVar);
    readPageLabels();
    ComPtr<IPrinter_It> Printer;
    if (!Supports<IPrinter_It>(PrinterVar.PrinterIntf, Printer))
        logError(QStringLiteral("PrintPage"), QStringLiteral("The printer draws nothing"));
    for (int32_t i = 0; i < FOffsets.Count(); ++i) {
        if (i < static_cast<int32_t>(FLabels.size()))
            ApplyLabelValues(*FLabels[static_cast<size_t>(i)]);
        TPrintView_Ge::PrintPage(Storage, PrinterVar);
        const TDoublePoint Offset{double(FOffsets.Items(i).X), double(FOffsets.Items(i).Y)};
        FViewData.SetTransform(Offset, FFormatScale, 0);
        if (FFormat)
            FFormat->DrawToDevice(PrinterVar, FViewData);
        // Format and objects share the offset but not the scale, so the transform is set again;
        // the objects come second and lie over the format.
        FViewData.SetTransform(Offset, FObjectScale, 0);
        if (Printer && FGlyphs)
            for (TGlyph_Ge* G : *FGlyphs)
                G->Print(*Printer, FViewData);
    }
    if (FValuesFile)
        FValuesFile->CloseStreams();
    FLabels.clear();
}

// ---- TWOneSidePrintView ----

TWOneSidePrintView::TWOneSidePrintView(IInfoP_It* JobInfo) : TWPrintView(JobInfo) {
    // Without a job the mode is 0, which SetGraphicObjectList treats as the front, like every mode
    // but 2.
    FSides = FJobInfo ? FJobInfo->GetSideMode() : 0;
}

// Fills Glyphs from one face. A missing face also empties the list, so objects built earlier
// cannot print in its place. Index counts from 0, the logged number from 1.
void TWOneSidePrintView::buildFace(TGlyphDataGroups& Faces, size_t Index, TZGlyphList& Glyphs) {
    if (Index >= Faces.size()) {
        freeGlyphs(Glyphs);
        logError(QStringLiteral("SetGraphicObjectList"),
                 QStringLiteral("The document has no face %1 to print; it prints nothing")
                     .arg(Index + 1));
        return;
    }
    buildGlyphs(Faces[Index], Glyphs);
}

void TWOneSidePrintView::SetGraphicObjectList(TGlyphDataGroups& Faces) {
    buildFace(Faces, FSides == 2 ? 1 : 0, *FGlyphs);
}

// ---- TWTwoSidesPrintView ----

TWTwoSidesPrintView::TWTwoSidesPrintView(IInfoP_It* JobInfo) : TWOneSidePrintView(JobInfo) {
    // The base's single list is given back through the base's own code, because this class's
    // FreeGlyphList frees the face lists only and would merely drop the pointer.
    TPrintView_Ge::FreeGlyphList();
    TWTwoSidesPrintView::CreateGlyphList();
}

TWTwoSidesPrintView::~TWTwoSidesPrintView() {
    // The objects are freed and both pointers nulled before the base destructors run, since the
    // pointers only borrow lists this class owns.
    TWTwoSidesPrintView::FreeGlyphList();
}

void TWTwoSidesPrintView::showFace(size_t Face) {
    FGlyphs = FFaceGlyphs[Face].get();
    FVaryingGlyphs = Face < FFaceVaryingGlyphs.size() ? FFaceVaryingGlyphs[Face].get() : nullptr;
}

void TWTwoSidesPrintView::hideFace() {
    FGlyphs = nullptr;
    FVaryingGlyphs = nullptr;
}

void TWTwoSidesPrintView::CreateGlyphList() {
    FFaceGlyphs.clear();
    FFaceVaryingGlyphs.clear();
    hideFace();
}

void TWTwoSidesPrintView::FreeGlyphList() {
    for (auto& Face : FFaceGlyphs)
        freeGlyphs(*Face);
    FFaceGlyphs.clear();
    hideFace();
}

void TWTwoSidesPrintView::CreateVaryingList() {
    FFaceVaryingGlyphs.clear();
    for (size_t i = 0; i < FFaceGlyphs.size(); ++i)
        FFaceVaryingGlyphs.push_back(std::make_unique<TZGlyphList>());
}

void TWTwoSidesPrintView::FreeVaryingList() {
    FFaceVaryingGlyphs.clear();
    FVaryingGlyphs = nullptr;
}

void TWTwoSidesPrintView::SetGraphicObjectList(TGlyphDataGroups& Faces) {
    TWTwoSidesPrintView::FreeGlyphList();
    for (size_t i = 0; i < Faces.size(); ++i) {
        FFaceGlyphs.push_back(std::make_unique<TZGlyphList>());
        buildFace(Faces, i, *FFaceGlyphs.back());
    }
}

void TWTwoSidesPrintView::Prepare(IInterface* Storage) {
    FFixedValues.clear();
    FVariableNames.clear();
    CreateVaryingList();
    const std::shared_ptr<storage::Storage> S = StorageOf(Storage);
    FOffsetsFile = std::make_unique<TPrintOffsetNtt>(S);
    FValuesFile = std::make_unique<TPrintValueNtt>(S);
    FValuesFile->ReadFixedValues(FFixedValues, FVariableNames);
    // Each face is shown in turn so that AssignFixedValues, which works through FGlyphs and
    // FVaryingGlyphs, registers varying objects in that face's own list.
    for (size_t i = 0; i < FFaceGlyphs.size(); ++i) {
        showFace(i);
        AssignFixedValues();
    }
}

void TWTwoSidesPrintView::PrintPage(IInterface* Storage, TPrinterVar& PrinterVar) {
    // Side 1 is the second face; any other side, or no job, prints the first. A missing face
    // leaves null lists, and the base then draws the format without objects.
    const size_t Face = FJobInfo && FJobInfo->GetCurrentSide() == 1 ? 1 : 0;
    if (Face >= FFaceGlyphs.size()) {
        logError(QStringLiteral("PrintPage"),
                 QStringLiteral("The document has no face %1 to print; it prints nothing")
                     .arg(Face + 1));
        hideFace();
    } else {
        showFace(Face);
    }
    TWPrintView::PrintPage(Storage, PrinterVar);
}

// ---- TWStripeWrapper ----

TWStripeWrapper::TWStripeWrapper(TPrintView_Ge* View, IInfoP_It* JobInfo) : FView(View) {
    FJobInfo = JobInfo;
}

void TWStripeWrapper::AdjustStripeFaces(TGlyphDataGroups& Faces) {
    if (!FJobInfo)
        return;
    const uint8_t Sides = FJobInfo->GetSideMode();
    if (Sides != 1 && Sides != 2)
        return;
    // P is the printed face and O the other: mode 2 gives P = 1 and O = 0, mode 1 the reverse.
    const size_t P = Sides == 2 ? 1 : 0, O = Sides == 2 ? 0 : 1;
    if (P >= Faces.size())
        return;
    auto& Printed = Faces[P];
    if (FJobInfo->GetEncodeTracks()) {
        if (std::any_of(Printed.begin(), Printed.end(), isStripeData) || O >= Faces.size())
            return;
        const auto& Other = Faces[O];
        const auto S = std::find_if(Other.begin(), Other.end(), isStripeData);
        // The same object in both lists; the document still owns it alone.
        if (S != Other.end())
            Printed.push_back(*S);
    } else {
        const auto S = std::find_if(Printed.begin(), Printed.end(), isStripeData);
        if (S != Printed.end())
            Printed.erase(S);
    }
}

// ---- The stripe views ----

template <class Base> bool TWStripeView<Base>::isStripe(TGlyph_Ge* Glyph, QString& Names) {
    Names = Glyph->GetVariableName();
    return Glyph->GetKind() == gkStripe;
}

template <class Base> void TWStripeView<Base>::SetGraphicObjectList(TGlyphDataGroups& Faces) {
    FStripeWrapper->AdjustStripeFaces(Faces);
    Base::SetGraphicObjectList(Faces);
}

template <class Base>
bool TWStripeView<Base>::GetGlyphVariableName(QString& Name, TGlyph_Ge* Glyph) {
    return isStripe(Glyph, Name);
}

template <class Base> void TWStripeView<Base>::AssignFixedValues() {
    if (!this->FGlyphs)
        return;
    for (TGlyph_Ge* G : *this->FGlyphs) {
        QString Name;
        if (!GetGlyphVariableName(Name, G)) {
            // The qualified call keeps an ordinary name whole; the override would cut it at bars
            // and end the value with three track separators.
            Base::AssignFixedValue(Name, G);
            continue;
        }
        if (!Name.isEmpty())
            AssignFixedValue(Name, G);
    }
}

// Builds the stripe's text from three tracks in order. With Names "A|B|C|", fixed values "A=12"
// and "C=7" and B varying, Value becomes 12, separator, separator, 7, separator, and the glyph is
// handed to RegisterVaryingGlyph under B.
template <class Base>
void TWStripeView<Base>::AssignFixedValue(const QString& Names, TGlyph_Ge* Glyph) {
    QString Rest = Names, Value;
    bool Registered = false;
    for (int Track = 0; Track < 3; ++Track) {
        const QString Part = takeTrack(Rest);
        if (!Part.isEmpty()) {
            const QString Prefix = Part + u'=';
            const auto Fixed = std::find_if(
                this->FFixedValues.begin(), this->FFixedValues.end(),
                [&](const QString& P) { return P.startsWith(Prefix, Qt::CaseInsensitive); });
            if (Fixed != this->FFixedValues.end()) {
                Value += Fixed->mid(Prefix.size());
            } else if (!Registered) {
                this->RegisterVaryingGlyph(Part, Glyph);
                // One registration is enough, as ApplyLabelValue rebuilds all three tracks; a
                // second could process the glyph twice per label.
                Registered = true;
            }
        }
        // Added for an empty track too, so later tracks keep their places.
        Value += TrackEnd;
    }
    this->mergeValue(Glyph, Value);
}

template <class Base> void TWStripeView<Base>::ApplyLabelValues(TEtiqInfo& Label) {
    this->FLabelValues.clear();
    if (!this->FVaryingGlyphs)
        return;
    for (TGlyph_Ge* G : *this->FVaryingGlyphs) {
        QString Name;
        if (GetGlyphVariableName(Name, G))
            ApplyLabelValue(Name, G, Label);
        else
            Base::ApplyLabelValue(Name, G, Label);
    }
}

// Rebuilds the whole stripe for one label. The label is asked for fixed fields as well, since the
// merge takes the complete three-track text, and FLabelValues gains a "name=value" line per named
// track.
template <class Base>
void TWStripeView<Base>::ApplyLabelValue(const QString& Names, TGlyph_Ge* Glyph, TEtiqInfo& Label) {
    QString Rest = Names, Value;
    for (int Track = 0; Track < 3; ++Track) {
        const QString Part = takeTrack(Rest);
        if (!Part.isEmpty()) {
            const QString V = Label.GetValue(Part);
            this->FLabelValues << Part + u'=' + V;
            Value += V;
        }
        Value += TrackEnd;
    }
    this->mergeValue(Glyph, Value);
}

template class TWStripeView<TWOneSidePrintView>;
template class TWStripeView<TWTwoSidesPrintView>;

} // namespace vantu::designer
