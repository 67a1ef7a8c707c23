#include "DesignerFixtures.h"

#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gRectoVersoChildwin.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gRGrip.h"

#include <QMdiSubWindow>
#include <QPainter>

namespace vantu::designer::testing {

using namespace document;

void TWindowTest::SetUp() {
    EnsureApp();
    RegisterDocumentClasses();
    SetTextFactory(&Factory);
    Area = std::make_unique<QMdiArea>();
    Area->resize(800, 600);
    Area->show();
    Child = OpenWindow();
}

void TWindowTest::TearDown() {
    // Deleting the area deletes its windows with it, so Child must not be used after this.
    Area.reset();
    SetTextFactory(nullptr);
}

TMDIChild* TWindowTest::OpenWindow() {
    auto* Window = new TMDIChild(0);
    Area->addSubWindow(Window)->show();
    Window->View->SetFormat(1000, 500, QString(), 0, 1, 0, 0);
    return Window;
}

int32_t TWindowTest::undoEntries() const {
    // The current position counts from 0, so position 2 means three entries and -1 means none.
    return Child->Document->GetLayer(0)->CommandManager().Current() + 1;
}

void TTestBarcodeGlyph::Draw(QPainter& Canvas, TViewData& View) {
    LastView = View;
    Drawn = true;
    std::vector<TDoublePoint> Points;
    BuildShape();
    View.TransformPoints(ShapePoints, Points);
    QPolygonF Polygon;
    for (const TDoublePoint& P : Points)
        Polygon << QPointF(P.X, P.Y);
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(QColor(0x40, 0x40, 0x40));
    Canvas.drawPolygon(Polygon);
}

TGlyph_Ge* TTestBarcodeGlyph::CreateGrip() {
    return new objects::TRGrip(objects::OutermostGlyph(this));
}

bool TTestBarcodeGlyph::IsInEditArea(int32_t X, int32_t Y) {
    if (!Drawn)
        return false;
    // The zone is the last fifth of the height: with YOrigin 50 and Height 100 it runs from 130 to
    // 150. Both corners go through the view first and are ordered afterwards, because a rotated
    // view can swap them.
    TDoublePoint A = LastView.TransformXY(XOrigin, YOrigin + Height * 0.8);
    TDoublePoint B = LastView.TransformXY(XOrigin + Width, YOrigin + Height);
    OrderDoubleCorners(A, B);
    return X >= A.X && X <= B.X && Y >= A.Y && Y <= B.Y;
}

TRectoVersoMDIChild* OpenCardWindow(QMdiArea& Area) {
    auto* Card = dynamic_cast<TRectoVersoMDIChild*>(TGdiFactory().CreateDesignChild(dkRectoVerso));
    if (!Card)
        return nullptr;
    QMdiSubWindow* Sub = Area.addSubWindow(Card);
    Sub->resize(720, 520);
    Sub->show();
    // Sizes are in tenths of a millimetre, so 856 x 540 is the 85.6 mm x 54 mm card.
    Card->View->SetFormat(856, 540, QString(), 0, 1, 0, 0);
    Card->ReloadView();
    return Card;
}

void RegisterTestBarcodes(TScreenListMg& List) {
    auto Make = [](TGlyphData_Ge& Data,
                   const objects::TGlyphResources&) -> std::unique_ptr<TGeometricGlyph> {
        return std::make_unique<TTestBarcodeGlyph>(&Data);
    };
    List.GlyphKinds().Register(gkBarcode, Make);
    List.GlyphKinds().Register(gkBarcode2D, Make);
}

} // namespace vantu::designer::testing
