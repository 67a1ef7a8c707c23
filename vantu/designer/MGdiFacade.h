#pragma once

#include "common/DynamicIntFactory.h"
#include "common/zEnumDefs.h"
#include "format/IFormat_It.h"
#include "vantu/designer/MGDIStates.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

// The one road from the Design module's commands to the open labels: it works on the active
// designer window of the main window's MDI area and hands each request to that window's
// mediator; without a window every operation does nothing or answers its empty result.
namespace vantu {
class TFormatData;
}

namespace vantu::document {
class TDocDataProperties;
class TGlyphData_Ge;
struct TPrinterFontRatio;
} // namespace vantu::document

namespace vantu::designer {

class IDesignerDialogs;
class TDocument;
class TGDIObserver;
class TIHM_GDIObserver;
class TMDIChild;

class TGdiFacade : public IGdiFacadeView {
public:
    explicit TGdiFacade(QMdiArea& Area);
    ~TGdiFacade() override;
    TGdiFacade(const TGdiFacade&) = delete;
    TGdiFacade& operator=(const TGdiFacade&) = delete;

    // ---- Windows and documents ----
    // A new designer window for a document kind (0 a label, 1 a two-sided card, 2 a card with
    // a magnetic stripe); the first since the program started is maximised.
    TMDIChild* CreateChildWindow(uint8_t Kind = 0);
    // Opens FileName into the active window; a failure sets OpenFailed, the next open clears it.
    bool OpenDocument(const QString& FileName, const QString& FormatName);
    // The first window showing FileName (case ignored) comes to the front.
    bool ShowDocumentWindow(const QString& FileName);
    bool IsDocumentNameOpen(const QString& Name) const;
    // "Document<N>.dct" for the first N neither shown in a window nor a file in Folder.
    QString NewDocumentName(const QString& Folder) const;
    // The new document's name and path in the active window.
    void InitNewDocument(const QString& Path);
    bool CloseActive();
    bool CloseAll();
    void NotifyWindowClosing();
    TMDIChild* GetActiveChild() const;
    bool HasActiveChild() const { return GetActiveChild() != nullptr; }
    TMDIChild* GetChild(int32_t Index) const;
    int32_t ChildCount() const;
    void SaveWindowState();
    void RestoreWindowState();
    // The active window's floating dialogs (the field navigator) hide.
    void HideDialogs();
    void NextWindow();
    void PreviousWindow();
    void Cascade();
    // Our own tiling: the windows side by side across (horizontal) or one under another.
    void TileHorizontal();
    void TileVertical();
    void RefreshAllChildren();
    // Every view lays its drawing area out again for the rulers shown or hidden.
    void ApplyRulerSetting();

    // ---- Document file and settings ----
    bool Save();
    bool SaveAs();
    // The document's properties dialog; the caption follows what it changed, and a document
    // no longer open to changes keeps nothing selected.
    void EditProperties(const std::function<bool(document::TDocDataProperties& Properties,
                                                 uint8_t State, bool& Changed)>& Dialog);
    void SaveWorkingCopy();
    // The document and its view take the format record; nothing while formats are reloaded.
    void SetFormat(const TFormatData& Format);
    // Every window's format read again from the library, the active window last; a format the
    // library lost gives way to the default one. Nothing changes without the format plug-in.
    void ReloadFormats();
    void SetPrinter(const QString& PrinterName);
    // The printer fonts of the active document give way to the faces a new printer offers.
    void ApplyFontSubstitutions(const QMap<QString, document::TPrinterFontRatio>& Ratios);
    void ChangeMode(uint8_t Mode);
    // The active document counts as changed (its variables changed).
    void MarkModified();

    // ---- Editing ----
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    void Delete();
    void DeselectAll();
    void SelectTool(const QString& ButtonName);
    void LockSelection(bool Lock);
    // The property dialogs of the selection: the barcode, picture and font dialogs act on the
    // kinds they edit, the object properties on any selection.
    void BarcodeProperties();
    void ImageProperties();
    void FontProperties();
    void ObjectProperties();
    // A card's magnetic stripe, with its encoding dialog.
    void InsertMagneticStripe();
    void Align(uint8_t Mode);
    void SetOrder(uint8_t Mode);
    void TurnLeft();
    void TurnRight();
    void TurnRound();
    // A card shows its other face; on a label the selection turns half round.
    void TurnOver();

    // The selection's attributes changed by Change (the toolbar observer applying a control's
    // value) as one undo entry; nothing without the right to change the document.
    void ChangeAttributes(const std::function<void()>& Change);
    // A copy of Glyph (a wizard's barcode) joins the active document as one undo entry.
    void InsertGlyph(const document::TGlyphData_Ge& Glyph);
    // A picture command on the selected picture (TImageCommandKind).
    void ImageCommand(uint8_t Kind);
    void CopyViewAsImage();
    void UpdateViewModeContents();

    // ---- Toolbar links ----
    // The active window's observer of its selection; null without a window.
    TGDIObserver* GetGlyphObserver();
    // The module's toolbar observer follows the active window's selection.
    void ObserveSelection(TIHM_GDIObserver& Toolbar);

    // ---- View ----
    void RefreshActiveView();
    // The next entry of the view's zoom history, when there is one.
    void ZoomIn();
    void ZoomPercent(int32_t Percent);
    void ZoomFullPage();
    void ZoomFullWidth();
    void ZoomFullHeight();
    void RotateView(int32_t Angle);

    // ---- IGdiFacadeView ----
    bool IsDocumentOpen() const override;
    int32_t GetSelectedCount() const override;
    int32_t GetSelectionKind() const override;
    int32_t GetSelectedPictureCount() const override;
    bool CanUndo() const override;
    bool CanRedo() const override;
    bool GetAllowModif() const override;
    bool GetSaveAllowed() const override;
    QSet<int32_t> GetSelectedBarcodeTypes() const override;
    int32_t GetNextBarcodeType() const override {
        return NextBarcodeType ? static_cast<int32_t>(*NextBarcodeType) : -1;
    }
    QSet<int32_t> GetSelectedBarcode2DTypes() const override;
    QStringList ListOpenDocuments() const override;
    QString GetActiveDocumentFileName() const override;

    bool FirstChildMaximised = false;
    // The linear symbology chosen on the toolbar while no barcode was selected: every barcode
    // drawn from then on takes it, until another is chosen that way (the object defaults of
    // "DefaultGDI.ini" stay as they are). None: the defaults hold.
    std::optional<TBarcodeEnum> NextBarcodeType;
    bool ReloadingFormats = false;
    bool OpenFailed = false;
    bool ClosingByFacade = false;
    bool ClosingByUser = false;
    Qt::WindowStates SavedWindowState;

    // The user's rights; every right when empty. Windows made here ask it too.
    std::function<bool(int32_t Right)> IsAuthorize;
    // What a window tells the module (activated, closing, selection tool, saved while
    // closing).
    std::function<void(int32_t Id)> OnWindowNotice;
    // The main window's rotation button of a view angle, pressed after a window turned its view.
    std::function<void(int32_t Angle)> PressRotationButton;
    // The main window's status line, for the texts of the active window.
    std::function<void(const QStringList& Texts)> ShowDesignStatus;
    // The format plug-in, loaded for each use; tests give their own.
    std::function<void(ComPtr<IFormat_It>&)> GetFormat = GetFormatIntf;
    std::function<void(ComPtr<IFormat_It>&)> ReleaseFormat = ReleaseFormatIntf;
    // The dialogs every window opens, and the colours dialog of its colour reductions.
    IDesignerDialogs* Dialogs = nullptr;
    std::function<void(int32_t& ColorCount, int32_t& DitherCode)> ChooseColors;
    // The design options dialog of the windows' "Options..." item: true when confirmed.
    std::function<bool()> DesignOptions;
    // The EAN standard pop-up of the barcode dialogs, given to every window's view.
    std::function<void(QWidget* Dialog, QWidget* Anchor)> ShowEanDialogTip;
    std::function<void(QWidget* Dialog)> HideEanDialogTip;

private:
    QMdiSubWindow* activeSub() const;
    TDocument* activeDocument() const;
    // Changing the document needs its own permission and the user's right.
    bool mayChange() const;
    void applyFormat(TMDIChild* Child, const TFormatData& Format);
    void tile(bool Across);

    QMdiArea& m_area;
    std::map<const TMDIChild*, std::unique_ptr<TGDIObserver>> m_observers;
    // The receiver of the area's and the windows' signals: they stop with the facade.
    QObject m_receiver;
};

} // namespace vantu::designer
