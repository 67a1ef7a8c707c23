#pragma once

#include "vantu/designer/gCmd_Ge.h"
#include "vantu/document/gGeometry.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>

// The direct commands the mediator runs for the menus: delete, cut, copy and paste of the
// selected objects, each recording what undoes it.
namespace vantu {
class TPrinterVar;
class TFormatData;
} // namespace vantu

namespace vantu::document {
class TBitmapData;
class TGlyphSelectionObserver;
} // namespace vantu::document

namespace vantu::designer {

class TScreenView;

class TDirectCmd : public TRecordsCmd {
public:
    explicit TDirectCmd(TMDIChild* Child);
    // The document takes over its objects' modified marks; the status texts follow.
    virtual void Apply();

    // 0 nothing selected, 1 one object, 2 several.
    uint8_t Result = 0;

protected:
    TScreenView* view() const;
    // The objects of the before records become the selection again.
    void reselect();
    // The view takes the document's format record.
    void formatToView();
};

// Deletes the selected objects that are not locked; undo puts each back at its place.
class TDeleteObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    // False when nothing was deleted.
    virtual bool Run();
    void Undo() override;
    void Redo() override;
};

// Copies the selection to both clipboards, then deletes it.
class TCutObjectCmd : public TDeleteObjectCmd {
public:
    using TDeleteObjectCmd::TDeleteObjectCmd;
    bool Run() override;
};

// Copies the selection to both clipboards; nothing to undo.
class TCopyObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// Pastes the designer clipboard: into the document it came from shifted by the clipboard's
// offset (which grows by 15 each time), into another one in place without variable bindings.
class TPasteObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    bool Run();
    // The pasted objects placed at Point, or moved by it when Relative; the clipboard's source
    // and offset play no part.
    bool RunAt(const TDoublePoint& Point, bool Relative);
    void Undo() override;
    void Redo() override;
    void CollectHeldCopies(std::vector<document::TGlyphData_Ge*>& Copies) const override;

private:
    // Records and shows what was pasted.
    bool finishPaste(const document::TZGlyphDataList& Pasted);

    document::TZOwnedGlyphDataList m_removed;
};

// Locks the selected objects (their marks replace the grips); the mediator merges it into the
// last undo entry. Undo gives each object the lock state it had.
class TLockObjectCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    // False when no object changed.
    bool Run();
    void Undo() override;
    void Redo() override;
    bool IsLockStateCommand() const override { return true; }

protected:
    // The selection of document and view takes the new lock state; False when none changed.
    virtual bool change();
};

class TUnLockObjectCmd : public TLockObjectCmd {
public:
    using TLockObjectCmd::TLockObjectCmd;

protected:
    bool change() override;
};

// Records the selection's attributes before a change made elsewhere (toolbars, in-place
// editing): one entry whose undo gives back the attributes, whose redo the changed ones.
class TChangeAttributCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    // Records the selection's attributes only; False when nothing is selected.
    bool Begin();
    // False when nothing is selected (nothing to record).
    bool Finish();
    void Undo() override;
    void Redo() override;

private:
    bool m_afterTaken = false;
};

// Removes the text at Index left empty by in-place editing; the rest of the selection stays.
class TDeleteVoidTextCmd : public TDeleteObjectCmd {
public:
    using TDeleteObjectCmd::TDeleteObjectCmd;
    bool Run(int32_t Index);
};

// A double click in the text in edit selects its whole text.
class TDblClickSelectAllCmd : public TChangeAttributCmd {
public:
    using TChangeAttributCmd::TChangeAttributCmd;
    bool Run();
};

// The menu's Delete while a text is edited: the selected characters go, or else the character
// after the caret, as one attribute entry. Result 1 when characters were selected. False when
// no text is edited or nothing went.
class TDeleteSelTextCmd : public TChangeAttributCmd {
public:
    using TChangeAttributCmd::TChangeAttributCmd;
    bool Run();
};

// Drops the designer clipboard's one plain text into the text object under a document point;
// answers that object's index, -1 when nothing was dropped.
class TDropInObjectCmd : public TChangeAttributCmd {
public:
    using TChangeAttributCmd::TChangeAttributCmd;
    int32_t Run(double X, double Y);
};

// The first selected object's attributes become the defaults of its kind; nothing to undo.
class TSetDefaultProperties : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// Adds a copy of a glyph data at three quarters of the label's centre point, alone selected.
class TInsertGlyphCmd : public TDirectCmd {
public:
    TInsertGlyphCmd(TMDIChild* Child, const document::TGlyphData_Ge& Data);
    void Apply() override;
    void Undo() override;
    void Redo() override;
    void CollectHeldCopies(std::vector<document::TGlyphData_Ge*>& Copies) const override;

private:
    std::unique_ptr<document::TGlyphData_Ge> m_data;
};

// Turns the selection: code 0 +90, 1 -90, 2 +180 degrees; undone as an attribute change.
class TDirectRotateCmd : public TChangeAttributCmd {
public:
    using TChangeAttributCmd::TChangeAttributCmd;
    bool Run(uint8_t Code);
};

// Aligns or distributes the selection by the view's alignment code; False when nothing moved.
class TAlignmentCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    bool Run(uint8_t Code);
};

// Brings the selection to the front (0), to the back (1), one step forward (2) or backward (3);
// undo puts every object back at its former index.
class TOrderCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    bool Run(uint8_t Code);
    void Undo() override;
    void Redo() override;

private:
    // Moves the object at each record's index of From to the index of its pair in To.
    void moveObjects(const document::TZMementoList& From, const document::TZMementoList& To);
};

// The zoom modes that fit the label to the window; the document keeps the zoom's text.
class TZoomModeCmd : public TDirectCmd {
public:
    TZoomModeCmd(TMDIChild* Child, uint8_t Mode) : TDirectCmd(Child), m_mode(Mode) {}
    void Apply() override;
    void Undo() override {}
    void Redo() override {}

private:
    uint8_t m_mode;
};

class TZoomFullPageCmd : public TZoomModeCmd {
public:
    explicit TZoomFullPageCmd(TMDIChild* Child) : TZoomModeCmd(Child, 0) {}
};

class TZoomFullWidthCmd : public TZoomModeCmd {
public:
    explicit TZoomFullWidthCmd(TMDIChild* Child) : TZoomModeCmd(Child, 1) {}
};

class TZoomFullHeightCmd : public TZoomModeCmd {
public:
    explicit TZoomFullHeightCmd(TMDIChild* Child) : TZoomModeCmd(Child, 2) {}
};

// A percentage; the zoom's text is the percentage the view took, then "%".
class TZoomPercentCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(int32_t Percent);
    void Undo() override {}
    void Redo() override {}
};

class TRotateViewCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(int32_t Angle);
    void Undo() override {}
    void Redo() override {}
};

// Opens a document file into the window: the file's printer made current when installed, the
// document's format settled with the format library, the view built. False when the file
// could not be read whole or its format is neither in the library nor could be added there.
class TOpenDocCmd : public TDirectCmd {
public:
    TOpenDocCmd(TMDIChild* Child, const QString& FileName)
        : TDirectCmd(Child), m_fileName(FileName) {}
    virtual bool Open(const QString& CurrentFormatName, TPrinterVar* PrinterVar);

protected:
    // Makes Name the printer of the holder when it is installed and not already current.
    static void makePrinterCurrent(TPrinterVar* PrinterVar, const QString& Name);
    // The printer's resolution becomes the designer's and the view's.
    void takePrinterResolution(TPrinterVar* PrinterVar);

    QString m_fileName;
};

// Opens an older ".LBL" label file: imported, then shown under its ".DCT" name.
class TOpenDocLvCmd : public TOpenDocCmd {
public:
    using TOpenDocCmd::TOpenDocCmd;
    bool Open(const QString& CurrentFormatName, TPrinterVar* PrinterVar) override;
};

// The opener of a file: ".LBL" files (any case) are the older label files.
std::unique_ptr<TOpenDocCmd> CreateOpenDocCmd(TMDIChild* Child, const QString& FileName);

// Writes the window's document into a file and, for a ".dct" file, names the document and the
// window after it with every modified mark cleared. The file is written whole beside the old
// one and then takes its place, so a failed save raises and leaves the old file as it was. The
// file's attributes are left to the caller, which writes the document's variables first.
class TSaveDocCmd : public TDirectCmd {
public:
    TSaveDocCmd(TMDIChild* Child, const QString& FileName)
        : TDirectCmd(Child), m_fileName(FileName) {}
    void Apply() override;

private:
    QString m_fileName;
};

// Where a property dialog (416 x 400 pixels) opens: 20 pixels to the right of the selection,
// else below, left or above it, the first that fits on the screen.
class TComputeDLGPosCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    // Beside the selection as the window shows it on its screen.
    void Run(QPoint& Place) const;
    // Selection in screen pixels (right and bottom edges inside it); the usable height is the
    // screen's less 30 pixels for the task bar.
    static QPoint PlaceBeside(const document::TRect& Selection, int32_t ScreenWidth,
                              int32_t ScreenHeight);
};

// ---- format, printer, queries and the view ----

// The document takes a new label format; nothing is recorded. A document that had a format
// counts as modified; the same format in the same shape changes nothing.
class TChangeFormatCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(const TFormatData& Format);
};

// The document takes a new printer; nothing is recorded. A document that had a printer counts
// as modified; its barcodes and texts follow the printer, and so do the copies of them its undo
// lists keep, so that an undo or a redo after it puts them back in the new printer's dots.
class TChangePrinterCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(const QString& PrinterName);
};

// The window's answers; nothing changes.
class TGetDocNameCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(QString& Name) const;
};

class TGetPrinterNameCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(QString& Name) const;
};

class TGetFormatNameCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(QString& Name) const;
};

class TGetZoomValueCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(QString& Text) const;
};

// The angle of the view and its view-mode flags.
class TGetViewInfosCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    int32_t GetAngle() const;
    uint8_t GetMode() const;
};

// The selection observer the document's layers tell.
class TAttachListMngCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run(document::TGlyphSelectionObserver* Observer);
};

// A new document starts at "Full Page".
class TInitDocCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Run();
};

class TRefreshViewCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// The view follows its scroll bars.
class TScrollChange : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// A picture of the whole label on the system clipboard; the designer clipboard's source
// becomes this document.
class TCopyViewCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// The view-mode flags of the view's mode manager; answers False (nothing to record).
class TChangeModeCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    bool Run(uint8_t Flags);
};

// The values of the current mode fetched again and shown.
class TUpdateViewModeContentsCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

class THideDlgCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    void Apply() override;
};

// ---- attributes and pictures ----

// The picture commands work on the first selected object when it is a picture. Each is made
// with the window alone (TImgXxx(Child)) and run by Run(), which answers whether the change
// is to be recorded; undo and redo give the picture back exactly, its colour count and
// dither method included.
class TImageManipulation : public TChangeAttributCmd {
public:
    using TChangeAttributCmd::TChangeAttributCmd;
    virtual bool Run() = 0;
    void Undo() override;
    void Redo() override;

protected:
    // The first selected object as a picture, null for anything else.
    document::TBitmapData* GetPicture() const;
    // The attribute records of the selection, then the picture; null (records kept, command
    // not to be recorded) without an unlocked picture.
    document::TBitmapData* beginChange();
    // The view shows the picture again; the document and the status line follow.
    void Finish();

private:
    struct TReduction {
        int32_t Colors = -1;
        int32_t Dither = 0;
    };
    TReduction m_before, m_after;
    bool m_reductionAfterTaken = false;
};

// Reloads the picture from its file: its own size, no contrast, no brightness.
class TImgRestore : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override;
};

// Brightness by 5 within -255 .. 255, contrast by 5 within -100 .. 100; a step past the limit
// answers False.
class TImgStepCmd : public TImageManipulation {
public:
    bool Run() override;

protected:
    TImgStepCmd(TMDIChild* Child, bool Contrast, int32_t Step)
        : TImageManipulation(Child), m_contrast(Contrast), m_step(Step) {}

private:
    bool m_contrast;
    int32_t m_step;
};

class TImgIncreaseBrightness : public TImgStepCmd {
public:
    explicit TImgIncreaseBrightness(TMDIChild* Child) : TImgStepCmd(Child, false, 5) {}
};

class TImgDecreaseBrightness : public TImgStepCmd {
public:
    explicit TImgDecreaseBrightness(TMDIChild* Child) : TImgStepCmd(Child, false, -5) {}
};

class TImgIncreaseContrast : public TImgStepCmd {
public:
    explicit TImgIncreaseContrast(TMDIChild* Child) : TImgStepCmd(Child, true, 5) {}
};

class TImgDecreaseContrast : public TImgStepCmd {
public:
    explicit TImgDecreaseContrast(TMDIChild* Child) : TImgStepCmd(Child, true, -5) {}
};

// Reduces the picture's colours as the colours dialog (the mediator's OnColorsDialog) asks;
// the picture keeps the count and dither method chosen, -1 after Cancel (then nothing else
// changes and nothing is recorded).
class TImgConvertColor : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override;
};

// The selected picture as shown, 24-bit, on the system clipboard; never recorded.
class TImgCopyTo : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override;
};

// Turns cropping by the picture's grips on or off; never recorded.
class TImgTruncate : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override;
};

// The picture toolbar's colour and thickness buttons: nothing to do, True.
class TImgFillColor : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override { return true; }
};

class TImgLineColor : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override { return true; }
};

class TImgLineThickness : public TImageManipulation {
public:
    using TImageManipulation::TImageManipulation;
    bool Run() override { return true; }
};

} // namespace vantu::designer
