#pragma once

#include "vantu/designer/IScreenView.h"
#include "vantu/designer/gBCEdit.h"
#include "vantu/designer/gBCMemo.h"
#include "vantu/designer/gDesignerCursors.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenViewHost.h"
#include "vantu/document/GFormat.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGeometry.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QScrollBar;

// The view of one designer window: it lays the label out in the window (rulers, scroll bars,
// zoom, angle), converts between window and document coordinates, paints through its buffer,
// chooses the cursor, fills the status texts and hosts the in-place barcode editors. The
// objects and the selection are its list manager's; the view forwards the mouse, keyboard and
// document commands to it and marks the selection's extent on the rulers after each change.
//
// The buffer holds the label, the objects and the rulers' graduations; it is put on the window
// at every paint, and what follows the mouse (the outlines of a drag, the rubber band, the
// rulers' mouse line and selection band, the guide line being dragged, the text caret) is drawn
// over it there from what the view keeps, so moving it repaints instead of drawing twice.
namespace vantu::designer {

class TDocument;
class TPopupFactory;
class TRules;
class TViewEvents;
class TVisualModeMg;
class TZoomManager;

// The mouse tools of a view.
enum TViewTool : uint8_t {
    vtNone = 0,
    vtText = 1,
    vtCreate = 2,
    vtSelect = 3,
    vtDragText = 4,
    vtDragTextCopy = 5
};

// The zoom modes: full page, full width, full height, a percentage.
enum TZoomMode : uint8_t { zmFullPage = 0, zmFullWidth = 1, zmFullHeight = 2, zmPercent = 3 };

class TScreenView : public IScreenView {
public:
    static constexpr int32_t RulerSize = 23;
    static constexpr int32_t BarSize = 15;

    TScreenView(TDocument* Document, TScreenViewHost* Host);
    virtual ~TScreenView();
    TScreenView(const TScreenView&) = delete;
    TScreenView& operator=(const TScreenView&) = delete;

    // Slots the card views replace.
    virtual int32_t GetHScrollBarWidth();
    virtual int32_t GetHScrollBarLeft();
    virtual void UpdateScrollBars();
    virtual void ResetSideSelection() {}
    // The drawing area, buffer, scroll bars and rulers follow the client size.
    virtual void Resize();
    // Both faces of a card.
    virtual void ClearSelection();

    // The label format: lengths in tenths of a millimetre, Mode its left offset; drawing
    // starts with it.
    void SetFormat(double Width, double Height, const QString& BackgroundFile, int32_t Mode,
                   int32_t Kind, double RadiusY, double RadiusX);
    void Reset();
    void Layout(bool HBar, bool VBar);
    // Zoom is the percentage / 100 in percent mode.
    void ComputeZoom(uint8_t Mode, double RequestedZoom);
    // A new angle reaches the window's rotation button at the next full repaint, whoever
    // turned the view.
    void SetViewAngle(int32_t Angle);
    void UpdateTransform();
    // After a scroll-bar move: True when the view moved and was repainted.
    bool ScrollChanged();
    bool ScrollBy(int32_t DX, int32_t DY);
    // 0 when a window point lies in the band that scrolls the view while dragging, 2 otherwise.
    int32_t AutoScrollZone(int32_t X, int32_t Y);
    // After objects moved, resized or were made: the scrollable bounds take them in.
    void GrowBounds();
    void RedrawAll() override;
    // The EAN standard pop-up beside the barcode dialog: the design module installs it, until
    // then nothing shows.
    void ShowEanStandardPopup(QWidget* Dialog = nullptr, QWidget* Anchor = nullptr) override {
        if (OnShowEanStandardPopup && Dialog)
            OnShowEanStandardPopup(Dialog, Anchor);
    }
    void CloseEanStandardPopup(QWidget* Dialog = nullptr) override {
        if (OnCloseEanStandardPopup && Dialog)
            OnCloseEanStandardPopup(Dialog);
    }
    // Window pixels; also shows its position and size in the status texts.
    void SetRubberBand(const QRect& Rect);
    void HideRubberBand();
    QPoint DocToWindow(const TDoublePoint& P) const;
    TDoublePoint WindowToDoc(const QPoint& P) const;
    // The cursor for the document point under the mouse.
    void UpdateCursor(double X, double Y);
    void UpdateStatus(double X, double Y);
    void RefreshStatus() { UpdateStatus(0, 0); }
    void BeginInlineBarcodeEdit();
    // False when the barcode refused the text typed.
    bool EndInlineBarcodeEdit();
    void ForwardEditorKey(uint16_t& Key, uint8_t Shift);
    void ShowRulerMouse(int32_t X, int32_t Y);
    void ShowRulerExtent(const document::TDoubleRect& Rect);
    void ApplyRulerSetting() { Layout(HBarNeeded, VBarNeeded); }
    void ApplyPrinterResolution();
    QPoint GetPrinterResolution() const { return ViewData.Resolution; }
    document::TBuffer& GetBuffer() { return Buffer; }
    void AttachPopupFactory(TPopupFactory* Factory) { PopupFactory = Factory; }
    // The window rectangle fills the drawing area (percent mode).
    void ZoomToRect(const QRect& Rect);
    void ApplyZoomData(double EntryZoom);
    // The face of a card shown and edited.
    void SelectFace(int32_t Index);

    // The list manager's operations, with document points.
    int32_t HitObject(double X, double Y) { return ListManager->HitTest(X, Y); }
    uint8_t HitGrip(double X, double Y) { return ListManager->HitSelectionHandle(X, Y); }
    int32_t GetSelectionCount() const { return ListManager->GetSelectionCount(); }
    void DeselectAll();
    TGlyphData_Ge* SelectAt(uint8_t Shift, double X, double Y);
    TGlyphData_Ge* DeselectAt(double X, double Y);
    void SelectAll();
    void SelectInRubberBand(const QRect& Rect);
    void SelectGlyphData(std::unique_ptr<TZList<TGlyphData_Ge>> List);
    void LoadGlyphData(const document::TGlyphDataGroups& Groups) {
        ListManager->LoadGlyphs(Groups);
    }
    void BeginNewGlyph(TGlyphData_Ge* Data) { ListManager->BeginNewGlyph(Data); }
    void SizeNewGlyph(double X, double Y);
    void BeginSizeNewGlyph();
    void EndSizeNewGlyph();
    TGlyphData_Ge* CommitNewGlyph();
    void BeginMove(double X, double Y) { ListManager->BeginMove(X, Y); }
    void MoveSelection(double DX, double DY);
    void EndTracking();
    void EndSelectionTracking();
    void EndMove();
    void BeginResize(double X, double Y) { ListManager->BeginResize(X, Y); }
    void ResizeSelection(double X, double Y);
    // Each resized object is shown to the designer's EAN standard tip.
    void CommitResize();
    // The outlines of the selection being dragged, over the buffer from now on.
    void DrawTracking();
    bool DeleteSelection();
    void LockSelection() { ListManager->LockSelection(); }
    void UnlockSelection() { ListManager->UnlockSelection(); }
    bool AlignSelection(uint8_t Code);
    bool OrderSelection(uint8_t Code) { return ListManager->ChangeZOrder(Code); }
    void CopySelection() { ListManager->CopySelectionToClipboard(); }
    void CopyViewToClipboard();
    void BeginTextEditing();
    void EndTextEditing() { ListManager->EndAllTextEditing(); }
    bool IsTextEditing() const { return ListManager->IsFirstTextEditing(); }
    bool TextEditorWantsExit() const { return ListManager->TextEditorWantsExit(); }
    bool SelectionKeyDown(uint16_t Key);
    bool TypeInSelection(uint16_t Char, uint8_t Flag);
    void MoveTextSelection(uint16_t Key) { ListManager->TextSelectKey(Key); }
    void BeginTextSelection(double X, double Y) { ListManager->BeginTextSelection(X, Y); }
    void ExtendTextSelection(double X, double Y);
    bool EndTextSelection() { return ListManager->EndTextSelection(); }
    bool PointInSelectedText(double X, double Y) { return ListManager->IsInSelectedText(X, Y); }
    void SelectWholeText() { ListManager->SelectAllText(); }
    void ResetTextDisplays() { ListManager->ClearTextSelections(); }
    int32_t PasteTextAt(double X, double Y) { return ListManager->PasteTextAt(X, Y); }
    bool IsText(int32_t Index) const { return ListManager->IsTextAt(Index); }
    bool IsTextEmpty(int32_t Index) const { return ListManager->IsVoidTextAt(Index); }
    void AppendSelectionData(TZList<TGlyphData_Ge>& List) const {
        ListManager->GetSelectedData(List);
    }
    void InsertObject(int32_t Index, TGlyphData_Ge* Data);
    void SelectByIndex(int32_t Index);
    void RemoveLastObject() { ListManager->RemoveLast(); }
    void RemoveObjects(const std::vector<int32_t>& Indexes) { ListManager->DeleteIndexes(Indexes); }
    void MoveObject(int32_t From, int32_t To) { ListManager->MoveIndex(From, To); }
    bool RememberSelection() { return ListManager->SaveSelection(); }
    void RestoreSelection() { ListManager->RestoreSelection(); }
    void AdjustRememberedIndexes(int32_t Index) { ListManager->AdjustSavedSelection(Index); }
    document::TBuffer* GetSelectedPicture() const { return ListManager->GetFirstSelectedPicture(); }
    void ActivateGuideLines() { ListManager->MakeGuideLinesCurrent(); }
    int32_t CreateGuideLine(bool Vertical, double X, double Y);
    void TrackGuideLines(double X, double Y);
    void EndGuideLineTracking();
    bool HitGuideLine(double X, double Y) { return ListManager->IsOnGuideLine(X, Y); }
    uint8_t GuideLineAt(double X, double Y) { return ListManager->GuideLineHitTest(X, Y); }
    void DeleteSelectedGuideLine();

    // The cursors: the window's own, and the one over every window.
    void SetWindowCursor(int32_t Id);
    void SetScreenCursor(int32_t Id) { ScreenCursor.Set(Id); }
    // Paints the buffer and what is drawn over it; the window's paint event does this.
    void Paint(QPainter& Canvas, const QRect& Area);
    // The client size the last layout was made for.
    QSize ClientSize() const { return Host->ClientSize(); }
    QRect DrawingArea() const;

    // Links.
    TScreenViewHost* Host;
    TDocument* Document;
    QScrollBar* HScrollBar = nullptr;
    QScrollBar* VScrollBar = nullptr;
    TPopupFactory* PopupFactory = nullptr;
    // Owned.
    std::unique_ptr<TScreenListMg> ListManager;
    std::unique_ptr<TRules> Rulers;
    std::unique_ptr<TVisualModeMg> ModeManager;
    std::unique_ptr<TZoomManager> ZoomSteps;
    std::unique_ptr<document::TFormat> Format;
    document::TBuffer Buffer;
    document::TViewData ViewData;
    document::TBounds Bounds;
    document::TBounds WindowBounds;
    QPointer<TBCEdit> BarcodeEdit;
    QPointer<TBCMemo> BarcodeMemo;
    TScreenCursor ScreenCursor;
    int32_t WindowCursor = crDefault;

    uint8_t Kind = 0;
    uint8_t Tool = vtSelect;
    uint8_t ZoomMode = zmFullPage;
    double Zoom = 0;
    int32_t ViewAngle = 0;
    int32_t Margin = 0;
    int32_t ScrollBarSize = BarSize;
    double LeftOffset = 0;
    double TopOffset = 0;
    double DrawWidth = 0;
    double DrawHeight = 0;
    bool HBarNeeded = false;
    bool VBarNeeded = false;
    int32_t HBarSpace = 0;
    int32_t VBarSpace = 0;
    double OriginX = 0;
    double OriginY = 0;
    TDoublePoint Centre;
    int32_t LastHPos = 0;
    int32_t LastVPos = 0;
    QSize LastClientSize;
    uint8_t LayoutState = 0;
    bool FirstLayout = false;
    uint8_t UnitCode = 3;
    double UnitFactor = 96.0;
    bool DrawingEnabled = false;
    QRect RubberBand{QPoint(-1, -1), QPoint(-2, -2)};
    bool RubberBandShown = false;
    bool Tracking = false;
    bool RotateButtonStale = false;
    bool ForceRedraw = false;
    bool BarcodeHover = false;
    int32_t HoverBarcode = -1;
    int32_t EditedBarcode = -1;
    uint8_t EditedBarcodeKind = 0;
    std::function<void(QWidget* Dialog, QWidget* Anchor)> OnShowEanStandardPopup;
    std::function<void(QWidget* Dialog)> OnCloseEanStandardPopup;
    // The status texts last handed to the window.
    QStringList StatusTexts;

protected:
    TScreenView(TDocument* Document, TScreenViewHost* Host, uint8_t ListKind);

private:
    friend class TViewEvents;

    // Per edge (left, top, right, bottom): changed, and half the change in window pixels.
    struct TBoundsDelta {
        bool Changed[4] = {false, false, false, false};
        double Offset[4] = {0, 0, 0, 0};
        bool Any() const { return Changed[0] || Changed[1] || Changed[2] || Changed[3]; }
    };

    void computeBounds();
    TBoundsDelta computeBoundsDelta();
    void setDrawingArea(bool HBar, bool VBar);
    void computeDrawingArea(double NewZoom);
    void updateOrigin();
    void updateWindowBounds();
    void resizeBuffer();
    void drawToBuffer();
    void markSelection();
    void updateUnits();
    QString unitText(double Value) const;
    void setBarPosition(QScrollBar* Bar, int32_t Position);
    void showRotateButton(bool Visible);
    int32_t hPos() const;
    int32_t vPos() const;
    void repaint(const QRect& Area = QRect());
    void caretBlink();

    std::unique_ptr<TViewEvents> m_events;
    int32_t m_unitDecimals = 1;
    QString m_unitSuffix;
    bool m_selectionTracking = false;
    bool m_newGlyphTracking = false;
    bool m_guideTracking = false;
    TDoublePoint m_guidePoint;
    bool m_rubberBandVisible = false;
    bool m_caretOn = true;
};

} // namespace vantu::designer
