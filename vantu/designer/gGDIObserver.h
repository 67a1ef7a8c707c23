#pragma once

#include "common/zEnumDefs.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// The formatting toolbars and the selection kept in step: each selected object reports its
// properties into the merged state of its window's observer, which writes them into the
// toolbar once every object has reported; a toolbar input becomes a change code that each
// selected object applies.
namespace vantu::designer {

using document::TColor;

// Style and lock states.
enum : uint8_t { tsMixed = 0, tsOn = 1, tsOff = 2, tsNotAvailable = 3 };

struct TToolbarState {
    TColor PenColor = 0;
    TColor BrushColor = 0;
    TColor BarColor = 0;
    int32_t FontColor = 0;
    uint8_t Bold = tsNotAvailable, Italic = tsNotAvailable, Underline = tsNotAvailable,
            StrikeOut = tsNotAvailable;
    bool AlignLeft = false, AlignCenter = false, AlignRight = false, AlignJustified = false,
         FitToWindow = false;
    int32_t FontSize = 0;
    QString VariableName;
    QString FontName;
    QString BarcodeName;
    QString Name2D;
    int32_t Height = 0;
    uint8_t Lock = tsNotAvailable;
    int32_t ReportCount = 0;
    bool Broadcasting = false;
    uint8_t BarcodeType = 0;
    uint8_t Type2D = 0;
    bool ShowReadable = false;
};

// The main window's formatting toolbar as the observers see it; controls by command id.
class IDesignToolbar {
public:
    virtual ~IDesignToolbar() = default;
    // While set, the controls ignore their own change events.
    virtual void SetChangeLock(bool Locked) = 0;
    virtual QString FontText() const = 0;
    virtual void SetFontText(const QString& Text) = 0;
    virtual QStringList SizeItems() const = 0;
    virtual void SetSizeItems(const QStringList& Items) = 0;
    virtual QString SizeText() const = 0;
    virtual void SetSizeText(const QString& Text) = 0;
    // The current printer's fonts.
    virtual QStringList FontSizes(const QString& Font) = 0;
    virtual bool IsTrueTypeFont(const QString& Font) = 0;
    virtual bool FontHasStyle(const QString& Font, int32_t Style) = 0;
    virtual void SetButton(int32_t Id, bool Enabled, bool Down, int32_t Image) = 0;
    virtual void SetHeight(int32_t Value) = 0;
    virtual void SetColor(int32_t Id, TColor Color) = 0;
    virtual QStringList VariableItems() const = 0;
    virtual void SetVariableText(const QString& Text) = 0;
    virtual void SetBarcodeText(const QString& Text) = 0;
    virtual void Set2DText(const QString& Text) = 0;
};

// What a toolbar control holds when it changes.
struct TToolbarInput {
    bool Down = false;
    QString Text;
    int32_t Value = 0;
    TColor Color = 0;
    bool FromMenu = false; // the lock command from its menu item
    bool MenuChecked = false;
};

// The linear symbology names of the toolbar box; -1 for another name.
int32_t ToolbarBarcodeType(const QString& Name);
QString ToolbarBarcodeName(int32_t Type);
// The listed size nearest to Size (the larger at equal distance); -1 when none is listed.
int32_t NearestSizeIndex(const QStringList& Sizes, int32_t Size);

class TGDIObserver;
class TIHM_GDIObserver;

// One selected object's observer.
class TGlyphIHMObserver_Ge : public document::TGlyphDataObserver {
public:
    TGlyphIHMObserver_Ge(TGDIObserver& Owner, document::TGlyphData_Ge& Data);
    ~TGlyphIHMObserver_Ge() override;
    // Attaches and lets the data notify, so that the new observer reports at once.
    void Start();
    void UpdateFromData(document::TGlyphData_Ge& Data) override;
    void dataDestroyed(const document::TGlyphData_Ge& Data) override;
    void Apply(int32_t Code, const TToolbarState& Input);
    document::TGlyphData_Ge* Data() const { return FData; }

protected:
    virtual void Merge(TToolbarState& State) = 0;
    // The kind's change; false when the text kind notifies only the other observers.
    virtual void ApplyCode(const TToolbarState& Input, int32_t Code) = 0;
    virtual bool NotifiesItself() const { return true; }
    void tip(uint8_t Kind);
    TGDIObserver& FOwner;
    document::TGlyphData_Ge* FData;
};

// A designer window's merged state of its selection.
class TGDIObserver {
public:
    TGDIObserver() = default;
    ~TGDIObserver();
    TToolbarState State;
    TIHM_GDIObserver* Toolbar = nullptr;

    // At every selection change: one observer per object of a known kind.
    void ObserveGlyphs(const std::vector<document::TGlyphData_Ge*>& Selection);
    void ClearObservers();
    void RefreshToolbar();
    int32_t ObserverCount() const { return static_cast<int32_t>(FObservers.size()); }
    const std::vector<std::unique_ptr<TGlyphIHMObserver_Ge>>& Observers() const {
        return FObservers;
    }
    // A glyph observer has reported: the toolbar is written once all have.
    void Reported();
    void Broadcast(int32_t Code);

private:
    std::vector<std::unique_ptr<TGlyphIHMObserver_Ge>> FObservers;
};

std::unique_ptr<TGlyphIHMObserver_Ge> CreateObserver(TGDIObserver& Owner,
                                                     document::TGlyphData_Ge& Data);

// The Design module's side: the toolbar of the main window and the active window's observer.
class TIHM_GDIObserver {
public:
    explicit TIHM_GDIObserver(IDesignToolbar& Toolbar) : FToolbar(Toolbar) {}
    void Observe(TGDIObserver* Observer);
    TGDIObserver* Observed() const { return FObserver; }
    IDesignToolbar* Host() const { return &FToolbar; }
    void ToolbarChanged(int32_t CommandId, const TToolbarInput& Input);
    void UpdateToolbar();

private:
    IDesignToolbar& FToolbar;
    TGDIObserver* FObserver = nullptr;
};

} // namespace vantu::designer
