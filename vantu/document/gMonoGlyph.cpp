#include "vantu/document/gMonoGlyph.h"

namespace vantu::document {

TMonoGlyph::TMonoGlyph(TGlyph_Ge* Glyph) : Inner(Glyph) {
    Matrix = IdentityMatrix;
    Data = Glyph->GetData();
    Glyph->SetDecorator(this);
    // Not attached to the data, and the printed flag stays off; visibility is the inner one's.
    Visible = false;
}

TMonoGlyph::~TMonoGlyph() {
    if (Decorator) {
        Decorator->SetInner(Inner);
        Inner->SetDecorator(Decorator);
    } else {
        Inner->SetDecorator(nullptr);
    }
}

void TMonoGlyph::Draw(QPainter& Canvas, TViewData& View) {
    Resolution = View.Resolution;
    Inner->Draw(Canvas, View);
}

TGlyphData_Ge* TMonoGlyph::GetData() const {
    if (Inner == this)
        return Data;
    return Inner->GetData();
}

void TMonoGlyph::SyncPosition() {
    XOrigin = GetRealGlyph()->GetXOrigin();
    YOrigin = GetRealGlyph()->GetYOrigin();
}

void TMonoGlyph::BeginCreate() {
    TGeometricGlyph::BeginCreate();
    Inner->BeginCreate();
}

void TMonoGlyph::UpdateFromData(TGlyphData_Ge& AData) {
    TGeometricGlyph::UpdateFromData(AData);
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

void TLocking::CommitMove() {
    if (TGlyphData_Ge* D = GetData())
        D->Notify();
}

void TLocking::CommitRotate() {
    if (TGlyphData_Ge* D = GetData())
        D->Notify();
}

} // namespace vantu::document
