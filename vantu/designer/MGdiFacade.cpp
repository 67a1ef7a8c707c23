/*
 * Manages the label windows of an MDI area and passes the Design module's commands to the one that
 * is active. The active window is worked out from the area at each call, never stored, so a
 * command reaches whichever label is in front at that moment. Commands that alter a label first
 * ask mayChange, while viewing, copying and selecting need only a window. CreateChildWindow hands
 * the facade's callbacks to the new window and activates it, after which OpenDocument or
 * InitNewDocument fills it. A few flags link calls that happen apart: who is closing a window,
 * whether formats are being reloaded, and whether the last opening failed.
 */
#include "vantu/designer/MGdiFacade.h"

#include "common/ProgramState.h"
#include "common/zFormatData.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGDIObserver.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gRectoVersoChildwin.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gZoomMg.h"
#include "vantu/document/gBarCodeData.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace vantu::designer {

namespace {

// Gives null for a null window and for a subwindow whose widget is no label window, so callers can
// pass whatever the area returns and test only the result.
TMDIChild* childOf(QMdiSubWindow* Sub) {
    return Sub ? dynamic_cast<TMDIChild*>(Sub->widget()) : nullptr;
}

// The format plug-in for the time of one use.
class TFormatLease {
public:
    // Intf stays null when no GetFormat callback is set or when it supplies nothing, so users of
    // the lease must test it.
    explicit TFormatLease(const TGdiFacade& Facade) : m_facade(Facade) {
        if (m_facade.GetFormat)
            m_facade.GetFormat(Intf);
    }
    // Gives back only what was obtained, on whichever path the user of the lease returns.
    ~TFormatLease() {
        if (Intf && m_facade.ReleaseFormat)
            m_facade.ReleaseFormat(Intf);
    }
    // A copy would release the same plug-in a second time.
    TFormatLease(const TFormatLease&) = delete;
    TFormatLease& operator=(const TFormatLease&) = delete;
    ComPtr<IFormat_It> Intf;

private:
    const TGdiFacade& m_facade;
};

} // namespace

// The connection has m_receiver as its context, so it ends when that object is destroyed. Qt also
// sends this signal with a null window when none is active any more; childOf turns that into no
// action.
TGdiFacade::TGdiFacade(QMdiArea& Area) : m_area(Area) {
    QObject::connect(&Area, &QMdiArea::subWindowActivated, &m_receiver, [](QMdiSubWindow* Sub) {
        if (TMDIChild* Child = childOf(Sub))
            Child->FormActivate();
    });
}

// Defined where TGDIObserver is a complete type, which the unique_ptrs in m_observers need in
// order to delete their objects.
TGdiFacade::~TGdiFacade() = default;

QMdiSubWindow* TGdiFacade::activeSub() const {
    QMdiSubWindow* Sub = m_area.activeSubWindow();
    if (!Sub) {
        // An MDI area that lost the focus keeps no active window; the front one acts.
        const QList<QMdiSubWindow*> Subs = m_area.subWindowList(QMdiArea::StackingOrder);
        // In stacking order the topmost window comes last.
        if (!Subs.isEmpty())
            Sub = Subs.last();
    }
    // If the window found is not a label window the answer is null; label windows behind it are
    // not searched.
    return childOf(Sub) ? Sub : nullptr;
}

TMDIChild* TGdiFacade::GetActiveChild() const {
    return childOf(activeSub());
}

TDocument* TGdiFacade::activeDocument() const {
    TMDIChild* Child = GetActiveChild();
    return Child ? Child->Document.get() : nullptr;
}

// False without a window. A true result therefore also guarantees that GetActiveChild is not null,
// and the editing methods below rely on that when they use its result unchecked.
bool TGdiFacade::mayChange() const {
    TMDIChild* Child = GetActiveChild();
    return Child && Child->Mediator->IsEditingAllowed();
}

int32_t TGdiFacade::ChildCount() const {
    int32_t Count = 0;
    for (QMdiSubWindow* Sub : m_area.subWindowList())
        Count += childOf(Sub) != nullptr;
    return Count;
}

TMDIChild* TGdiFacade::GetChild(int32_t Index) const {
    int32_t I = 0;
    for (QMdiSubWindow* Sub : m_area.subWindowList(QMdiArea::CreationOrder))
        if (TMDIChild* Child = childOf(Sub); Child && I++ == Index)
            return Child;
    return nullptr;
}

// ---- Windows and documents ----

TMDIChild* TGdiFacade::CreateChildWindow(uint8_t Kind) {
    // A new window ends the state left by a user's close, which IsDocumentOpen would otherwise
    // apply to a single new window.
    ClosingByUser = false;
    TMDIChild* Child = TGdiFactory().CreateDesignChild(Kind);
    if (!Child)
        return nullptr;
    // The callbacks are assigned once, when the window is made, so they must be set on the facade
    // before this call. A later change on the facade does not reach windows that already exist.
    Child->Mediator->IsAuthorize = IsAuthorize;
    Child->Mediator->GetFormat = GetFormat;
    Child->Mediator->ReleaseFormat = ReleaseFormat;
    Child->Mediator->Dialogs = Dialogs;
    Child->Mediator->OnColorsDialog = ChooseColors;
    Child->Mediator->OnOptionsDialog = DesignOptions;
    Child->View->OnShowEanStandardPopup = ShowEanDialogTip;
    Child->View->OnCloseEanStandardPopup = HideEanDialogTip;
    // Notice 0, a selection changed alone, reaches the module too: its toolbar follows.
    Child->Mediator->OnNotify = [this](int32_t Id) {
        // Unlike the callbacks assigned above, OnWindowNotice is looked up at each notice, so it
        // may be set or replaced after the window was made.
        if (OnWindowNotice)
            OnWindowNotice(Id);
    };
    Child->Mediator->PressRotationButton = PressRotationButton;
    Child->Mediator->OnObjectMade = [this](document::TGlyphData_Ge& Made) {
        // The symbology chosen in advance is given to newly made barcodes only. Other objects fail
        // the cast, and without a choice the barcode keeps the type it was made with.
        if (auto* Barcode = dynamic_cast<document::TBarCodeData*>(&Made);
            Barcode && NextBarcodeType)
            Barcode->SetBarcodeType(*NextBarcodeType);
    };
    // Only the active window's texts reach the main window's status line.
    Child->OnDesignStatus = [this, Child,
                             Alive = QPointer<QObject>(&m_receiver)](const QStringList& Texts) {
        // Alive is tested first because the other conditions read the facade. It turns null when
        // m_receiver is destroyed with the facade, so a status text sent by a window that outlives
        // it is dropped.
        if (Alive && ShowDesignStatus && Child == GetActiveChild())
            ShowDesignStatus(Texts);
    };
    // The window's observer of its selection goes with it.
    QObject::connect(Child, &QObject::destroyed, &m_receiver,
                     [this, Child] { m_observers.erase(Child); });
    // Everything is connected before the window joins the area, since showing and activating it
    // can already raise notices.
    QMdiSubWindow* Sub = m_area.addSubWindow(Child);
    // Closing the subwindow also deletes it together with the label window inside, which in turn
    // removes its entry from m_observers.
    Sub->setAttribute(Qt::WA_DeleteOnClose);
    // Only the first window of the facade is opened maximised; the flag stays set, so later ones
    // use a plain show.
    if (!FirstChildMaximised) {
        FirstChildMaximised = true;
        Sub->showMaximized();
    } else {
        Sub->show();
    }
    // Activated explicitly because OpenDocument and InitNewDocument work on the active window and
    // not on the returned pointer.
    m_area.setActiveSubWindow(Sub);
    return Child;
}

// A missing window counts as a failed opening. The outcome is kept in OpenFailed, and
// RefreshActiveView does nothing until a later opening succeeds.
bool TGdiFacade::OpenDocument(const QString& FileName, const QString& FormatName) {
    TMDIChild* Child = GetActiveChild();
    OpenFailed = !Child || !Child->Mediator->OpenDocument(FileName, FormatName);
    return !OpenFailed;
}

// Brings forward the first window, in creation order, that already shows the file. Both names go
// through fromStoredPath before sameFile compares them, so two spellings are judged as paths and
// not as plain text. False means the caller still has to open the file.
bool TGdiFacade::ShowDocumentWindow(const QString& FileName) {
    for (QMdiSubWindow* Sub : m_area.subWindowList(QMdiArea::CreationOrder)) {
        TMDIChild* Child = childOf(Sub);
        if (Child &&
            sameFile(fromStoredPath(Child->Document->FileName()), fromStoredPath(FileName))) {
            m_area.setActiveSubWindow(Sub);
            return true;
        }
    }
    return false;
}

// Compares the file name without its folder and without regard to case, so a window on
// /labels/Document1.dct matches document1.DCT.
bool TGdiFacade::IsDocumentNameOpen(const QString& Name) const {
    for (QMdiSubWindow* Sub : m_area.subWindowList())
        if (TMDIChild* Child = childOf(Sub);
            Child &&
            QFileInfo(Child->Document->FileName()).fileName().compare(Name, Qt::CaseInsensitive) ==
                0)
            return true;
    return false;
}

// Takes the lowest number that is free both among the open windows and in Folder. With
// Document1.dct open and Document2.dct on disk, the result is Document3.dct. The name is not
// reserved: a second call gives the same one until a window or a file takes it.
QString TGdiFacade::NewDocumentName(const QString& Folder) const {
    for (int32_t N = 1;; ++N) {
        const QString Name = QStringLiteral("Document%1.dct").arg(N);
        if (!IsDocumentNameOpen(Name) && !QFileInfo::exists(QDir(Folder).filePath(Name)))
            return Name;
    }
}

void TGdiFacade::InitNewDocument(const QString& Path) {
    TMDIChild* Child = GetActiveChild();
    if (!Child)
        return;
    // Once the document carries the path, IsDocumentNameOpen finds it, and NewDocumentName passes
    // over the name even before a file exists.
    Child->Document->MarkNew();
    Child->Document->SetFileName(Path);
    Child->setWindowTitle(Path);
}

QStringList TGdiFacade::ListOpenDocuments() const {
    QStringList Names;
    for (QMdiSubWindow* Sub : m_area.subWindowList(QMdiArea::CreationOrder))
        if (TMDIChild* Child = childOf(Sub))
            Names << Child->Document->FileName();
    return Names;
}

bool TGdiFacade::CloseActive() {
    // Raised before the close, so that NotifyWindowClosing can tell a close begun here from one
    // the user began.
    ClosingByFacade = true;
    QMdiSubWindow* Sub = activeSub();
    if (!Sub)
        return false;
    // The window asks about a modified document and may refuse.
    if (!Sub->close()) {
        // The window stays open, so the mark is taken back; otherwise the user's next close would
        // be taken for one of the facade's.
        ClosingByFacade = false;
        return false;
    }
    // Gone at once rather than when the deferred deletion of the close runs.
    delete Sub;
    return true;
}

// Stops at the first window that refuses to close; those closed before it stay closed. The loop
// depends on CloseActive deleting the window at once, because ChildCount would still count one
// that was merely waiting for deletion.
bool TGdiFacade::CloseAll() {
    bool Closed = true;
    while (Closed && ChildCount() > 0)
        Closed = CloseActive();
    return Closed;
}

// Uses up the mark set by CloseActive: a close with the mark clears it, and one without it is
// recorded as the user's.
void TGdiFacade::NotifyWindowClosing() {
    if (!ClosingByFacade)
        ClosingByUser = true;
    ClosingByFacade = false;
}

// A window being closed by the user is still in the area while the toolbar is refreshed. A count
// of one with ClosingByUser set is therefore answered as no open label.
bool TGdiFacade::IsDocumentOpen() const {
    const int32_t Count = ChildCount();
    if (Count == 1 && ClosingByUser)
        return false;
    return Count > 0;
}

QString TGdiFacade::GetActiveDocumentFileName() const {
    const TDocument* Doc = activeDocument();
    return Doc ? Doc->FileName() : QString();
}

void TGdiFacade::SaveWindowState() {
    if (QMdiSubWindow* Sub = activeSub()) {
        // The state is read before showNormal changes it. There is a single slot, so a second call
        // before RestoreWindowState replaces the first state.
        SavedWindowState = Sub->windowState();
        Sub->showNormal();
    }
}

void TGdiFacade::RestoreWindowState() {
    // Applies the saved state to the window that is active now, so the same window should be in
    // front as at the saving.
    if (QMdiSubWindow* Sub = activeSub())
        Sub->setWindowState(SavedWindowState);
}

void TGdiFacade::HideDialogs() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->HideNavigator();
}

void TGdiFacade::NextWindow() {
    m_area.activateNextSubWindow();
}

void TGdiFacade::PreviousWindow() {
    m_area.activatePreviousSubWindow();
}

void TGdiFacade::Cascade() {
    m_area.cascadeSubWindows();
}

void TGdiFacade::TileHorizontal() {
    tile(true);
}

void TGdiFacade::TileVertical() {
    tile(false);
}

// QMdiArea tiles in a grid only; the windows here share the area in one row or one column.
void TGdiFacade::tile(bool Across) {
    // Hidden and minimised windows get no share of the area.
    QList<QMdiSubWindow*> Subs;
    for (QMdiSubWindow* Sub : m_area.subWindowList(QMdiArea::CreationOrder))
        if (Sub->isVisible() && !Sub->isMinimized())
            Subs << Sub;
    if (Subs.isEmpty())
        return;
    const QSize Area = m_area.viewport()->size();
    const int N = static_cast<int>(Subs.size());
    for (int I = 0; I < N; ++I) {
        QMdiSubWindow* Sub = Subs[I];
        // A maximised window is returned to normal first, so that the geometry set below applies
        // to it.
        if (Sub->isMaximized())
            Sub->showNormal();
        if (Across) {
            // Each edge is computed from the whole width and the next window starts where this one
            // ends, so rounding leaves no gap. For a width of 1000 and three windows the left
            // edges are 0, 333 and 666, and the widths 333, 333 and 334.
            const int Left = Area.width() * I / N;
            Sub->setGeometry(Left, 0, Area.width() * (I + 1) / N - Left, Area.height());
        } else {
            const int Top = Area.height() * I / N;
            Sub->setGeometry(0, Top, Area.width(), Area.height() * (I + 1) / N - Top);
        }
    }
}

void TGdiFacade::RefreshAllChildren() {
    for (QMdiSubWindow* Sub : m_area.subWindowList())
        if (TMDIChild* Child = childOf(Sub))
            Child->update();
}

void TGdiFacade::ApplyRulerSetting() {
    for (QMdiSubWindow* Sub : m_area.subWindowList())
        if (TMDIChild* Child = childOf(Sub)) {
            // The view is laid out again before the repaint; RefreshAllChildren, by contrast, only
            // repaints.
            Child->View->Resize();
            Child->update();
        }
}

// ---- Document file and settings ----

bool TGdiFacade::Save() {
    // False covers both a save that did not take place and the lack of a window.
    TMDIChild* Child = GetActiveChild();
    return Child && Child->Mediator->Save();
}

bool TGdiFacade::SaveAs() {
    TMDIChild* Child = GetActiveChild();
    return Child && Child->Mediator->SaveAs();
}

// Does not look at how the dialog ended: caption and selection are brought in line with the
// document's present properties either way.
void TGdiFacade::EditProperties(
    const std::function<bool(document::TDocDataProperties&, uint8_t, bool&)>& Dialog) {
    TMDIChild* Child = GetActiveChild();
    if (!Child)
        return;
    TDocument& Doc = *Child->Document;
    Doc.EditProperties(Dialog);
    QString Caption = Doc.FileName();
    const QFileInfo Info(Doc.FileName());
    // A document that has no file yet is not marked read only, hence the test for existence first.
    if (Info.exists() && !Info.isWritable())
        Caption += QStringLiteral(" - Read only ");
    // A modified, write-protected label ends up as "/labels/A.dct - Read only *". A caption that
    // already holds an asterisk gets no second one.
    if ((Doc.GetState() & dsModified) && !Caption.contains(QLatin1Char('*')))
        Caption += QLatin1Char('*');
    Child->setWindowTitle(Caption);
    // Once the properties forbid changes, nothing may stay selected. The document and the view
    // each have a selection to clear, and the mediator then returns to its neutral state so that
    // no editing step stays under way.
    if (!Doc.Properties().AllowModif && Doc.GetSelectionCount() > 0) {
        Doc.DeselectAll();
        Child->View->DeselectAll();
        Child->View->RedrawAll();
        Child->Mediator->ChangeState(skNone);
        Child->Mediator->SyncState();
    }
}

void TGdiFacade::SaveWorkingCopy() {
    if (TDocument* Doc = activeDocument())
        Doc->SaveWorkingCopy();
}

void TGdiFacade::applyFormat(TMDIChild* Child, const TFormatData& F) {
    Child->Mediator->ChangeFormat(F);
}

// Calls that arrive while ReloadFormats goes through the windows are dropped, so only the reload
// decides the formats during that time.
void TGdiFacade::SetFormat(const TFormatData& Format) {
    if (ReloadingFormats)
        return;
    if (TMDIChild* Child = GetActiveChild())
        applyFormat(Child, Format);
}

void TGdiFacade::ReloadFormats() {
    // The lease lasts to the end of the method, which covers the list of names and every
    // ReadFormat call below.
    TFormatLease Lease(*this);
    if (!Lease.Intf)
        return;
    const QString Library = GetLabelsLibraryName();
    const QStringList* Names = Lease.Intf->GetFormatNames(Library);
    if (!Names)
        return;
    // A copy, so that later calls into the plug-in cannot alter the list being searched.
    const QStringList Known = *Names;
    // Set only after the early returns above, so none of them can leave it standing and block
    // SetFormat.
    ReloadingFormats = true;
    TMDIChild* Active = GetActiveChild();
    QList<TMDIChild*> Order;
    for (QMdiSubWindow* Sub : m_area.subWindowList(QMdiArea::CreationOrder))
        if (TMDIChild* Child = childOf(Sub); Child && Child != Active)
            Order << Child;
    // The active window comes last, so the final change applied, with any notice it raises,
    // belongs to the label the user is looking at.
    if (Active)
        Order << Active;
    for (TMDIChild* Child : Order) {
        // A window whose format has been removed from the library is switched to the default
        // format; one whose name is still known gets that format's current values.
        QString Name = Child->Document->FormatData().FormatName;
        if (!Known.contains(Name))
            Name = GetDefaultFormatName();
        TFormatData Data;
        Lease.Intf->ReadFormat(Library, Name, &Data);
        // A default the library does not hold either leaves the window's format alone.
        if (!Data.FormatName.isEmpty())
            applyFormat(Child, Data);
    }
    ReloadingFormats = false;
}

void TGdiFacade::SetPrinter(const QString& PrinterName) {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->ChangePrinter(PrinterName);
}

// An empty set of ratios leaves the document untouched.
void TGdiFacade::ApplyFontSubstitutions(const QMap<QString, document::TPrinterFontRatio>& Ratios) {
    if (TMDIChild* Child = GetActiveChild(); Child && !Ratios.isEmpty())
        Child->Document->ApplyFontSubstitutions(Ratios);
}

void TGdiFacade::ChangeMode(uint8_t Mode) {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->ChangeMode(Mode);
}

void TGdiFacade::MarkModified() {
    // The flag is added with a bitwise or, which keeps the other state bits.
    if (TDocument* Doc = activeDocument())
        Doc->SetState(Doc->GetState() | dsModified);
}

// ---- Editing ----

void TGdiFacade::Undo() {
    // The pattern of the editing commands below: without a window, or with a label that may not be
    // changed, the call does nothing and reports nothing.
    if (mayChange())
        GetActiveChild()->Mediator->Undo();
}

void TGdiFacade::Redo() {
    if (mayChange())
        GetActiveChild()->Mediator->Redo();
}

void TGdiFacade::Cut() {
    if (mayChange())
        GetActiveChild()->Mediator->CutSelection();
}

void TGdiFacade::Copy() {
    // Copying leaves the label as it is, so a protected one allows it; Cut, which removes objects,
    // asks mayChange.
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->CopySelection();
}

void TGdiFacade::Paste() {
    if (mayChange())
        GetActiveChild()->Mediator->Paste();
}

void TGdiFacade::Delete() {
    if (mayChange())
        GetActiveChild()->Mediator->DeleteSelection();
}

void TGdiFacade::SelectAll() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->SelectAll();
}

void TGdiFacade::DeselectAll() {
    TMDIChild* Child = GetActiveChild();
    if (!Child)
        return;
    // The selection is cleared in the document and in the view, and the redraw then removes its
    // marks from the screen.
    Child->Document->DeselectAll();
    Child->View->DeselectAll();
    Child->View->RedrawAll();
}

void TGdiFacade::SelectTool(const QString& ButtonName) {
    // The selection tool stays open to a protected document; drawing tools do not.
    if (TMDIChild* Child = GetActiveChild();
        Child && (ButtonName == QLatin1String("BtnSelector") || mayChange()))
        Child->Mediator->SetTool(ButtonName);
}

void TGdiFacade::LockSelection(bool Lock) {
    if (mayChange())
        GetActiveChild()->Mediator->SetLocked(Lock);
}

void TGdiFacade::BarcodeProperties() {
    if (mayChange())
        GetActiveChild()->Mediator->EditBarcodeProperties();
}

void TGdiFacade::ImageProperties() {
    if (mayChange())
        GetActiveChild()->Mediator->EditImageProperties();
}

void TGdiFacade::FontProperties() {
    if (mayChange())
        GetActiveChild()->Mediator->EditFont();
}

void TGdiFacade::ObjectProperties() {
    if (mayChange())
        GetActiveChild()->Mediator->EditProperties();
}

void TGdiFacade::InsertMagneticStripe() {
    if (mayChange())
        GetActiveChild()->Mediator->InsertMagneticStripe();
}

void TGdiFacade::Align(uint8_t Mode) {
    if (mayChange())
        GetActiveChild()->Mediator->AlignSelection(Mode);
}

void TGdiFacade::SetOrder(uint8_t Mode) {
    if (mayChange())
        GetActiveChild()->Mediator->OrderSelection(Mode);
}

void TGdiFacade::TurnLeft() {
    // RotateSelection takes 0 for left, 1 for right and 2 for round; TurnOver uses 2 as well for a
    // label without a second face.
    if (mayChange())
        GetActiveChild()->Mediator->RotateSelection(0);
}

void TGdiFacade::TurnRight() {
    if (mayChange())
        GetActiveChild()->Mediator->RotateSelection(1);
}

void TGdiFacade::TurnRound() {
    if (mayChange())
        GetActiveChild()->Mediator->RotateSelection(2);
}

void TGdiFacade::TurnOver() {
    TMDIChild* Child = GetActiveChild();
    // With no window the cast gives null and mayChange then gives false, so Child is not used when
    // it is null.
    if (auto* Card = dynamic_cast<TRectoVersoMDIChild*>(Child)) {
        // Showing the other face changes nothing in the document.
        const int32_t Other = Card->SideTabs->currentIndex() == 0 ? 1 : 0;
        // The tab and the mediator are both told the side, so the tab shown and the face being
        // edited agree. From tab 0 this goes to 1, and from any other back to 0.
        Card->SideTabs->setCurrentIndex(Other);
        Card->Mediator->ChangeSide(Other);
    } else if (mayChange()) {
        Child->Mediator->RotateSelection(2);
    }
}

// Change runs between two fixed steps and must do its work before it returns: the undo entry has
// to hold the old attributes, and the view is reloaded from the new ones.
void TGdiFacade::ChangeAttributes(const std::function<void()>& Change) {
    TMDIChild* Child = GetActiveChild();
    if (!Child || !mayChange())
        return;
    // The selection's attributes as they stand become the undo entry of the change.
    Child->Mediator->ChangeAttribute();
    Change();
    Child->ReloadView();
}

void TGdiFacade::InsertGlyph(const document::TGlyphData_Ge& Glyph) {
    if (mayChange())
        GetActiveChild()->Mediator->InsertGlyph(Glyph);
}

void TGdiFacade::ImageCommand(uint8_t Kind) {
    // A copy of the picture elsewhere leaves the document as it is.
    if (TMDIChild* Child = GetActiveChild(); Child && (Kind == icCopyTo || mayChange()))
        Child->Mediator->ImageCommand(Kind);
}

void TGdiFacade::CopyViewAsImage() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->CopyView();
}

void TGdiFacade::UpdateViewModeContents() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->UpdateViewModeContents();
}

// ---- Toolbar links ----

TGDIObserver* TGdiFacade::GetGlyphObserver() {
    TMDIChild* Child = GetActiveChild();
    if (!Child)
        return nullptr;
    // The lookup creates an empty entry on the first request for a window, which is filled just
    // below. The observer belongs to the map and goes when the window is destroyed, so the
    // returned pointer must not be kept beyond that.
    std::unique_ptr<TGDIObserver>& Observer = m_observers[Child];
    if (!Observer)
        Observer = std::make_unique<TGDIObserver>();
    return Observer.get();
}

void TGdiFacade::ObserveSelection(TIHM_GDIObserver& Toolbar) {
    TGDIObserver* Observer = GetGlyphObserver();
    // The toolbar is passed the result even when it is null, so that it hears that no window is
    // active. It is attached before the glyphs are handed over, so it is already in place when
    // they arrive.
    Toolbar.Observe(Observer);
    if (!Observer)
        return;
    TZList<TGlyphData_Ge> Selected;
    // The active window needs no test here, since an observer exists only when there is one.
    GetActiveChild()->Document->GetSelection(Selected);
    std::vector<TGlyphData_Ge*> Glyphs;
    for (int32_t I = 0; I < Selected.Count(); ++I)
        Glyphs.push_back(Selected.Items(I));
    Observer->ObserveGlyphs(Glyphs);
}

// ---- View ----

void TGdiFacade::RefreshActiveView() {
    // After a failed opening the view is not redrawn.
    if (OpenFailed)
        return;
    if (TMDIChild* Child = GetActiveChild())
        Child->View->RedrawAll();
}

void TGdiFacade::ZoomIn() {
    if (TMDIChild* Child = GetActiveChild())
        Child->View->ZoomSteps->StepForward();
}

void TGdiFacade::ZoomPercent(int32_t Percent) {
    // The first argument selects the kind of zoom: 3 uses the percentage given, while 0, 1 and 2
    // fit the page, its width and its height and need no second value.
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->Zoom(3, Percent);
}

void TGdiFacade::ZoomFullPage() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->Zoom(0);
}

void TGdiFacade::ZoomFullWidth() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->Zoom(1);
}

void TGdiFacade::ZoomFullHeight() {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->Zoom(2);
}

void TGdiFacade::RotateView(int32_t Angle) {
    if (TMDIChild* Child = GetActiveChild())
        Child->Mediator->RotateView(Angle);
}

// ---- Queries ----

int32_t TGdiFacade::GetSelectedCount() const {
    // Without a window the queries answer as for an empty selection: a count of 0 here, kind 0 and
    // no barcode types below.
    const TDocument* Doc = activeDocument();
    return Doc ? Doc->GetSelectionCount() : 0;
}

int32_t TGdiFacade::GetSelectionKind() const {
    const TDocument* Doc = activeDocument();
    return Doc ? Doc->GetSelectionKind() : 0;
}

int32_t TGdiFacade::GetSelectedPictureCount() const {
    const TDocument* Doc = activeDocument();
    return Doc ? Doc->GetImageCount() : 0;
}

bool TGdiFacade::CanUndo() const {
    const TDocument* Doc = activeDocument();
    return Doc && Doc->CanUndo();
}

bool TGdiFacade::CanRedo() const {
    const TDocument* Doc = activeDocument();
    return Doc && Doc->CanRedo();
}

// True without a window, unlike mayChange, which is false then. This answer sets the state of the
// toolbar, while mayChange guards the commands that act on a window.
bool TGdiFacade::GetAllowModif() const {
    TMDIChild* Child = GetActiveChild();
    return !Child || Child->Mediator->IsEditingAllowed();
}

bool TGdiFacade::GetSaveAllowed() const {
    const TMDIChild* Child = GetActiveChild();
    return !Child || Child->Mediator->IsSaveAllowed();
}

// The types become plain integers in a set, so equal ones merge: three barcodes of two types give
// two entries. TGDIStates takes more than one entry as a mixed selection and empties its box.
QSet<int32_t> TGdiFacade::GetSelectedBarcodeTypes() const {
    QSet<int32_t> Types;
    if (const TDocument* Doc = activeDocument())
        for (const auto Type : Doc->GetBarcodeTypes())
            Types << static_cast<int32_t>(Type);
    return Types;
}

QSet<int32_t> TGdiFacade::GetSelectedBarcode2DTypes() const {
    QSet<int32_t> Types;
    if (const TDocument* Doc = activeDocument())
        for (const auto Type : Doc->GetBarcode2DTypes())
            Types << static_cast<int32_t>(Type);
    return Types;
}

} // namespace vantu::designer
