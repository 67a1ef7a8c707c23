#pragma once

#include "design/FDDialogs.h"
#include "design/FDGeometry.h"
#include "platform/error/EVantuError.h"
#include "platform/filer/ObjectFiler.h"

#include <QColor>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPainter;
class QRubberBand;
class QTimer;

// The run-time form designer: a component that turns a form of the running program (its
// owner, a widget) into a design surface. While active it takes the mouse and the keyboard of
// the form: controls are selected with the mouse, a rubber band or the keys, moved and sized
// with the mouse or the arrows, snapped to a dotted grid, aligned, sized, copied and pasted as
// form text, and the form is saved to and loaded from form files. Every change is reported
// through the events, so that a host window can show properties and keep a modified flag.
namespace vantu::design {

class EFormDesigner : public EVantuError {
public:
    explicit EFormDesigner(const std::string& message) : EVantuError("EFormDesigner", message) {}
};

enum TProtectMode { pmUnselect, pmLockKeyboard };
enum TMessageProcessor { mpEvent, mpHook };
enum TAlignmentPaletteOption { apAutoShow, apStayOnTop, apShowHints, apFlatButtons };

// A set of enumeration values.
template <class E> class TEnumSet {
public:
    TEnumSet() = default;
    TEnumSet(std::initializer_list<E> values) {
        for (E v : values)
            m_bits |= 1u << v;
    }
    bool Contains(E v) const { return m_bits & (1u << v); }
    TEnumSet& Include(E v) {
        m_bits |= 1u << v;
        return *this;
    }
    TEnumSet& Exclude(E v) {
        m_bits &= ~(1u << v);
        return *this;
    }
    friend bool operator==(const TEnumSet&, const TEnumSet&) = default;

private:
    uint32_t m_bits = 0;
};
using TAlignmentPaletteOptions = TEnumSet<TAlignmentPaletteOption>;
using TGrabPositions = TEnumSet<TGrabPosition>;

// Colours as 0x00BBGGRR or system colours; clNone takes the form's own.
using TColor = int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGray = 0x808080;

class TCustomFormDesigner;
class TfrmAlignmentPalette;
class TDesignOverlay;

// Whether a control is visible as the form defines it: a hidden control that the designer
// shows while designing still counts as hidden (form classes read their Visible through it).
bool IsVisibleControl(const QWidget* widget);
// Makes a control visible or not as the form defines it; a control in design state stays on the
// surface while designing and hides when the designer lets the form go.
void SetVisibleControl(QWidget* widget, bool visible);

// The dynamic property holding the tab order given to a control (the tab order dialog, a form
// file); none before one was given.
inline constexpr char kTabOrderProperty[] = "vantuTabOrder";
// Chains the focus of the form's named controls in their tab order: in each parent, the
// windowed children by the order they were given (those without one after them, as they
// were made), each followed by the controls inside it.
void ApplyTabOrder(QWidget* form);

// One of the eight handle windows around the current control.
class TGrabHandle : public QWidget {
    Q_OBJECT
public:
    TGrabHandle(TCustomFormDesigner& designer, TGrabPosition position, QWidget* parent);
    TGrabPosition Position() const { return m_position; }
    bool Locked = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TCustomFormDesigner& m_designer;
    TGrabPosition m_position;
};

// The icon that stands for a non-visual component of the form.
class TComponentContainer : public QWidget {
    Q_OBJECT
public:
    TComponentContainer(TCustomFormDesigner& designer, QObject* component, QWidget* form);
    ~TComponentContainer() override;
    QObject* Component() const { return m_component; }
    QLabel* Caption() const { return m_caption; }
    // Caption and place again, from the component.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TCustomFormDesigner& m_designer;
    QPointer<QObject> m_component;
    QLabel* m_caption;
    QPixmap m_bitmap;
    bool m_placing = false;
};

// The component reader of loading and pasting: a pasted component whose name is taken gets a
// new one, and a faulty property is skipped unless the designer's OnReadError says otherwise.
class TFDReader : public filer::TObjectReader {
public:
    TFDReader(TCustomFormDesigner& designer, QByteArray binary);
    TCustomFormDesigner& Designer() const { return m_designer; }

    // After the form's own record was read: a form named like one of its components (whose
    // stored names go first) is named apart, so that a reference never names both.
    void KeepRootApart();

protected:
    void SetName(QObject* component, QString& name) override;
    bool Error(const QString& message) override;
    void Loaded(QObject* component) override;

private:
    bool taken(const QString& name, const QObject* component);

    TCustomFormDesigner& m_designer;
    // The names of the form's components (in lower case), gathered once per reader and kept
    // up to date with every name it gives, so that a name is found without walking the form.
    std::unique_ptr<QSet<QString>> m_names;
    QHash<QString, int> m_nextNumber;
    // Reading the form's own record: its components keep their names before its own.
    bool m_readingRoot = false;
};

class TCustomFormDesigner : public QObject {
    Q_OBJECT
public:
    // `owner` is the form to design.
    explicit TCustomFormDesigner(QObject* owner = nullptr);
    ~TCustomFormDesigner() override;

    // ---- settings
    bool ClearBeforeLoad = true;
    TMessageProcessor MessageProcessor() const { return m_messageProcessor; }
    void SetMessageProcessor(TMessageProcessor value);
    const QStringList& LockedControls() const { return m_locked.Names; }
    void SetLockedControls(const QStringList& value);
    bool LockedInverse() const { return m_locked.Inverse; }
    void SetLockedInverse(bool value);
    TChildrenMode LockChildren() const { return m_locked.Children; }
    void SetLockChildren(TChildrenMode value);
    const QStringList& ProtectedControls() const { return m_protected.Names; }
    void SetProtectedControls(const QStringList& value);
    bool ProtectedInverse() const { return m_protected.Inverse; }
    void SetProtectedInverse(bool value);
    TChildrenMode ProtectChildren() const { return m_protected.Children; }
    void SetProtectChildren(TChildrenMode value);
    TProtectMode ProtectMode() const { return m_protectMode; }
    void SetProtectMode(TProtectMode value);
    const QStringList& TransparentControls() const { return m_transparent.Names; }
    void SetTransparentControls(const QStringList& value);
    bool TransparentInverse() const { return m_transparent.Inverse; }
    void SetTransparentInverse(bool value);
    TChildrenMode TransparentChildren() const { return m_transparent.Children; }
    void SetTransparentChildren(TChildrenMode value);
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    int32_t GridStep() const { return m_gridStep; }
    void SetGridStep(int32_t value);
    bool SnapToGrid = false;
    bool DisplayGrid() const { return m_displayGrid; }
    void SetDisplayGrid(bool value);
    TColor DesignerColor() const { return m_designerColor; }
    void SetDesignerColor(TColor value);
    TColor GridColor() const { return m_gridColor; }
    void SetGridColor(TColor value);
    bool ShowMoveSizeHint() const { return m_showMoveSizeHint; }
    void SetShowMoveSizeHint(bool value);
    bool ShowComponentHint() const { return m_showComponentHint; }
    void SetShowComponentHint(bool value);
    int32_t GrabSize() const { return m_grabSize; }
    void SetGrabSize(int32_t value);
    TAlignmentPaletteOptions AlignmentPalette() const { return m_alignmentPalette; }
    void SetAlignmentPalette(TAlignmentPaletteOptions value);
    TColor NormalGrabBorder() const { return m_grabColors[0]; }
    void SetNormalGrabBorder(TColor value) { setGrabColor(0, value); }
    TColor NormalGrabFill() const { return m_grabColors[1]; }
    void SetNormalGrabFill(TColor value) { setGrabColor(1, value); }
    TColor MultiGrabBorder() const { return m_grabColors[2]; }
    void SetMultiGrabBorder(TColor value) { setGrabColor(2, value); }
    TColor MultiGrabFill() const { return m_grabColors[3]; }
    void SetMultiGrabFill(TColor value) { setGrabColor(3, value); }
    TColor LockedGrabBorder() const { return m_grabColors[4]; }
    void SetLockedGrabBorder(TColor value) { setGrabColor(4, value); }
    TColor LockedGrabFill() const { return m_grabColors[5]; }
    void SetLockedGrabFill(TColor value) { setGrabColor(5, value); }
    bool KeySelect = true;
    bool KeyMove = true;
    bool ShowNonVisual() const { return m_showNonVisual; }
    void SetShowNonVisual(bool value);
    bool ShowComponentCaptions() const { return m_showComponentCaptions; }
    void SetShowComponentCaptions(bool value);
    bool MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(bool value);
    QWidget* DesignControl() const { return m_designControl; }
    void SetDesignControl(QWidget* value);

    // ---- events; the first argument is the designer
    using TNotifyEvent = std::function<void(TCustomFormDesigner&)>;
    using TControlNotifyEvent = std::function<void(TCustomFormDesigner&, QObject* TheControl)>;
    using TKeyEvent = std::function<void(TCustomFormDesigner&, int& Key, Qt::KeyboardModifiers)>;
    TControlNotifyEvent OnMoveSizeControl;
    TNotifyEvent OnChange;
    // Declared for hosts that keep per-control settings; the designer never raises them.
    std::function<void(TCustomFormDesigner&, QWidget*TheControl, const QString&IniFile)>
        OnLoadControl, OnSaveControl;
    TControlNotifyEvent OnSelectControl;
    TNotifyEvent OnSelectionChange;
    TControlNotifyEvent OnAddControl;
    TControlNotifyEvent OnDeleteControl;
    TControlNotifyEvent OnControlDblClick;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    // While messages are locked: every event of the form; Swallow keeps it from its widget.
    std::function<void(TCustomFormDesigner&, QObject* Target, QEvent* Msg, bool& Swallow)>
        OnMessage;
    std::function<void(TCustomFormDesigner&, QWidget* TheControl, TFDRect& LimitRect)> OnMoveLimit;
    std::function<void(TCustomFormDesigner&, QWidget* TheControl, QPoint& MinSize, QPoint& MaxSize)>
        OnSizeLimit;
    std::function<void(TFDReader& Reader, const QString& Message, bool& Handled)> OnReadError;
    std::function<void(TCustomFormDesigner&, TGrabPositions& VisibleGrabs,
                       TGrabPositions& EnabledGrabs)>
        OnCustomizeGrabs;
    std::function<void(TCustomFormDesigner&, QObject*TheComponent, QString&Text)> OnComponentHint,
        OnComponentCaption;
    std::function<void(TCustomFormDesigner&, QObject* TheComponent, QPixmap& Bitmap)>
        OnComponentBitmap;
    std::function<void(TCustomFormDesigner&, QObject* TheComponent, bool& Editable)>
        OnComponentEditable;
    std::function<void(TCustomFormDesigner&, QObject*TheComponent)> OnCopyComponent,
        OnPasteComponent;
    std::function<void(TCustomFormDesigner&, bool& Handled)> OnContextPopup;
    // Each record of a file or a paste, before anything of it is made: an exception refuses it
    // as the reader's own errors do (what the host bounds beyond the text's own limits).
    std::function<void(TCustomFormDesigner&, const QByteArray& Record)> OnCheckRecord;

    // ---- state and selection
    bool Active() const { return m_active; }
    void SetActive(bool value);
    // The designed form.
    QWidget* Form() const { return m_form; }
    QWidget* Control() const;
    void SetControl(QWidget* value);
    int ControlCount() const { return int(m_selection.size()); }
    QWidget* Controls(int index) const;
    void AddControl(QWidget* control);
    void DeleteControl(QWidget* control);
    void ClearControls();
    void SelectAll();
    bool IsLockedControl(QWidget* control) const;
    bool IsProtectedControl(QWidget* control) const;
    bool IsTransparentControl(QWidget* control) const;
    void LockMessages() { ++m_lockCount; }
    void UnlockMessages();
    bool MessagesLocked() const { return m_lockCount > 0; }
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate() {
        if (m_updateCount > 0)
            --m_updateCount;
    }
    void UpdateGrabs();
    void EndTracking();

    // ---- commands on the selection and the form
    void AlignControls(int Horizontal, int Vertical);
    void SizeControls(int WidthMode, int Width, int Height, int HeightMode);
    void AlignToGrid(QWidget* control);
    bool AlignDialog();
    bool SizeDialog();
    bool TabOrderDialog();
    void ShowAlignmentPalette();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void ClearForm();
    void SaveToFile(const QString& FileName, bool AsText);
    void LoadFromFile(const QString& FileName, bool AsText);
    // The text SaveToFile writes, refused (EFilerError) beyond what a form file holds, as a
    // save would be.
    QByteArray FormText();
    bool FilterSelection(QWidget* control, bool DropLocked);

    // The alignment palette while active.
    TfrmAlignmentPalette* Palette() const { return m_palette; }
    // The icons of the form's non-visual components.
    QList<TComponentContainer*> Icons() const;
    // The drawing of one grab kind: 0 normal, 1 multi-selection, 2 locked.
    QPixmap GrabBitmap(int kind) const { return m_grabBitmaps[kind]; }
    // The brush the grid is painted with.
    const QBrush& GridBrush() const;
    // A widget the designer puts on the form (handles, icons, their captions, overlays).
    bool IsDesignerWidget(const QObject* object) const;

    // Whether a control of the form takes part in design: a named widget inside the form
    // that is none of the designer's own, or an icon.
    bool Belongs(const QWidget* widget) const;
    // Controls that hold others (the form, or a class saying so) and windowed controls
    // (every widget, except classes that say they are drawn on their parent).
    static bool AcceptsControls(const QWidget* widget);
    static bool IsWindowedControl(const QWidget* widget);

protected:
    // Returns true when the event is swallowed.
    virtual bool ProcessMessage(QObject* target, QEvent* event);
    virtual void DoMoveSizeControl();
    virtual void DoChange();
    virtual void DoSelectControl(QWidget* control);
    virtual void DoSelectionChange();
    virtual void DoAddControl(QWidget* control);
    virtual void DoDeleteControl(QWidget* control);
    virtual void Update();
    virtual void DrawGrab(QPainter& painter, const QRect& rect, int kind);
    virtual void GetComponentHint(QObject* component, QString& text);

private:
    friend class TDesignRouter;
    friend class TGrabHandle;
    friend class TComponentContainer;
    friend class TFDReader;
    friend class TDesignOverlay;

    struct TNameList {
        QStringList Names;
        bool Inverse = false;
        TChildrenMode Children = cmNone;
    };
    enum TDragState { dsNone, dsMoveSize, dsBand };

    bool matches(const TNameList& list, QWidget* control) const;
    QStringList namesOf(const QObject* component) const;
    bool isLive(const QObject* object) const;
    void listChanged();
    void setGrabColor(int index, TColor value);
    QColor color(TColor value, QColor fallback) const;
    void createResources();
    void freeResources();
    void rebuildGrid();
    void setDesigning(bool on);
    bool designState(QWidget* w) const;
    void applyDesignState(QWidget* w, bool on);
    void idleSweep();
    void scheduleIdle();
    bool formIsActive() const;
    void clearActiveControl();
    void controlDestroyed(QObject* object);

    // Hit testing and the handles.
    QWidget* controlAt(QWidget* window, QPoint local) const;
    QWidget* windowedControlAt(QWidget* window) const;
    TGrabHandle* handleOf(QObject* object) const;
    void pointHandles(QWidget* target);
    void layoutHandles(bool hideFirst);
    void enableHandles(bool enabled);
    void drawMarks(QWidget* control);
    void drawAllMarks();
    void repaint(QWidget* control);
    QList<QWidget*> formComponents() const;
    TFDRect boundsOf(const QWidget* w) const;
    void setBounds(QWidget* w, const TFDRect& r);
    TFDRect clientOf(const QWidget* w) const;

    // Tracking.
    bool mouseDown(QWidget* window, QMouseEvent* event);
    bool mouseMove(QWidget* window, QMouseEvent* event);
    bool mouseUp(QWidget* window, QMouseEvent* event);
    bool doubleClick(QWidget* window, QMouseEvent* event);
    bool rightDown(QWidget* window, QMouseEvent* event);
    bool rightUp(QWidget* window, QMouseEvent* event);
    bool keyDown(QWidget* window, QKeyEvent* event);
    bool keyUp(QWidget* window, QKeyEvent* event);
    void startBand(QWidget* window, QPoint global);
    void updateFrames();
    void showHint(const QString& text, int below);
    void hideHint();
    void componentHintMove(QWidget* control);
    void hintTimerTick();
    QWidget* nextControl(bool forward) const;
    QPoint clampedCursor(QPoint global) const;
    bool inDesignArea(QWidget* window) const;

    // Icons.
    void createIcons();
    void destroyIcons();

    // Streaming.
    QByteArray writeComponents(const QList<QObject*>& components);
    QByteArray writeForm();
    void readForm(const QByteArray& binary);

    QPointer<QWidget> m_form;
    bool m_active = false;
    bool m_destroying = false;
    bool m_formDying = false;
    TMessageProcessor m_messageProcessor = mpEvent;
    TNameList m_locked, m_protected, m_transparent;
    TProtectMode m_protectMode = pmUnselect;
    QPointer<QMenu> m_popupMenu;
    int32_t m_gridStep = 8;
    bool m_displayGrid = false;
    TColor m_designerColor = clNone;
    TColor m_gridColor = clNone;
    bool m_showMoveSizeHint = true;
    bool m_showComponentHint = false;
    int32_t m_grabSize = 5;
    TAlignmentPaletteOptions m_alignmentPalette{apStayOnTop, apShowHints};
    TColor m_grabColors[6] = {clBlack, clBlack, clGray, clGray, clBlack, clGray};
    bool m_showNonVisual = true;
    bool m_showComponentCaptions = false;
    bool m_multiSelect = true;
    QPointer<QWidget> m_designControl;

    std::vector<QPointer<QWidget>> m_selection;
    int m_lockCount = 0;
    int m_updateCount = 0;

    // Tracking state.
    TDragState m_dragState = dsNone;
    TGrabPosition m_grabPosition = gpNone;
    QPoint m_dragStart;
    TFDRect m_dragRect;
    QRect m_limitRect; // screen
    QPoint m_bandAnchor, m_bandCorner;
    int m_bandMoves = 0;
    QPointer<QWidget> m_bandContainer;
    QPoint m_lastPress;
    QPoint m_cursor; // screen, at the last mouse event
    QPointer<QWidget> m_popupTarget;
    QPointer<QWidget> m_hintControl;

    // Resources of the active state.
    QPointer<TfrmAlignmentPalette> m_palette;
    QPixmap m_grabBitmaps[3];
    std::unique_ptr<QBrush> m_gridBrush;
    QPointer<QLabel> m_hintWindow;
    QTimer* m_hintTimer = nullptr;
    std::vector<QPointer<TGrabHandle>> m_handles;
    QPointer<QWidget> m_handleTarget;
    bool m_handlesEnabled = true;
    QPointer<TDesignOverlay> m_overlay;
    QPointer<QRubberBand> m_band;
    bool m_idlePending = false;
};

class TFormDesigner : public TCustomFormDesigner {
    Q_OBJECT
public:
    using TCustomFormDesigner::TCustomFormDesigner;
};

} // namespace vantu::design
