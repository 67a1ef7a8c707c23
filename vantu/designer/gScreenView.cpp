/*
 * Prepares a designer view, draws it in two stages and passes object commands to ListManager while
 * the rulers follow the selection. RedrawAll renders the format, objects and rulers into Buffer;
 * Paint copies that image to the window and lays the moving parts over it. Commands that only move
 * an outline, caret or band change a flag or position and request a repaint, while a change to the
 * buffer's content needs RedrawAll to show. Until SetFormat has laid the view out and set
 * DrawingEnabled, Paint only fills the window with the workspace colour. TViewEvents delivers the
 * control's paints and resizes and the caret ticks.
 */
#include "vantu/designer/gScreenView.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "common/zSysColors.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gRotateViewButton.h"
#include "vantu/designer/gRules.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/designer/gZoomMg.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGrip.h"
#include "vantu/objects/gText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

namespace vantu::designer {

using document::designerValues;
using document::RoundEven;
using document::TDoubleRect;

namespace {

// The caret blinks at the designer's pace while a view exists; the program's former pace
// comes back with the last view.
int ViewsAlive = 0;
int FormerFlashTime = 0;
// A phase of 500 ms on and 500 ms off.
constexpr int DesignerFlashTime = 1000;

// Only the step from 0 to 1 saves the flash time. If a second view saved it too, it would record
// the designer's 1000 as the former pace, and that pace would never come back.
void holdCaretBlink() {
    if (ViewsAlive++ == 0) {
        FormerFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(DesignerFlashTime);
    }
}

// Each call must pair with one holdCaretBlink: the saved pace returns when the count falls back to
// 0.
void releaseCaretBlink() {
    if (--ViewsAlive == 0)
        QGuiApplication::styleHints()->setCursorFlashTime(FormerFlashTime);
}

} // namespace

// The window's paint and resize events for the view, and the caret's blinking.
class TViewEvents : public QObject {
public:
    explicit TViewEvents(TScreenView& View) : m_view(View) {
        if (QWidget* Control = View.Host->DrawingControl())
            Control->installEventFilter(this);
        // The flash time covers a whole on and off cycle, so the timer runs at half of it: 1000 /
        // 2 gives a tick every 500 ms. The floor of 50 ms keeps a zero flash time from making the
        // timer fire without pause.
        m_blink.setInterval(std::max(QGuiApplication::styleHints()->cursorFlashTime() / 2, 50));
        QObject::connect(&m_blink, &QTimer::timeout, this, [this] { m_view.caretBlink(); });
        m_blink.start();
    }

protected:
    // A paint is fully handled here: returning true keeps the control's own paint handler from
    // running after it and covering the view. Other events return false and go on to the control.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        QWidget* Control = m_view.Host->DrawingControl();
        if (Watched != Control)
            return false;
        if (Event->type() == QEvent::Paint) {
            QPainter Canvas(Control);
            m_view.Paint(Canvas, static_cast<QPaintEvent*>(Event)->rect());
            return true;
        }
        // A resize to the size already laid out is ignored, which avoids a second layout and
        // redraw for the same size.
        if (Event->type() == QEvent::Resize && m_view.DrawingEnabled &&
            Control->size() != m_view.LastClientSize) {
            m_view.Resize();
            m_view.RedrawAll();
        }
        return false;
    }

private:
    TScreenView& m_view;
    QTimer m_blink;
};

TScreenView::TScreenView(TDocument* ADocument, TScreenViewHost* AHost)
    : TScreenView(ADocument, AHost, dkLabel) {}

TScreenView::TScreenView(TDocument* ADocument, TScreenViewHost* AHost, uint8_t ListKind)
    : Host(AHost), Document(ADocument), Kind(ListKind) {
    // This comes before m_events is made, because the blink timer takes its interval from the
    // flash time set here.
    holdCaretBlink();
    HScrollBar = Host->HorzScrollBar();
    VScrollBar = Host->VertScrollBar();
    UnitFactor = 96.0;
    ViewData.Resolution = programState().PrinterResolution;
    ListManager = TGdiFactory().CreateScreenListManager(Kind);
    Tool = vtSelect;
    EditedBarcode = -1;
    m_events = std::make_unique<TViewEvents>(*this);
    ModeManager = std::make_unique<TVisualModeMg>(*this);
    ZoomSteps = std::make_unique<TZoomManager>(*this);
}

TScreenView::~TScreenView() {
    // The event filter and the blink timer go first, so that no paint or tick can reach the view
    // while the rest of it is being taken down.
    m_events.reset();
    // The editors are held by QPointer, which turns null if something else has already deleted the
    // widget; deleting null then does nothing.
    delete BarcodeEdit.data();
    delete BarcodeMemo.data();
    ScreenCursor.Restore();
    releaseCaretBlink();
}

// RadiusY comes before RadiusX in the parameters, but the format takes X first. For a first format
// DrawingEnabled is still false during Reset, so any RedrawAll made by the layout returns at once.
void TScreenView::SetFormat(double Width, double Height, const QString& BackgroundFile,
                            int32_t Mode, int32_t AKind, double RadiusY, double RadiusX) {
    // The rulers hold the former format until Reset gives them the new one.
    const std::unique_ptr<document::TFormat> Former = std::move(Format);
    Format = std::make_unique<document::TFormat>(AKind, TenthMMToPixel(Width),
                                                 TenthMMToPixel(Height), TenthMMToPixel(RadiusX),
                                                 TenthMMToPixel(RadiusY), Mode, BackgroundFile);
    Reset();
    DrawingEnabled = true;
    Format->ReadPrinterMargins();
}

void TScreenView::Reset() {
    computeBounds();
    ZoomMode = zmFullPage;
    // These corners make a null rectangle: the width is -2 - (-1) + 1 = 0. United with the first
    // real band it adds nothing, so SetRubberBand then repaints the new band alone.
    RubberBand = QRect(QPoint(-1, -1), QPoint(-2, -2));
    UnitFactor = 2.54;
    ScrollBarSize = BarSize;
    // A new format drawing replaced the one the rulers measured: they take it before the
    // layout has them draw.
    if (Rulers)
        Rulers->Reset();
    Layout(false, false);
    // The rulers are made once, after the first layout, and kept for later formats. The Reset that
    // follows lets them take up the layout just computed.
    if (!Rulers)
        Rulers = std::make_unique<TRules>(*this);
    Rulers->Reset();
    RefreshStatus();
}

void TScreenView::ApplyPrinterResolution() {
    ViewData.Resolution = programState().PrinterResolution;
    if (Format)
        Format->ReadPrinterMargins();
}

void TScreenView::SelectFace(int32_t Index) {
    ListManager->SelectFace(Index);
    RedrawAll();
}

// ---- painting ----

void TScreenView::repaint(const QRect& Area) {
    // A null Area stands for the whole control. The update calls only schedule a paint, so several
    // requests within one action can end in a single Paint.
    if (QWidget* Control = Host->DrawingControl()) {
        if (Area.isNull())
            Control->update();
        else
            Control->update(Area);
    }
}

void TScreenView::showRotateButton(bool Visible) {
    if (TRotateViewButton* Button = Host->RotateButton())
        Button->setVisible(Visible);
}

void TScreenView::RedrawAll() {
    if (!DrawingEnabled)
        return;
    QImage& Image = Buffer.Image();
    if (!Image.isNull())
        Image.fill(ColorToQColor(0x8000000C)); // the application's workspace
    drawToBuffer();
    repaint();
    // The button is brought up to date only after a change of angle, and the flag is then cleared
    // so that ordinary redraws leave it alone.
    if (RotateButtonStale) {
        if (TRotateViewButton* Button = Host->RotateButton()) {
            Button->SetAngle(ViewAngle);
            Button->update();
        }
        RotateButtonStale = false;
    }
}

void TScreenView::drawToBuffer() {
    QImage& Image = Buffer.Image();
    if (Image.isNull() || !Format)
        return;
    Format->Draw(Buffer, ViewData);
    {
        // The inner block ends this painter before the rulers open theirs, since an image accepts
        // only one active painter at a time. Objects are clipped to the buffer's bounds region,
        // and the rulers are painted after them without that clip.
        QPainter Canvas(&Image);
        Canvas.setClipRegion(Buffer.GetBoundsRegion());
        ListManager->DrawAll(Canvas, ViewData);
    }
    if (designerValues().RuleShow && Rulers) {
        showRotateButton(true);
        QPainter Canvas(&Image);
        Rulers->PaintFrame(Canvas, *this);
        Rulers->Paint(Canvas);
        markSelection();
    } else {
        showRotateButton(false);
    }
    updateWindowBounds();
}

void TScreenView::Paint(QPainter& Canvas, const QRect& Area) {
    const QImage& Image = Buffer.Image();
    if (!DrawingEnabled || Image.isNull()) {
        Canvas.fillRect(Area, ColorToQColor(0x8000000C));
        return;
    }
    Canvas.drawImage(Area, Image, Area);
    Canvas.save();
    Canvas.setClipRegion(Buffer.GetBoundsRegion().intersected(Area));
    // Each outline is drawn once over the fresh buffer: none of a former drawing to erase.
    if (m_selectionTracking) {
        // The cast passes over selection entries that are not grips, such as the locks of locked
        // objects.
        for (int32_t i = 0; i < ListManager->GetSelectionCount(); ++i)
            if (auto* Grip = dynamic_cast<document::TGrip*>(ListManager->GetSelected(i)))
                Grip->FirstTracking = true;
        ListManager->DrawSelectionTracking(Canvas, ViewData);
    }
    if (m_newGlyphTracking) {
        if (auto* Grip = dynamic_cast<document::TGrip*>(ListManager->NewGlyph()))
            Grip->FirstTracking = true;
        ListManager->DrawNewGlyphTracking(Canvas, ViewData);
    }
    if (m_guideTracking) {
        document::TGuideLineList& Guides = ListManager->GuideLines();
        for (int32_t i = 0; i < Guides.Count(); ++i)
            Guides.GetItems(i)->FirstTrack = true;
        ListManager->DrawGuideLineTracking(Canvas, ViewData, m_guidePoint.X, m_guidePoint.Y);
    }
    if (objects::TText* Text = ListManager->EditedText()) {
        QRect Caret;
        if (m_caretOn && Text->GetCaret(Caret)) {
            // This mode inverts the pixels under the caret whatever the fill colour, so the caret
            // stands out on light and dark backgrounds alike.
            Canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
            Canvas.fillRect(Caret, Qt::black);
        }
    }
    // Restoring drops both the clip and the caret's inverting mode; the rubber band and the ruler
    // marks below are drawn without them.
    Canvas.restore();
    if (m_rubberBandVisible) {
        Canvas.save();
        QPen Pen(QColor(0x43, 0x30, 0x4D), 1, Qt::DotLine);
        Canvas.setPen(Pen);
        Canvas.setBrush(Qt::NoBrush);
        // The inverted pen colour is XORed with the background. Over white the pen keeps its own
        // colour (red 0x43 inverts to 0xBC, and 0xBC XOR 0xFF is 0x43), while over black it shows
        // as the inverse, 0xBC.
        Canvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        Canvas.drawRect(RubberBand.normalized());
        Canvas.restore();
    }
    if (designerValues().RuleShow && Rulers)
        Rulers->PaintMarks(Canvas);
}

void TScreenView::caretBlink() {
    objects::TText* Text = ListManager->EditedText();
    QRect Caret;
    if (!Text || !Text->GetCaret(Caret)) {
        // With no caret to show, the phase goes back to on, so that the next caret starts visible.
        m_caretOn = true;
        return;
    }
    m_caretOn = !m_caretOn;
    repaint(Caret);
}

void TScreenView::SetRubberBand(const QRect& Rect) {
    const QRect Before = RubberBand.normalized();
    RubberBand = Rect;
    m_rubberBandVisible = true;
    // The area takes in the old band, to wipe it, and the new one. The extra pixel is needed
    // because a one-pixel outline lies past the right and bottom of its QRect: a band from 10 to
    // 19 is 10 wide and has its right edge drawn at 20.
    repaint(Before.united(Rect.normalized()).adjusted(-1, -1, 1, 1));
    updateUnits();
    // The flag is up only while the status texts are refreshed, so later refreshes do not take the
    // band into account.
    RubberBandShown = true;
    RefreshStatus();
    RubberBandShown = false;
}

void TScreenView::HideRubberBand() {
    if (!m_rubberBandVisible)
        return;
    // RubberBand keeps its last rectangle, which is still needed to repaint the place it covered.
    m_rubberBandVisible = false;
    repaint(RubberBand.normalized().adjusted(-1, -1, 1, 1));
}

void TScreenView::markSelection() {
    TDoubleRect R;
    ListManager->GetSelectionBounds(R);
    ShowRulerExtent(R);
}

void TScreenView::ShowRulerMouse(int32_t X, int32_t Y) {
    if (!Rulers || !designerValues().RuleShow)
        return;
    // The rulers return the region their mouse line touched, so a mouse move repaints that strip
    // and not the whole window.
    const QRegion Changed = Rulers->MouseMoved(X, Y);
    if (QWidget* Control = Host->DrawingControl(); Control && !Changed.isEmpty())
        Control->update(Changed);
}

void TScreenView::ShowRulerExtent(const TDoubleRect& Rect) {
    if (!Rulers || !designerValues().RuleShow)
        return;
    const QRegion Changed = Rulers->SelectionMoved(Rect);
    if (QWidget* Control = Host->DrawingControl(); Control && !Changed.isEmpty())
        Control->update(Changed);
}

// ---- the list manager's operations ----

void TScreenView::ClearSelection() {
    ListManager->DeselectAll();
    ShowRulerExtent(TDoubleRect{});
}

void TScreenView::DeselectAll() {
    // Going through the virtual ClearSelection lets a card view clear both its faces;
    // ListManager->DeselectAll alone would not go through that replacement.
    ClearSelection();
}

TGlyphData_Ge* TScreenView::SelectAt(uint8_t Shift, double X, double Y) {
    TGlyphData_Ge* Data = ListManager->SelectAt(Shift, X, Y);
    markSelection();
    return Data;
}

TGlyphData_Ge* TScreenView::DeselectAt(double X, double Y) {
    TGlyphData_Ge* Data = ListManager->DeselectAt(X, Y);
    markSelection();
    return Data;
}

void TScreenView::SelectAll() {
    ListManager->SelectAll();
    markSelection();
}

void TScreenView::SelectInRubberBand(const QRect& Rect) {
    ListManager->DeselectAll();
    TDoublePoint A = WindowToDoc(Rect.topLeft());
    TDoublePoint B = WindowToDoc(Rect.bottomRight());
    // A band dragged leftwards or upwards, or a turned view, can give the corners in reverse. With
    // A.X = 50 and B.X = 20, the rectangle must still run from 20 to 50.
    document::OrderDoubleCorners(A, B);
    ListManager->SelectInRect(TDoubleRect{A.X, A.Y, B.X, B.Y});
    RubberBandShown = false;
    HideRubberBand();
    markSelection();
}

// Takes over the list object, which is freed on return. Entries are matched by the address of
// their data and selected in the list's order; data without an entry are skipped, and a null list
// just clears the selection.
void TScreenView::SelectGlyphData(std::unique_ptr<TZList<TGlyphData_Ge>> List) {
    ListManager->DeselectAll();
    if (List)
        for (TGlyphData_Ge* D : *List)
            for (int32_t i = 0; i < ListManager->GetCount(); ++i)
                if (TGlyph_Ge* G = ListManager->GetItem(i); G->GetData() == D) {
                    ListManager->Select(G);
                    break;
                }
    markSelection();
}

void TScreenView::SizeNewGlyph(double X, double Y) {
    ListManager->SizeNewGlyph(X, Y);
    m_newGlyphTracking = true;
    repaint();
    if (TGlyph_Ge* G = ListManager->NewGlyph()) {
        TDoubleRect R;
        G->GetBoundingRect(R);
        ShowRulerExtent(R);
    }
}

void TScreenView::BeginSizeNewGlyph() {
    Tracking = true;
}

void TScreenView::EndSizeNewGlyph() {
    Tracking = false;
    m_newGlyphTracking = false;
    repaint();
}

TGlyphData_Ge* TScreenView::CommitNewGlyph() {
    m_newGlyphTracking = false;
    TGlyphData_Ge* Data = ListManager->EndNewGlyph();
    markSelection();
    // The mask drops the top bit before the kinds are compared, so 0x85 would count as 0x05. Only
    // the two picture kinds redraw the buffer here; for other kinds that is left to the caller.
    const uint8_t K = Data ? (Data->GetKind() & 0x7F) : 0;
    if (K == document::gkBitmap || K == document::gkMetafile)
        RedrawAll();
    return Data;
}

// Moves the objects and the ruler band without asking for the outlines to be repainted;
// DrawTracking does that.
void TScreenView::MoveSelection(double DX, double DY) {
    ListManager->MoveSelection(DX, DY);
    if (designerValues().RuleShow && GetSelectionCount())
        markSelection();
}

void TScreenView::EndTracking() {
    ListManager->EndTracking();
    m_selectionTracking = false;
    repaint();
}

void TScreenView::EndSelectionTracking() {
    EndTracking();
}

void TScreenView::EndMove() {
    ListManager->SyncSelection();
    m_selectionTracking = false;
    markSelection();
    repaint();
}

void TScreenView::ResizeSelection(double X, double Y) {
    ListManager->ResizeSelection(X, Y);
    m_selectionTracking = true;
    repaint();
    markSelection();
}

// Unlike EndMove, this does not repaint the whole control, so the last outline stays on the window
// until a repaint is requested.
void TScreenView::CommitResize() {
    ListManager->CommitResize();
    m_selectionTracking = false;
    markSelection();
}

void TScreenView::DrawTracking() {
    m_selectionTracking = true;
    repaint();
}

bool TScreenView::DeleteSelection() {
    const bool Deleted = ListManager->DeleteSelection();
    ShowRulerExtent(TDoubleRect{});
    return Deleted;
}

bool TScreenView::AlignSelection(uint8_t Code) {
    const bool Moved = ListManager->AlignOrDistribute(Code, Format ? Format->Width : 0,
                                                      Format ? Format->Height : 0);
    markSelection();
    return Moved;
}

void TScreenView::CopyViewToClipboard() {
    if (Format)
        ListManager->CopyAllToClipboard(Format->Width, Format->Height);
}

void TScreenView::BeginTextEditing() {
    // This raises EVantuError when the first selected object is not a text; coming first, it
    // leaves the cursors unchanged in that case.
    ListManager->StartTextEdit();
    SetWindowCursor(crVBeam);
    SetScreenCursor(crVBeam);
}

bool TScreenView::SelectionKeyDown(uint16_t Key) {
    TGlyph_Ge* First = ListManager->GetFirstSelected();
    if (!First || dynamic_cast<document::TLocking*>(First))
        return false;
    return First->TextKeyDown(Key, 0);
}

bool TScreenView::TypeInSelection(uint16_t Char, uint8_t Flag) {
    const bool Changed = ListManager->TextEditKey(Char, Flag);
    markSelection();
    return Changed;
}

void TScreenView::ExtendTextSelection(double X, double Y) {
    // The result is both signal and value: 0 means nothing to do, anything else is the cursor to
    // show. The buffer is redrawn because the text is drawn there, not in the overlay.
    if (const int32_t Cursor = ListManager->ExtendTextSelection(X, Y)) {
        SetWindowCursor(Cursor);
        RedrawAll();
    }
}

void TScreenView::InsertObject(int32_t Index, TGlyphData_Ge* Data) {
    ListManager->InsertGlyph(Index, Data);
    markSelection();
}

void TScreenView::SelectByIndex(int32_t Index) {
    ListManager->SelectIndex(Index);
    markSelection();
}

int32_t TScreenView::CreateGuideLine(bool Vertical, double X, double Y) {
    const int32_t Index = ListManager->AddGuideLine(Vertical, X, Y);
    ListManager->GuideLines().GetItems(Index)->FormRect = QRect(QPoint(0, 0), ClientSize());
    return Index;
}

void TScreenView::TrackGuideLines(double X, double Y) {
    m_guideTracking = true;
    m_guidePoint = {X, Y};
    document::TGuideLineList& Guides = ListManager->GuideLines();
    // Each guide line gets the current client rectangle again, as the window may have been resized
    // since the line was created.
    for (int32_t i = 0; i < Guides.Count(); ++i)
        Guides.GetItems(i)->FormRect = QRect(QPoint(0, 0), ClientSize());
    repaint();
}

void TScreenView::EndGuideLineTracking() {
    if (m_guideTracking) {
        // The last tracking places the guide at the point (and on the grid).
        QImage Scratch(1, 1, QImage::Format_RGB32);
        QPainter Canvas(&Scratch);
        // Only the effect on the guide positions matters, so a one-pixel image is enough to draw
        // on. It must run before EndGuideLineMoves, while the lines still count as moving.
        ListManager->DrawGuideLineTracking(Canvas, ViewData, m_guidePoint.X, m_guidePoint.Y);
    }
    ListManager->EndGuideLineMoves();
    m_guideTracking = false;
    RedrawAll();
}

void TScreenView::DeleteSelectedGuideLine() {
    ListManager->DeleteMovingGuideLine();
    RedrawAll();
}

} // namespace vantu::designer
