#pragma once

#include "design/CustomControls.h"
#include "design/FDMain.h"
#include "design/IFormularyDesign.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMetaProperty>
#include <QPointer>
#include <QTableWidget>

#include <functional>

class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

// The designer of custom data-entry forms as the host embeds it: the container window with the
// control palette, the design window holding the form being designed and the property
// inspector, and the commands the host forwards to them.
namespace vantu::design {

class TfrmContainer;

enum TDesignFileState { dfsSaved = 0, dfsNew = 1, dfsModified = 2 };

// The engine of the design window: its refresh made reachable.
class TDesignEngine : public TFormDesigner {
    Q_OBJECT
public:
    using TFormDesigner::TFormDesigner;
    void Refresh() { Update(); }
};

// The form being designed: its root object is what a form file stores.
class TfrmDesign : public QWidget {
    Q_OBJECT
public:
    enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
    Q_ENUM(TFormBorderStyle)

private:
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(vantu::filer::TColorValue Color READ Color WRITE SetColor)
    Q_PROPERTY(vantu::design::TFont* Font READ Font)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int HelpContext MEMBER HelpContext)
    Q_PROPERTY(QByteArray Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(QMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    // The design window's own handlers, bound by name in every form file.
    Q_PROPERTY(vantu::filer::TMethodName OnActivate READ OnActivate)
    Q_PROPERTY(vantu::filer::TMethodName OnCloseQuery READ OnCloseQuery)
    Q_PROPERTY(vantu::filer::TMethodName OnCreate READ OnCreate)
    Q_PROPERTY(vantu::filer::TMethodName OnDblClick READ OnDblClick)
    Q_PROPERTY(vantu::filer::TMethodName OnKeyDown READ OnKeyDown)
    Q_PROPERTY(vantu::filer::TMethodName OnMouseDown READ OnMouseDown)
    Q_PROPERTY(vantu::filer::TMethodName OnResize READ OnResize)
    // A form's size is always written, whatever it is.
    Q_CLASSINFO("NoDefault", "Width,Height")

public:
    // Container may be none for the class's defaults in the form file writer.
    TfrmDesign(TfrmContainer* Container, QWidget* Parent);
    ~TfrmDesign() override;

    TDesignEngine* Engine() const { return m_engine; }
    // The form information component "fiFormularyInfo"; none in a file that lacks it.
    TFormularyInfo* Info() const;
    // Adds a fresh form information component when the form has none.
    void EnsureInfo();
    TfrmContainer* Container() const { return m_container; }
    // The frame the window sits in on the container's area.
    QWidget* Frame() const;

    int Left() const;
    void SetLeft(int Value);
    int Top() const;
    void SetTop(int Value);
    int Width() const { return width(); }
    void SetWidth(int Value);
    int Height() const { return height(); }
    void SetHeight(int Value);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle Value) { m_borderStyle = Value; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& Text);
    filer::TColorValue Color() const { return m_color; }
    void SetColor(filer::TColorValue Value);
    TFont* Font() const { return m_font; }
    // The container's Form popup; a form file names it and never changes it.
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* Menu) { m_popupMenu = Menu; }
    filer::TMethodName OnActivate() const { return handler("FormActivate"); }
    filer::TMethodName OnCloseQuery() const { return handler("FormCloseQuery"); }
    filer::TMethodName OnCreate() const { return handler("FormCreate"); }
    filer::TMethodName OnDblClick() const { return handler("FormDblClick"); }
    filer::TMethodName OnKeyDown() const { return handler("FormKeyDown"); }
    filer::TMethodName OnMouseDown() const { return handler("FormMouseDown"); }
    filer::TMethodName OnResize() const { return handler("FormResize"); }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool Value) { m_showHint = Value; }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& Text) { setToolTip(Text); }
    // The design window's topic; a bare window (the writer's defaults) has none.
    int HelpContext = 0;
    // The form's icon, as an ".ico" file holds it; empty for none.
    QByteArray Icon() const { return m_icon; }
    void SetIcon(const QByteArray& Data);
    // A picture chosen for the form (an image's, the icon) whose image takes NewBytes decoded
    // in place of one of OldBytes: Apply puts it in when the form's pictures stay within their
    // bound, Undo takes it out again when the form's text would pass what a form file holds.
    // A refusal is shown; true when the picture was kept.
    bool FitPicture(qint64 OldBytes, qint64 NewBytes, const std::function<void()>& Apply,
                    const std::function<void()>& Undo);

    // The control of a palette kind (1 to 13), owned by the design window; none for others.
    QWidget* CreatePaletteControl(int Kind);
    // Names a new control Base and the first free number (Base: its class name less the "T").
    bool MakeUniqueName(QWidget* Control);
    // Each rename of a custom control reaches the inspector's control list.
    void HookRename(QWidget* Control);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // A bare design window (the writer's defaults) has no handlers.
    filer::TMethodName handler(const char* Name) const {
        return m_container ? filer::TMethodName{QLatin1String(Name)} : filer::TMethodName{};
    }
    void applyFont();
    void onMessage(QObject* Target, QEvent* Event, bool& Swallow);
    void onSelect(QObject* Control);
    void onKeyDown(int& Key, Qt::KeyboardModifiers Modifiers);
    void onDoubleClick(QObject* Control);

    TfrmContainer* m_container;
    TDesignEngine* m_engine = nullptr;
    filer::TColorValue m_color{int32_t(0x8000000F)};
    TFont* m_font = nullptr;
    TFormBorderStyle m_borderStyle = bsSizeable;
    QPointer<QMenu> m_popupMenu;
    bool m_showHint = false;
    QByteArray m_icon;
};

// The published properties of the design window or of the one selected control, limited to
// a fixed list of names; a list above names the controls known to it.
class TfrmPropertyEditor : public QWidget {
    Q_OBJECT
public:
    TfrmPropertyEditor(TfrmContainer& Container, QWidget* Parent);

    // The names the grid may show, set members among them.
    static const QStringList& PropertyFilter();

    void RefreshInspector();
    void AddToControlList(QWidget* Control);
    void RemoveFromControlList(QWidget* Control);
    void ControlRenamed(QObject* Sender, const QString& OldName, const QString& NewName);
    // The object the grid shows; none.
    QObject* Inspected() const { return m_inspected; }
    // The names of the rows, in order (set members as "Anchors.akLeft").
    QStringList RowNames() const;
    // Edits a row as the user would: the text of its value.
    bool EditRow(const QString& Name, const QString& Value);
    QComboBox* ControlList() const { return m_list; }
    QTableWidget* Grid() const { return m_grid; }

    // Moving the inspector by its title: the sticking to the container's edges.
    void BeginDrag(QPoint Global);
    void DragTo(QPoint Global);
    void EndDrag() { m_dragging = false; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct TEntry {
        QString Text;
        QPointer<QObject> Object;
    };
    static QString entryText(const QObject* Object);
    void reloadList();
    void inspect(QObject* Target);
    void fillGrid();
    void addRows(QObject& Object, const QString& Prefix, const QString& Indent);
    static QString pictureText(const TPicture& Picture);
    void choosePicture(TPicture& Picture, const QString& FileName);
    bool resolveRow(const QString& RowName, QObject*& Object, QMetaProperty& Property,
                    QString& Member) const;
    void picked(int Index);
    void cellEdited(QTableWidgetItem* Item);
    void cellDoubleClicked(QTableWidgetItem* Item);
    int dockedWidth() const;

    TfrmContainer& m_container;
    QList<TEntry> m_entries;
    QComboBox* m_list = nullptr;
    QTableWidget* m_grid = nullptr;
    QWidget* m_title = nullptr;
    QPointer<QObject> m_inspected;
    bool m_filling = false;
    bool m_dragging = false;
    QPoint m_dragPoint;
    QPoint m_dragOrigin;
    bool m_holdHorizontal = false;
    bool m_holdVertical = false;
};

// The frame the designer places in the host's panel.
class TfrmContainer : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmContainer(QWidget* Parent);
    ~TfrmContainer() override;

    TFormularyDesignEvents Events;
    IData_IT* Data = nullptr;
    TPrinterVar* PrintParam = nullptr;
    int PendingKind = 0;

    TfrmDesign* Design() const { return m_design; }
    TfrmPropertyEditor* Inspector() const { return m_inspector; }
    QMdiArea* Area() const { return m_area; }
    QToolBar* Palette() const { return m_palette; }
    QAction* PaletteButton(const QString& Name) const;
    QMenu* ControlPopup() const { return m_controlPopup; }
    QMenu* FormPopup() const { return m_formPopup; }

    // Builds the design window and the inspector (the first time and for every new form).
    void CreateWindows();
    WId AppHandle = 0;
    // Show: palette, inspector and design window; a new form.
    void ShowDesigner();

    // Host call-backs: skipped when unset, an unset query answers false.
    void SetItemEnabled(uint16_t Id, bool Enabled);
    bool IsItemEnabled(uint16_t Id) const;
    void SetItemDown(uint16_t Id, bool Down);
    bool IsItemDown(uint16_t Id) const;

    // A command reached from a key or a menu: a failure is shown and logged, never passed on.
    void RunShown(const std::function<void()>& Command,
                  const QString& Name = QStringLiteral("Command"));
    template <class R> void RunShown(R (TfrmContainer::*Command)()) {
        RunShown([this, Command] { (this->*Command)(); });
    }

    // Editing commands. Paste passes a refused block on (the blocks before it stay).
    void Copy();
    void Cut();
    void Paste();
    void Delete();
    void SelectAll();
    void Lock();
    void PopupLock();
    void AlignToGrid();
    void BringToFront();
    void SendToBack();
    void TabOrder();
    void AlignDialog();
    void SizeDialog();
    void AlignmentPalette();
    void ShowInspector();
    void Option();
    void ReloadSettings();

    // File state and name.
    TDesignFileState FileState() const { return m_state; }
    void SetFileState(TDesignFileState State);
    void MarkModified() { SetFileState(dfsModified); }
    void SetFileName(const QString& Text);
    QString GetFileName() const;
    bool IsNewForm() const;
    void RetranslateStatus();
    QLabel* StatusPanel(int Index) const { return m_status[Index]; }

    // File commands. A failed one is shown and logged; it answers false.
    void New();
    void Open();
    void OpenFile(const QString& FileName);
    bool Save();
    bool SaveAs();
    bool QueryClose();
    void Run();
    void NewEmptyForm();
    bool LoadForm(const QString& FileName);
    // The dialog's proposal for a new form: "Form" and the first number whose file is not in
    // the forms folder.
    QString NextFreeFormName() const;
    // Enables the panel buttons of the kinds the form does not hold.
    void EnablePanelButtons();

    // Bar layout: kept per user, as the host keeps its own.
    void LoadBarLayout();
    void SaveBarLayout();

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    // The question before a modified form is left: Yes (saved), No, Cancel.
    int askToSave();
    bool saveTo(const QString& FileName);
    bool saveWithDialog();
    void fileError(const QString& Command, const std::exception& Error);
    void buildPalette();
    void buildPopups();

    TfrmDesign* m_design = nullptr;
    TfrmPropertyEditor* m_inspector = nullptr;
    QMdiArea* m_area = nullptr;
    QMdiSubWindow* m_frame = nullptr;
    QToolBar* m_palette = nullptr;
    QActionGroup* m_paletteGroup = nullptr;
    QMap<QString, QAction*> m_buttons;
    QMenu* m_controlPopup = nullptr;
    QMenu* m_formPopup = nullptr;
    QLabel* m_status[3] = {};
    TDesignFileState m_state = dfsNew;
};

// Whether a control is one of the database panels or the form information component: never
// copied, and the first selected one stops a cut.
bool IsFixedPart(const QObject* Control);

} // namespace vantu::design
