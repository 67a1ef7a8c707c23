#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

// The Design module's state: which items of the main window it enables and presses after each
// of its commands, which toolbars it offers, and where its toolbar layout is kept. It reads the
// open documents only through the facade's view of the active window, and acts on the main
// window only through its host.
namespace vantu::designer {

// What the state asks of the Design module facade.
class IGdiFacadeView {
public:
    virtual ~IGdiFacadeView() = default;
    virtual bool IsDocumentOpen() const = 0;
    virtual int32_t GetSelectedCount() const = 0;
    // 0 none, 1 two objects, 2 three or more, else the kind of the single selected object.
    virtual int32_t GetSelectionKind() const = 0;
    virtual int32_t GetSelectedPictureCount() const = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    // The document may be changed (its own protection and the user's right); true without one.
    virtual bool GetAllowModif() const = 0;
    virtual bool GetSaveAllowed() const = 0;
    virtual QSet<int32_t> GetSelectedBarcodeTypes() const = 0;
    virtual QSet<int32_t> GetSelectedBarcode2DTypes() const = 0;
    // The linear symbology the next barcode drawn takes, chosen with no barcode selected; -1:
    // none chosen, the object defaults hold.
    virtual int32_t GetNextBarcodeType() const = 0;
    virtual QStringList ListOpenDocuments() const = 0;
    virtual QString GetActiveDocumentFileName() const = 0;
};

// The main window's items by name, its toolbars and its lists, as the state uses them.
class IDesignHost {
public:
    virtual ~IDesignHost() = default;
    virtual void SetEnabled(const QString& Item, bool Enabled) = 0;
    virtual void SetDown(const QString& Item, bool Down) = 0;
    virtual bool IsDown(const QString& Item) const = 0;
    virtual QString Text(const QString& Item) const = 0;
    virtual void SetText(const QString& Item, const QString& Text) = 0;
    virtual void SelectItem(const QString& Item, int32_t Index) = 0;
    virtual void SetImage(const QString& Item, int32_t Image) = 0;
    virtual bool ClipboardHasData() const = 0;
    // The settings the toggle buttons show.
    virtual bool Setting(const QString& Name) const = 0;
    virtual void SetOpenDocuments(const QStringList& Names) = 0;
    virtual void AddRecentFile(const QString& FileName) = 0;
    virtual void RemoveOpenFile(const QString& FileName) = 0;
    virtual void ClearStatusBar() = 0;
    // Toolbars by index (0 "Menu" ... 5 "Formulary", 6 "Graphic") and the layout of a module's
    // toolbars (the main window's bar layout of that module).
    virtual int32_t BarCount() const = 0;
    virtual void SetBarAvailable(int32_t Bar, bool Available) = 0;
    virtual void SaveBarLayout(const QString& Module) = 0;
    virtual void LoadBarLayout(const QString& Module) = 0;
};

class TGDIStates {
public:
    static constexpr int32_t HelpTopic = 2000;
    // The module whose toolbar layout the host loads and saves (under its "Bars" key).
    static QString BarsModule() { return QStringLiteral("Design"); }

    TGDIStates(IGdiFacadeView& Facade, IDesignHost& Host) : F(Facade), H(Host) {}

    void HandleCommand(int32_t Id);
    void OnActivate();
    void OnDeactivate();
    void HideAllBars();

    void UpdateUndoRedoItems();
    void UpdateArrangeItems();
    void UpdateFormattingItems();
    void UpdateClipboardItems();
    void UpdatePropertyItems();
    void UpdateDocumentItems();
    void EnablePictureItems(bool Value);
    void UpdateWindowItems();
    void UpdateProtectionItems();
    void UpdatePasteItem();
    void ReleaseToolButtons();
    void UpdateOpenDocumentsList();
    void AddToRecentFiles();

    // The picture-truncation mode the designer keeps.
    bool PictureTruncateMode = false;
    // The printer box's text when the module was last left, shown again when it is entered.
    QString SavedPrinterName;

private:
    void enable(const QStringList& Items, bool Value);
    IGdiFacadeView& F;
    IDesignHost& H;
};

// Item groups set as a whole.
const QStringList& EditItems();
const QStringList& InsertItems();
const QStringList& TextItems();
const QStringList& PictureItems();
const QStringList& ToolButtons();

} // namespace vantu::designer
