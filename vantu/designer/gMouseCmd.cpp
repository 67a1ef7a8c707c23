/*
 * Turns mouse gestures in the designer window into commands: moving, resizing, lassos, creating
 * objects, and the menu after a right-button drag. A command is built at the press, fed through
 * MouseMove and closed by Finish. For moves, resizes and creation an outer command looks after
 * cursor, status and scrolling, while an inner one does the change and goes to the undo list if it
 * succeeded. Positions are kept in window pixels and in document units, and the window's view
 * converts between them.
 */
#include "vantu/designer/gMouseCmd.h"

#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gPopupFactory.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gMemento.h"

#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace vantu::designer {

using document::designerValues;

namespace {

// Width of the strip along the top and left edges that belongs to the rulers, 0 while they are
// hidden.
int32_t rulerBand() {
    return designerValues().RuleShow ? TScreenView::RulerSize : 0;
}

} // namespace

// ---- base ----

TMouseCmd::TMouseCmd(TMDIChild* Child)
    : TRecordsCmd(Child, Child->Document.get()), StartPoint(Child->MouseX, Child->MouseY),
      CurrentPoint(StartPoint), StartDocPoint(docPoint(StartPoint.x(), StartPoint.y())) {}

TScreenView* TMouseCmd::view() const {
    return child()->View.get();
}

// Already called from the constructor's initializer list, so the window must have its view before
// a mouse command is built.
TDoublePoint TMouseCmd::docPoint(int32_t X, int32_t Y) const {
    return child()->View->WindowToDoc(QPoint(X, Y));
}

// The ruler band counts as outside, the far edge as inside: in a client area 800 wide, x 800 is
// inside and 801 outside.
bool TMouseCmd::IsOutsideView(const QPoint& P) const {
    const int32_t M = rulerBand();
    const QSize Client = child()->ClientSize();
    return P.x() < M || P.x() > Client.width() || P.y() < M || P.y() > Client.height();
}

void TDefaultCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    if (child()->Mediator->IsEditingAllowed())
        view()->UpdateCursor(P.X, P.Y);
    view()->UpdateStatus(P.X, P.Y);
}

// ---- moving ----

TMoveObjectCmd::TMoveObjectCmd(TMDIChild* Child) : TMouseCmd(Child), LastDocPoint(StartDocPoint) {
    // Taken at the press, before anything moves, so undo returns to the places before the drag.
    Document()->CreateMementos(BeforeRecords(), document::mkMove);
}

// Marks the next MouseMove as coming from a scroll, so it moves the selection without drawing the
// tracking.
void TMoveObjectCmd::ScrollMove(int32_t X, int32_t Y) {
    ScrollStep = true;
    MouseMove(X, Y);
}

// The first call only begins the move at the press point. Later calls pass the distance since the
// previous one: pressed at 10 with events at 12, 15 and 19, the selection moves by 5 and then 4,
// which is the 9 from press to pointer.
void TMoveObjectCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    if (!FirstMoveDone) {
        view()->BeginMove(LastDocPoint.X, LastDocPoint.Y);
        FirstMoveDone = true;
        return;
    }
    view()->SetScreenCursor(IsOutsideView(CurrentPoint) ? crNo : crMove);
    const TDoublePoint P = docPoint(X, Y);
    view()->MoveSelection(P.X - LastDocPoint.X, P.Y - LastDocPoint.Y);
    DeltaX = CurrentPoint.x() - StartPoint.x();
    DeltaY = CurrentPoint.y() - StartPoint.y();
    LastDocPoint = P;
    if (!ScrollStep)
        view()->DrawTracking();
    ScrollStep = false;
}

// Tracking ends without CommitMove and the view is reloaded, so the objects show at the document's
// positions again.
void TMoveObjectCmd::CancelTracking() {
    view()->EndTracking();
    child()->ReloadView();
}

// True means the move is committed and this command is ready for the undo list. Releasing outside
// the view, or with no records from the press, cancels the drag.
bool TMoveObjectCmd::Finish() {
    view()->SetScreenCursor(crDefault);
    if (IsOutsideView(CurrentPoint)) {
        CancelTracking();
        return false;
    }
    if (!HasMoved()) {
        // A click: the objects were never moved.
        view()->EndTracking();
        return false;
    }
    if (BeforeRecords().Count() == 0) {
        CancelTracking();
        return false;
    }
    // The commit has to come before the after records, or they would hold the old positions and
    // redo would move nothing.
    view()->ListManager->CommitMove();
    view()->EndTracking();
    Document()->CreateMementos(AfterRecords(), document::mkMove);
    view()->GrowBounds();
    view()->RedrawAll();
    return true;
}

// Gives -1, 0 or 1 per axis when the pointer is within 15 pixels of an edge, measured inside the
// rulers and the visible scroll bars. In a client area 800 wide with a vertical bar, x 771 scrolls
// right and 770 does not. A null point means no scrolling.
QPoint AutoScrollDirection(TMDIChild* Child, int32_t X, int32_t Y) {
    const int32_t M = rulerBand() + 15;
    const QSize R = Child->ClientSize();
    const int32_t VBar = Child->VertScrollBar() && Child->VertScrollBar()->isVisible() ? 15 : 0;
    const int32_t HBar = Child->HorzScrollBar() && Child->HorzScrollBar()->isVisible() ? 15 : 0;
    const int32_t DX = X < M ? -1 : (X > R.width() - 15 - VBar ? 1 : 0);
    const int32_t DY = Y < M ? -1 : (Y > R.height() - 15 - HBar ? 1 : 0);
    return QPoint(DX, DY);
}

// Scrolling begins only after StartDelay has run down in timer ticks, so just brushing the edge
// does not scroll.
void TAutoScrollCmd::Start() {
    m_child->AutoScrollTimer.setInterval(Interval);
    m_child->StartAutoScrollTimer();
    Delay = StartDelay;
    Scrolling = false;
}

void TAutoScrollCmd::Stop() {
    m_child->StopAutoScrollTimer();
    Scrolling = false;
}

void TAutoScrollCmd::Execute() {
    const int32_t Step = static_cast<int32_t>(std::nearbyint(designerValues().QuickShift));
    if (!Scrolling) {
        // Were StartDelay 300 and Interval 100, two ticks would pass idle and the third would
        // scroll.
        Delay -= Interval;
        if (Delay > 0)
            return;
        Scrolling = true;
    }
    // The position is read from the window because a pointer resting at the edge sends no mouse
    // moves.
    const int32_t X = m_child->MouseX, Y = m_child->MouseY;
    const QPoint Direction = AutoScrollDirection(m_child, X, Y);
    if (Direction.isNull())
        return;
    TScreenView* View = m_child->View.get();
    // After a scroll the resting pointer lies over another document point. The move begins again
    // there and LastDocPoint follows, so the next distance is measured from the new point and not
    // across the scroll.
    if (View->ScrollBy(Direction.x() * Step, Direction.y() * Step)) {
        const TDoublePoint P = View->WindowToDoc(QPoint(X, Y));
        View->BeginMove(P.X, P.Y);
        m_move->LastDocPoint = P;
        m_move->ScrollMove(X, Y);
    }
}

TMoveCmd::TMoveCmd(TMDIChild* Child)
    : TMouseCmd(Child), m_moveObject(std::make_unique<TMoveObjectCmd>(Child)),
      m_autoScroll(std::make_unique<TAutoScrollCmd>(Child, m_moveObject.get())) {}

// Covers a drag that ends without Finish: the timer must not outlive the command it drives.
TMoveCmd::~TMoveCmd() {
    if (AutoScrollStarted)
        m_autoScroll->Stop();
}

// Must not be called after Finish, which gives the move object away.
void TMoveCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    if (m_autoScroll->Scrolling)
        m_moveObject->ScrollMove(X, Y);
    else
        m_moveObject->MouseMove(X, Y);
    // Start runs only on entering the edge zone. Calling it at each move would reset the delay,
    // and scrolling would not begin while the pointer moves.
    if (!AutoScrollDirection(child(), X, Y).isNull()) {
        if (!AutoScrollStarted)
            m_autoScroll->Start();
        AutoScrollStarted = true;
    } else {
        if (AutoScrollStarted)
            m_autoScroll->Stop();
        AutoScrollStarted = false;
    }
    const TDoublePoint P = docPoint(X, Y);
    view()->UpdateStatus(P.X, P.Y);
}

bool TMoveCmd::Finish() {
    if (AutoScrollStarted)
        m_autoScroll->Stop();
    AutoScrollStarted = false;
    // The scroller holds a plain pointer to the move object, so it goes first. The one made at the
    // end has no move object, and its timer must stay off.
    m_autoScroll.reset();
    const bool Done = m_moveObject->Finish();
    if (Done)
        AddToUndoList(std::move(m_moveObject));
    m_moveObject.reset();
    m_autoScroll = std::make_unique<TAutoScrollCmd>(child(), nullptr);
    return Done;
}

// ---- resizing ----

TResizeObjectCmd::TResizeObjectCmd(TMDIChild* Child) : TMouseCmd(Child) {
    Document()->CreateMementos(BeforeRecords(), document::mkResize);
}

// The first call begins the resize and leaves CurrentPoint at the press point. Later ones pass the
// pointer's position itself, not a distance as in a move.
void TResizeObjectCmd::MouseMove(int32_t X, int32_t Y) {
    if (!Started) {
        view()->BeginResize(StartDocPoint.X, StartDocPoint.Y);
        Started = true;
        return;
    }
    CurrentPoint = QPoint(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    view()->ResizeSelection(P.X, P.Y);
}

bool TResizeObjectCmd::Finish() {
    // Without a drag there is nothing to commit, and reloading the view discards the resize that
    // may have begun.
    if (!HasMoved()) {
        child()->ReloadView();
        return false;
    }
    // Committed before the after records are taken, so that they hold the new size.
    view()->CommitResize();
    Document()->CreateMementos(AfterRecords(), document::mkResize);
    view()->GrowBounds();
    view()->RedrawAll();
    return true;
}

TResizeCmd::TResizeCmd(TMDIChild* Child)
    : TMouseCmd(Child), m_resize(std::make_unique<TResizeObjectCmd>(Child)) {
    view()->SetScreenCursor(crCross);
}

void TResizeCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    m_resize->MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    view()->UpdateStatus(P.X, P.Y);
}

// Returns false even after a successful resize, so the result does not tell whether an undo entry
// was added. The tool goes back to selecting either way.
bool TResizeCmd::Finish() {
    view()->SetScreenCursor(crDefault);
    view()->Tool = vtSelect;
    if (m_resize->Finish())
        AddToUndoList(std::move(m_resize));
    m_resize.reset();
    return false;
}

// ---- lassos ----

TDrawLassoCmd::TDrawLassoCmd(TMDIChild* Child) : TMouseCmd(Child) {
    Band = QRect(StartPoint, CurrentPoint);
    view()->SetRubberBand(Band);
}

TDrawLassoCmd::~TDrawLassoCmd() {
    // The window may already have lost its view when the command is destroyed.
    if (child()->View)
        view()->HideRubberBand();
}

void TDrawLassoCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    // Sorts the corners, so dragging up or left also gives a proper rectangle: pressed at (50, 40)
    // with the pointer at (20, 90), the band runs from (20, 40) to (50, 90).
    Band = QRect(QPoint(std::min(StartPoint.x(), X), std::min(StartPoint.y(), Y)),
                 QPoint(std::max(StartPoint.x(), X), std::max(StartPoint.y(), Y)));
    view()->SetRubberBand(Band);
}

// The view picks the objects, and the document's selection is then replaced by the same ones so
// that both agree. False, because a selection is nothing to undo.
bool TSelLassoCmd::Finish() {
    view()->SelectInRubberBand(Band);
    TZList<TGlyphData_Ge> Selected;
    view()->AppendSelectionData(Selected);
    Document()->ClearSelection();
    Document()->SelectList(Selected);
    return false;
}

// Zooms on destruction, not in Finish, so however the command ends, a large enough band zooms.
// Both sides must span more than 10 pixels, which keeps a plain click from zooming. The base
// destructor hides the band afterwards.
TZoomLassoCmd::~TZoomLassoCmd() {
    if (child()->View && Band.right() - Band.left() > 10 && Band.bottom() - Band.top() > 10)
        view()->ZoomToRect(Band);
}

// ---- creation ----

TCreateObjectCmd::TCreateObjectCmd(TMDIChild* Child, int32_t ATool)
    : TMouseCmd(Child), Tool(ATool) {
    view()->Tool = vtSelect;
}

// Each call makes another object in the document, so TCreateCmd calls it just once, at the press,
// and sizes the object by other means.
void TCreateObjectCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    const TDoublePoint P = docPoint(X, Y);
    Created = false;
    CreatedData = Document()->CreateGlyphData(Tool, P.X, P.Y);
    if (!CreatedData)
        return;
    // The hook runs before the view gets the object, so the view starts from whatever the hook has
    // set.
    if (child()->Mediator->OnObjectMade)
        child()->Mediator->OnObjectMade(*CreatedData);
    view()->BeginNewGlyph(CreatedData);
    Created = true;
}

bool TCreateObjectCmd::Finish() {
    if (!Created)
        return false;
    TGlyphData_Ge* Data = view()->CommitNewGlyph();
    // A null result means the view did not keep the object. The two picture tools must also obtain
    // their picture before the creation counts as done.
    bool Done = Data != nullptr;
    if (Done && Tool == document::dtPicture)
        Done = pictureFromFile();
    else if (Done && Tool == document::dtScannedPicture)
        Done = pictureFromScanner();
    if (!Done) {
        // The half-made object goes: the view dropped it, or it has no picture.
        Document()->ClearSelection();
        // Deletion works on the selection, so the object has to be the only one selected.
        // CreatedData is cleared because it would point to a deleted object.
        Document()->Select(CreatedData);
        Document()->DeleteSelection();
        CreatedData = nullptr;
        child()->ReloadView();
        return false;
    }
    Document()->ClearSelection();
    Document()->Select(Data);
    view()->GrowBounds();
    view()->RedrawAll();
    return true;
}

// Takes out the document's last object, so it relies on later changes being undone first. The view
// lets go of its selection before the object leaves, and the geometry is recorded while it is
// still there.
void TCreateObjectCmd::Undo() {
    view()->DeselectAll();
    Document()->ClearSelection();
    // A copy of a line rounds its origin: its exact geometry goes back with it.
    if (TGlyphData_Ge* Last = Document()->GetLastGlyphData())
        m_geometry = Last->CreateMemento(document::mkResize);
    m_saved = Document()->TakeLastGlyphData();
    CreatedData = nullptr;
    Undone = true;
    child()->ReloadView();
}

void TCreateObjectCmd::Redo() {
    view()->DeselectAll();
    Document()->ClearSelection();
    if (m_saved) {
        // Inserts a copy and keeps m_saved, which the next undo replaces. CreatedData then points
        // to the new object, not the one from the first creation.
        CreatedData = Document()->InsertCopy(-1, *m_saved);
        if (CreatedData && m_geometry)
            m_geometry->RestoreState(*CreatedData);
    }
    Undone = false;
    child()->ReloadView();
}

// The command still owns the copies it lists, so the caller may use them but not delete them.
void TCreateObjectCmd::CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const {
    TMouseCmd::CollectHeldCopies(Copies);
    // What an undo took out, and the whole state a barcode's geometry record keeps of it.
    if (m_saved)
        Copies.push_back(m_saved.get());
    if (TGlyphData_Ge* Geometry = m_geometry ? m_geometry->HeldCopy() : nullptr)
        Copies.push_back(Geometry);
}

// The object is made at the press, and the drag then only sizes it. If none could be made,
// m_sizing stays false, moves only update the pointer position, and Finish returns false.
TCreateCmd::TCreateCmd(TMDIChild* Child) : TMouseCmd(Child), Tool(Child->Mediator->Tool) {
    m_create = std::make_unique<TCreateObjectCmd>(Child, Tool);
    m_create->MouseMove(StartPoint.x(), StartPoint.y());
    if (m_create->Created) {
        // Set after m_create is built, because that constructor switches the view's tool to
        // vtSelect.
        view()->Tool = vtCreate;
        view()->BeginSizeNewGlyph();
        if (TGlyph_Ge* New = view()->ListManager->NewGlyph())
            New->BeginCreate();
        m_sizing = true;
    }
}

void TCreateCmd::MouseMove(int32_t X, int32_t Y) {
    TMouseCmd::MouseMove(X, Y);
    if (!m_sizing)
        return;
    const TDoublePoint P = docPoint(X, Y);
    view()->SizeNewGlyph(P.X, P.Y);
    view()->UpdateStatus(P.X, P.Y);
}

bool TCreateCmd::Finish() {
    if (m_sizing) {
        // A click without a drag gives the object its size by default.
        view()->ListManager->CommitNewGlyphSize();
        view()->EndSizeNewGlyph();
    }
    m_sizing = false;
    if (!m_create)
        return false;
    const bool Done = m_create->Finish();
    if (Done)
        AddToUndoList(std::move(m_create));
    m_create.reset();
    return Done;
}

// ---- animation ----

TAnimCmd::TAnimCmd(TMDIChild* Child) : TMouseCmd(Child) {
    // Move records: a copy of a line's attributes rounds its origin and keeps no end point.
    Document()->CreateMementos(BeforeRecords(), document::mkMove);
}

// The animation is only for show: the positions from the start are restored and nothing goes to
// the undo list.
TAnimCmd::~TAnimCmd() {
    if (!Document() || !child()->View)
        return;
    Document()->RestoreMementos(BeforeRecords());
    child()->ReloadView();
}

// Counts down and turns every 25 steps, so the selection goes round a diamond: right and up while
// Counter is above 75, right and down to 51, left and down to 26, left and up to 0. The step that
// wraps to 100 keeps the last direction.
void TAnimCmd::Execute() {
    --Counter;
    if (Counter < 0)
        Counter = 100;
    else if (Counter <= 25)
        StepRight = StepDown = false;
    else if (Counter <= 50)
        StepRight = false, StepDown = true;
    else if (Counter <= 75)
        StepRight = StepDown = true;
    else
        StepRight = true, StepDown = false;
    Step();
}

void TAnimCmd::Step() {
    const double DX = StepRight ? 5 : -5;
    const double DY = StepDown ? 5 : -5;
    // Each step is committed like a finished move, so the document really changes, and the
    // destructor has to put it back.
    view()->BeginMove(0, 0);
    view()->MoveSelection(DX, DY);
    view()->ListManager->CommitMove();
    view()->EndTracking();
    view()->RedrawAll();
}

} // namespace vantu::designer

namespace vantu::designer {

// False means a drag menu is open and the command must live on until Choose gets the answer; true
// means there is nothing to wait for.
bool TPopMoveCmd::ShowMenu() {
    TMoveObjectCmd* Move = m_moveObject.get();
    if (!Move || IsOutsideView(CurrentPoint)) {
        view()->SetScreenCursor(crDefault);
        return true;
    }
    // The menu callbacks capture the mediator and not this command, which may be gone by the time
    // an item is clicked.
    TChildMediator* Mediator = child()->Mediator.get();
    if (!Move->HasMoved()) {
        // A right click on the selection: its menu, and the move ends here.
        TPopupFactory::ForWindow(child(),
                                 [Mediator](uint8_t Code) { Mediator->PopupItemClick(Code); })
            .BuildSelectionMenu(Document()->GetSelectionFlags())
            ->popup(child()->mapToGlobal(CurrentPoint));
        return true;
    }
    QMenu* Menu = TPopupFactory::ForWindow(child(), [Mediator](uint8_t Code) {
                      Mediator->PopupItemClick(Code);
                  }).BuildDragMenu();
    // A menu closed without a choice cancels the move; a choice comes right after the menu
    // hides, so the cancel waits for the event loop.
    QObject::connect(
        Menu, &QMenu::aboutToHide, child(),
        [Mediator, Self = this] {
            QTimer::singleShot(0, Mediator->Child, [Mediator, Self] {
                // Self is only compared, never followed, because the command may have been
                // destroyed since. If the mediator holds another command by now, nothing is
                // cancelled.
                if (Mediator->MouseCommand.get() == Self)
                    Mediator->PopupItemClick(pcCancel);
            });
        },
        Qt::SingleShotConnection);
    // popup returns at once, so the choice arrives later through the callback.
    Menu->popup(child()->mapToGlobal(CurrentPoint));
    return false;
}

// The timer is stopped first because the scroller still points to the move object, which may be
// released below. Any code other than the two handled here just cancels the drag.
void TPopMoveCmd::Choose(uint8_t Code) {
    if (AutoScrollStarted)
        m_autoScroll->Stop();
    AutoScrollStarted = false;
    if (!m_moveObject)
        return;
    if (Code == pcMoveHere) {
        Finish();
        return;
    }
    // The distance dragged, in document units.
    const TDoublePoint To =
        docPoint(m_moveObject->CurrentPoint.x(), m_moveObject->CurrentPoint.y());
    // Both points are in document units, so scrolling during the drag is counted: from (10, 20) to
    // (35, 60) the copy lands (25, 40) away. They are read before the move object is released.
    const TDoublePoint From = m_moveObject->StartDocPoint;
    m_moveObject->CancelTracking();
    m_moveObject.reset();
    if (Code != pcCopyHere)
        return;
    // Copied after the tracking is cancelled, so the originals stay where they were. Only the
    // paste can be undone, and it is recorded only if it succeeds.
    TCopyObjectCmd(child()).Apply();
    auto Paste = std::make_unique<TPasteObjectCmd>(child());
    if (Paste->RunAt(TDoublePoint{To.X - From.X, To.Y - From.Y}, true))
        AddToUndoList(std::move(Paste));
}

} // namespace vantu::designer
