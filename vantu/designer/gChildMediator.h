#pragma once

#include "common/DynamicIntFactory.h"
#include "common/ITwain_It.h"
#include "format/IFormat_It.h"
#include "vantu/designer/gDirectCmdDialogs.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;

namespace vantu::document {
class TGlyphData_Ge;
}

// The hub of one designer window: the window hands it every mouse, keyboard and timer event
// through the current state; it owns the current mouse and keyboard commands, keeps the
// window's state kind and the drawing tool, and runs the document commands that menus ask for.
namespace vantu {
class TFormatData;
}

namespace vantu::designer {

class TAnimCmd;
class TChangeAttributCmd;
class TKeyboardCmd;
class TMDIChild;
class TMouseCmd;

// The state kinds of a window.
enum TStateKind : uint8_t {
    skNone = 0,
    skSelected = 1,
    skMultiSelected = 2,
    skClosed = 3,
    skTextEditing = 4
};

// The picture commands, by the kind ImageCommand takes.
enum TImageCommandKind : uint8_t {
    icConvertColor = 0,
    icIncreaseContrast = 1,
    icDecreaseContrast = 2,
    icIncreaseBrightness = 3,
    icDecreaseBrightness = 4,
    icTruncate = 5,
    icLineThickness = 6,
    icLineColor = 7,
    icFillColor = 8,
    icCopyTo = 9,
    icRestore = 10
};

// The rights the designer asks for.
enum TDesignerRight : int32_t { rtSaveDocuments = 11, rtChangeDocuments = 15 };

class TChildMediator {
public:
    using TIsAuthorize = std::function<bool(int32_t Action)>;
    using TNotify = std::function<void(int32_t Id)>;

    explicit TChildMediator(TMDIChild* Child);
    virtual ~TChildMediator();
    TChildMediator(const TChildMediator&) = delete;
    TChildMediator& operator=(const TChildMediator&) = delete;

    virtual void SetState(uint8_t Kind) { StateKind = Kind; }
    // Two-sided windows make face Index current; other windows have one face.
    virtual void ChangeSide(int32_t) {}
    void ChangeState(uint8_t Kind);
    void SyncState();
    // Selects under the mouse (the object just made after a creation); answers the state kind.
    uint8_t SelectAt(uint8_t Shift);
    void SetMouseCommand(uint8_t Kind);
    void SetKeyboardMode(uint8_t Mode);
    void EndKeyboardCommand();
    bool FinishMouseCommand();
    void EndRightButton();
    // A click in one of the window's pop-up menus, by the item's code.
    void PopupItemClick(uint8_t Code);
    // The context menus of the empty area, the text in edit and a guide line, at the mouse.
    void PopupEmptyArea() { popup(0); }
    void PopupTextSelection() { popup(2); }
    void PopupGuideLine() { popup(3); }
    // A context menu opened by the last press is still up; the release belongs to it.
    bool IsContextMenuOpen() const;
    void MouseMove();
    void KeyEvent();
    void TimerTick();
    void SetAnimation(bool On);
    // The tool of a toolbar button's name; other names leave it.
    void SetTool(const QString& ButtonName);
    // Id 270 (the window was activated) is not forwarded the first time after the document
    // was made: the open or new command that made it tells the module itself.
    void Notify(int32_t Id);

    // Editing is allowed: the document's properties allow changes and the user may change
    // documents.
    bool IsEditingAllowed() const;
    bool IsOnGrip();
    int32_t DetectObject();
    bool IsOnTextArea();
    bool IsOnBarcodeData();
    bool IsInTextSelection();
    bool IsOnGuideLine();
    bool IsEditingText() const;
    // The text edited in place can take no more keys (see TScreenListMg).
    bool TextEditorWantsExit() const;
    int32_t SelectionCount() const;
    bool IsDragTool() const;

    // The name a document is saved under: ".dct" added unless the name ends with it (in any
    // case).
    static QString WithDocumentExtension(const QString& FileName);
    // The user may save documents and the document's properties allow saving, or were changed
    // in their dialog since the last save.
    bool IsSaveAllowed() const;
    // Saving needs the right to save documents; each answers whether the document was saved.
    // Save asks for a name for a new document and saves a named one only when modified.
    bool Save();
    bool SaveAs();
    // The document, then its own variable fields, into FileName; the file's attributes (read
    // only) come last. Fields that cannot be written fail the save, which says so and leaves
    // the document modified.
    bool SaveTo(const QString& FileName);
    // What the user is told when the document's own variable fields could not be written into
    // FileName (the document, or its working copy before a print).
    static QString FieldsNotWrittenText(const QString& FileName);
    // Whether the window may close: a modified document is offered for saving first.
    bool CloseQuery();
    // Opens FileName into the window with the opener its extension asks for; a document
    // without a format takes CurrentFormatName. A failure of any kind answers False.
    bool OpenDocument(const QString& FileName, const QString& CurrentFormatName);

    // Records the selection's attributes as one undo entry before a change made elsewhere (the
    // toolbars, in-place editing); False, nothing recorded, without a selection.
    bool ChangeAttribute();
    // Before a change is recorded while a text is edited in place: the characters typed so
    // far keep their entry, and those typed afterwards start another, so that undo takes
    // everything back in the order it was made.
    void CloseTypingEntry();
    // The picture commands on the first selected picture; each answers whether it recorded a
    // change (the colour and thickness buttons change nothing and record nothing).
    bool ImageCommand(uint8_t Kind);
    // The document's format and printer (never recorded), its answers and the view's commands.
    void ChangeFormat(const TFormatData& Format);
    void ChangePrinter(const QString& PrinterName);
    QString DocumentName() const;
    QString FormatName() const;
    QString PrinterName() const;
    QString ZoomText() const;
    int32_t ViewAngle() const;
    uint8_t ViewMode() const;
    void RefreshView();
    void ScrollChange();
    void CopyView();
    void UpdateViewModeContents();
    void HideNavigator();

    // The document commands of the menus; each answers whether it recorded a change of the
    // objects. With the in-place barcode editor open they act on the editor's text instead,
    // and while a text is edited on its characters (Select All selecting the whole text).
    // Delete acts on the text in edit when one is edited (or nothing is selected), else on the
    // selected objects; Cut and Copy with nothing selected do nothing.
    bool DeleteSelection();
    bool CutSelection();
    void CopySelection();
    bool Paste();
    void SelectAll();
    void Undo();
    void Redo();
    // Lock and unlock join the last undo entry instead of making one of their own.
    bool SetLocked(bool Lock);
    // Rotation codes 0 +90, 1 -90, 2 +180 degrees; the alignment codes are the view's; order
    // codes 0 front, 1 back, 2 forward, 3 backward.
    bool RotateSelection(uint8_t Code);
    bool AlignSelection(uint8_t Code);
    bool OrderSelection(uint8_t Code);
    // Zoom modes 0 to 2 fit the label, 3 takes Percent; none is recorded.
    void Zoom(uint8_t Mode, int32_t Percent = 100);
    // The view turns to Angle (0, 90, 180, 270); the main window's rotation button of the
    // view's angle is pressed.
    void RotateView(int32_t Angle);
    void ChangeMode(uint8_t Flags);
    void DeselectText();
    // A double click in the text in edit selects its text (one entry).
    void SelectWord();
    // A copy of Data joins the label, alone selected (one entry).
    void InsertGlyph(const document::TGlyphData_Ge& Data);
    // The in-place barcode editor closes; a changed value is one entry.
    void EndBarcodeEdit();
    void EditText();
    void EndEditText();
    void DeleteGuideLine();
    // DialogPlace := where the next property dialog opens, beside the selection.
    void PlaceDialog();
    // The object properties of a double click, placed beside the selection; the other property
    // dialogs act only on the selection kinds they edit. Each answers whether it recorded.
    bool PropertiesDialog();
    bool EditProperties();
    bool EditFont();
    bool EditImageProperties();
    bool EditBarcodeProperties();
    // The card's magnetic stripe with its encoding dialog; nothing is recorded.
    void InsertMagneticStripe();
    // The design options dialog; when it was confirmed and the grid spacing, the grid's or the
    // print zone's display changed, the windows are told to redraw (notice 275).
    void Options();

    TMDIChild* Child;
    uint8_t StateKind = skNone;
    uint8_t Tool = 0;
    uint8_t MouseCommandKind = 0;
    int32_t HitIndex = -1;
    int32_t EditedTextIndex = -1;
    bool UndoRedoDone = false;
    bool SkipActivation = false;
    QPoint DialogPlace;
    std::unique_ptr<TMouseCmd> MouseCommand;
    std::unique_ptr<TKeyboardCmd> KeyboardCommand;
    std::unique_ptr<TAnimCmd> AnimationCommand;
    std::unique_ptr<TChangeAttributCmd> BarcodeEditCommand;
    // The user's rights; every right until the rights service is bound.
    TIsAuthorize IsAuthorize;
    // The design module hears what changed (ids of selection, activation, closing).
    TNotify OnNotify;
    // An object the mouse just made, before it is drawn: the module gives it what its toolbar
    // chose for the next one.
    std::function<void(document::TGlyphData_Ge& Made)> OnObjectMade;
    // The main window presses its rotation button of the view's angle.
    std::function<void(int32_t Angle)> PressRotationButton;
    // The acquisition library a scan comes from, loaded for each use; tests give their own.
    std::function<void(ComPtr<ITwain_It>&)> GetScanner = GetTwainIntf;
    std::function<void(ComPtr<ITwain_It>&)> ReleaseScanner = ReleaseTwainIntf;
    // The format plug-in, loaded for each open; tests give their own.
    std::function<void(ComPtr<IFormat_It>&)> GetFormat = GetFormatIntf;
    std::function<void(ComPtr<IFormat_It>&)> ReleaseFormat = ReleaseFormatIntf;
    // The main window refills its format box when an open added a format to the library.
    std::function<void(const QString& FormatName)> OnFormatAdded;
    // The colours dialog of a colour reduction: takes the picture's colour count and dither
    // code, gives the chosen ones (count -1 after Cancel). Without it nothing is reduced.
    std::function<void(int32_t& ColorCount, int32_t& DitherCode)> OnColorsDialog;
    // The design options dialog, given by the main window: true when confirmed (none: no
    // dialog opens).
    std::function<bool()> OnOptionsDialog;
    // The dialogs the window opens, given by the main window (none: no dialog opens).
    IDesignerDialogs* Dialogs = nullptr;

private:
    // Kind 0 the general menu, 2 the text menu, 3 the guide-line menu.
    void popup(uint8_t Kind);
    // The key of a clipboard command to the text in edit, as if typed with Ctrl.
    void keyToText(uint16_t Key);
    // While the in-place barcode editor is open the clipboard and Delete act on its text:
    // the key goes there and the answer is True.
    bool toBarcodeEditor(uint16_t Key, uint8_t Shift);
    // The text left empty by the editing that just ended goes, unless it is still edited or
    // under the mouse.
    void deleteVoidText();
    void afterUndoRedo(bool Done);
    // The state follows the selection, the commands back at rest.
    void afterSelectionChange();
    // The save dialog's choice with ".dct" added; empty when cancelled or when the chosen file
    // is read-only (the user is told).
    QString askSaveName(const QString& Initial);

    QPointer<QMenu> m_contextMenu;
    double docX() const;
    double docY() const;
};

} // namespace vantu::designer
