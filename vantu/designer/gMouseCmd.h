#pragma once

#include "vantu/designer/gCmd_Ge.h"
#include "vantu/document/gGeometry.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gMemento.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

// The mouse commands of a designer window: each lives from a press to its release, follows
// the mouse, and at the release says whether it (or the command it made) goes to the undo
// list of the document's current layer. Points are the window's client pixels.
namespace vantu::designer {

class TScreenView;
using document::TGlyphData_Ge;

// The kinds the mediator starts.
enum TMouseCmdKind : uint8_t {
    mcDefault = 0,
    mcCreate = 1,
    mcResize = 2,
    mcMove = 3,
    mcPopMove = 4,
    mcRotate = 5,
    mcSelLasso = 6,
    mcZoomLasso = 7,
    mcTextEdit = 8,
    mcSelText = 9,
    mcDragText = 10,
    mcDragTextCopy = 11,
    mcCreateGuide = 12,
    mcMoveGuide = 13,
    mcPreEditBarcode = 14
};

class TMouseCmd : public TRecordsCmd {
public:
    explicit TMouseCmd(TMDIChild* Child);

    virtual void MouseMove(int32_t X, int32_t Y) { CurrentPoint = QPoint(X, Y); }
    // True when the command goes to the undo list.
    virtual bool Finish() { return false; }
    bool HasMoved() const { return CurrentPoint != StartPoint; }
    // The point lies outside the view (the rulers' band counts as outside).
    bool IsOutsideView(const QPoint& P) const;

    QPoint StartPoint;
    QPoint CurrentPoint;
    TDoublePoint StartDocPoint;

protected:
    TMDIChild* child() const { return ChildWindow(); }
    TScreenView* view() const;
    TDoublePoint docPoint(int32_t X, int32_t Y) const;
};

// At rest: the cursor and the status texts follow the mouse.
class TDefaultCmd : public TMouseCmd {
public:
    using TMouseCmd::TMouseCmd;
    void MouseMove(int32_t X, int32_t Y) override;
};

// Moves the selection with the mouse; undone by the objects' move records.
class TMoveObjectCmd : public TMouseCmd {
public:
    explicit TMoveObjectCmd(TMDIChild* Child);
    void ScrollMove(int32_t X, int32_t Y);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
    void CancelTracking();

    bool ScrollStep = false;
    TDoublePoint LastDocPoint;
    int32_t DeltaX = 0;
    int32_t DeltaY = 0;
    bool FirstMoveDone = false;
};

// Scrolls the view while a move holds the mouse in the band along the view's edges: after
// 800 ms, then at every tick of the window's timer.
class TAutoScrollCmd {
public:
    static constexpr int32_t Interval = 100;
    static constexpr int32_t StartDelay = 800;

    TAutoScrollCmd(TMDIChild* Child, TMoveObjectCmd* Move) : m_child(Child), m_move(Move) {}
    void Start();
    void Stop();
    void Execute();

    int32_t Delay = 0;
    bool Scrolling = false;

private:
    TMDIChild* m_child;
    TMoveObjectCmd* m_move;
};

// The band along the view's edges where a move scrolls the view: -1 or +1 per axis towards the
// edge it is near, 0 off the band.
QPoint AutoScrollDirection(TMDIChild* Child, int32_t X, int32_t Y);

class TMoveCmd : public TMouseCmd {
public:
    explicit TMoveCmd(TMDIChild* Child);
    ~TMoveCmd() override;
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
    void AutoScrollTick() { m_autoScroll->Execute(); }

    TMoveObjectCmd* MoveObject() const { return m_moveObject.get(); }
    bool AutoScrollStarted = false;

protected:
    std::unique_ptr<TMoveObjectCmd> m_moveObject;
    std::unique_ptr<TAutoScrollCmd> m_autoScroll;
};

// A move with the right button: at the release the drag menu asks whether to move the objects
// there, copy them there or cancel.
class TPopMoveCmd : public TMoveCmd {
public:
    using TMoveCmd::TMoveCmd;
    // Pops the drag menu up at the release when the objects moved; True when the move ends here
    // (released outside the view, or not moved) and is to be cancelled.
    bool ShowMenu();
    // The menu's answer: pcMoveHere, pcCopyHere or pcCancel. A copy is one undo entry.
    void Choose(uint8_t Code);
};

class TResizeObjectCmd : public TMouseCmd {
public:
    explicit TResizeObjectCmd(TMDIChild* Child);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;

    bool Started = false;
};

// Resizes the selection by the grip under the press.
class TResizeCmd : public TMouseCmd {
public:
    explicit TResizeCmd(TMDIChild* Child);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;

private:
    std::unique_ptr<TResizeObjectCmd> m_resize;
};

// The rubber band from the press to the mouse.
class TDrawLassoCmd : public TMouseCmd {
public:
    explicit TDrawLassoCmd(TMDIChild* Child);
    ~TDrawLassoCmd() override;
    void MouseMove(int32_t X, int32_t Y) override;

    QRect Band;
};

// Selects the objects the band touches.
class TSelLassoCmd : public TDrawLassoCmd {
public:
    using TDrawLassoCmd::TDrawLassoCmd;
    bool Finish() override;
};

// Zooms the view to the band when it is wider and higher than 10 pixels.
class TZoomLassoCmd : public TDrawLassoCmd {
public:
    using TDrawLassoCmd::TDrawLassoCmd;
    ~TZoomLassoCmd() override;
};

// The object a drawing tool made at the press: undo takes it out of the layer, redo puts an
// equal one back at the end.
class TCreateObjectCmd : public TMouseCmd {
public:
    TCreateObjectCmd(TMDIChild* Child, int32_t Tool);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
    void Undo() override;
    void Redo() override;
    void CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const override;

    int32_t Tool;
    bool Created = false;
    bool Undone = false;
    TGlyphData_Ge* CreatedData = nullptr;

private:
    // The picture tools: the object takes a picture file chosen by the user or a scan; False
    // when there is none.
    bool pictureFromFile();
    bool pictureFromScanner();
    // A picture drawn larger than 4 x 4 units is stretched to the box drawn.
    void fitPicture(double Width, double Height);

    std::unique_ptr<TGlyphData_Ge> m_saved;
    std::unique_ptr<document::TMemento> m_geometry;
};

// A drawing tool: the object is made at the press and sized while the mouse is dragged.
class TCreateCmd : public TMouseCmd {
public:
    explicit TCreateCmd(TMDIChild* Child);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
    void Undo() override {}
    void Redo() override {}

    int32_t Tool;

private:
    std::unique_ptr<TCreateObjectCmd> m_create;
    bool m_sizing = false;
};

// Turning by the mouse has no gesture of its own: moves are ignored and nothing is recorded.
class TRotateCmd : public TMouseCmd {
public:
    using TMouseCmd::TMouseCmd;
    void MouseMove(int32_t, int32_t) override {}
};

// A new guide line from the guide tools, following the mouse until it is dropped.
class TCreateGuideCmd : public TMouseCmd {
public:
    TCreateGuideCmd(TMDIChild* Child, bool Vertical);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
};

// The guide line under the press follows the mouse until it is dropped.
class TMoveGuideCmd : public TMouseCmd {
public:
    explicit TMoveGuideCmd(TMDIChild* Child);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
};

// Opens the in-place editor of the barcode whose data lies under the press.
class TPreEditBCCmd : public TMouseCmd {
public:
    explicit TPreEditBCCmd(TMDIChild* Child);
};

// Selects characters of the text in edit from the press to the mouse.
class TSelTextCmd : public TMouseCmd {
public:
    explicit TSelTextCmd(TMDIChild* Child);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;
    // The text menu at a right release; answers the mouse command that follows (text editing).
    uint8_t ShowMenu();
};

// Drags the selected characters of the text in edit into another text, or onto empty space
// as a new text object; a move cuts them from their text (which goes when left empty), a copy
// leaves it. Only what it runs is recorded: the cut and the drop share one entry.
class TDragTextCmd : public TMouseCmd {
public:
    TDragTextCmd(TMDIChild* Child, bool MoveText);
    void MouseMove(int32_t X, int32_t Y) override;
    bool Finish() override;

    int32_t SourceText = -1;
    bool MoveText;

private:
    // The drop joins the cut's entry for a move, makes its own for a copy.
    void record(std::unique_ptr<TCmd_GE> Drop) const;
};

// The animation mode: the selection walks a square, one step per timer tick, and goes back to
// its place when the mode ends.
class TAnimCmd : public TMouseCmd {
public:
    explicit TAnimCmd(TMDIChild* Child);
    ~TAnimCmd() override;
    void Execute() override;
    void Step();

    bool StepDown = false;
    bool StepRight = true;
    int32_t Counter = 0;
};

} // namespace vantu::designer
