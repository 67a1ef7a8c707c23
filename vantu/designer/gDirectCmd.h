#pragma once

#include "vantu/designer/gCmd_Ge.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QString>

#include <cstdint>
#include <memory>

// The direct commands the mediator runs for the menus: delete, cut, copy and paste of the
// selected objects, each recording what undoes it.
namespace vantu {
class TPrinterVar;
}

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

// Turns the selection: code 0 +90, 1 -90, 2 +180 degrees.
class TDirectRotateCmd : public TDirectCmd {
public:
    using TDirectCmd::TDirectCmd;
    bool Run(uint8_t Code);
    void Undo() override;
    void Redo() override;

private:
    bool m_afterTaken = false;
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
    // The view takes the document's format record.
    void formatToView();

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

} // namespace vantu::designer
