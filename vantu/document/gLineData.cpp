#include "vantu/document/gLineData.h"

#include "vantu/document/gGeometry.h"

namespace vantu::document {

const filer::TClassInfo& TLineData::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TLineData, TGlyphData_Ge>(
        "TLineData", withBaseProperties(
                         {
                             Float("XEnd", &TLineData::XEnd),
                             Float("YEnd", &TLineData::YEnd),
                         },
                         TBaseLayout::Line));
    return info;
}

TLineData::TLineData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkLine;
}

std::unique_ptr<TLineData> TLineData::CreateAt(double X, double Y) {
    auto line = std::make_unique<TLineData>();
    line->InitAt(X, Y);
    line->XEnd = X;
    line->YEnd = Y;
    line->Width = 0;
    line->Height = 0;
    return line;
}

std::unique_ptr<TLineData> TLineData::CreateCopy(const TLineData& Source) {
    auto line = std::make_unique<TLineData>();
    // Both ends as they are: rounding only the start would turn and stretch the copy.
    line->InitAt(Source.XOrigin, Source.YOrigin);
    line->XEnd = Source.XEnd;
    line->YEnd = Source.YEnd;
    line->Height = Source.Height;
    line->Width = Source.Width;
    line->Angle = Source.Angle;
    line->VisualXOrigin = Source.VisualXOrigin;
    line->VisualYOrigin = Source.VisualYOrigin;
    line->Disabled = Source.Disabled;
    line->PenColor = Source.PenColor;
    line->PenMode = Source.PenMode;
    line->PenStyle = Source.PenStyle;
    line->PenWidth = Source.PenWidth;
    line->SetBrushColor(Source.BrushColor);
    line->BrushStyle = Source.BrushStyle;
    return line;
}

std::unique_ptr<TGlyphData_Ge> TLineData::Clone() const {
    return CreateCopy(*this);
}

TDoublePoint TLineData::Direction() const {
    return {XOrigin >= XEnd ? -1.0 : 1.0, YOrigin >= YEnd ? -1.0 : 1.0};
}

void TLineData::SetAngle(int32_t Value) {
    Angle = Value;
    const TDoublePoint s = Direction();
    SetVisualOriginAbout({XOrigin + s.X * Width / 2, YOrigin + s.Y * Height / 2}, Angle);
}

void TLineData::ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX, double NewY,
                                    double OldX, double OldY, double AWidth, double AHeight) const {
    const TDoublePoint s = Direction();
    const TDoublePoint moved{XOrigin + NewX - OldX, YOrigin + NewY - OldY};
    const TDoublePoint centre{moved.X + s.X * AWidth / 2, moved.Y + s.Y * AHeight / 2};
    Point = TransformPoint(moved, RotationAboutPoint(centre, AAngle));
}

} // namespace vantu::document
