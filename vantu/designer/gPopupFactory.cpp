/*
 * Builds the context menus of the designer windows and reports each click as a command code.
 * ForWindow comes first: it chooses the window and the click handler, and a Build call then
 * empties the one shared menu, fills it from common blocks and returns it for the caller to pop
 * up. Because menu and handler are shared, a new build for the same window replaces the items of
 * the last one. Selection flags decide which blocks appear and which items are enabled.
 */
#include "vantu/designer/gPopupFactory.h"

#include "common/zUtils.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gGlyphData_Ge.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vantu::designer {

namespace {

// Names of the dynamic properties addItem writes and CodeOf and ImageOf read back.
const char* CodeProperty = "vantuCommandCode";
const char* ImageProperty = "vantuImageIndex";

bool has(uint32_t Flags, uint32_t Bit) {
    return (Flags & Bit) != 0;
}

// Each object kind has one bit, at the position of its value: kind 3 is tested with 1 << 3 = 8. A
// kind must therefore stay below 32.
bool kind(uint32_t Flags, uint8_t Kind) {
    return has(Flags, 1u << Kind);
}

// Any format counts, whether or not the designer could paste it. The null test covers a clipboard
// that gives no data object.
bool clipboardHoldsSomething() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    return Data && !Data->formats().isEmpty();
}

} // namespace

// One factory serves all windows. Another window than last time gets a new menu as its child,
// which Qt deletes along with the window; the same window keeps its menu. The handler is replaced
// on every call.
TPopupFactory& TPopupFactory::ForWindow(QWidget* Window, TClickHandler OnClick) {
    static TPopupFactory Factory;
    if (Factory.m_window != Window) {
        Factory.m_window = Window;
        Factory.m_menu = new QMenu(Window);
    }
    Factory.m_onClick = std::move(OnClick);
    return Factory;
}

// Gives -1 for a null action or one without a code, such as a separator or the entry that opens a
// submenu.
int TPopupFactory::CodeOf(const QAction* Action) {
    const QVariant V = Action ? Action->property(CodeProperty) : QVariant();
    return V.isValid() ? V.toInt() : -1;
}

int TPopupFactory::ImageOf(const QAction* Action) {
    const QVariant V = Action ? Action->property(ImageProperty) : QVariant();
    return V.isValid() ? V.toInt() : -1;
}

QMenu* TPopupFactory::startMenu() {
    if (!m_menu)
        m_menu = new QMenu(m_window);
    // Clearing deletes the actions the menu owns, so an action pointer kept from an earlier build
    // must not be used after this.
    m_menu->clear();
    return m_menu;
}

QAction* TPopupFactory::addItem(QMenu* Menu, uint8_t Code, const char* Text, int Image,
                                bool Enabled, bool Checked, bool Checkable) {
    QAction* Item = Menu->addAction(TranslateText(QString::fromLatin1(Text)));
    Item->setProperty(CodeProperty, int(Code));
    // A negative Image leaves the property unset, and ImageOf then answers -1.
    if (Image >= 0)
        Item->setProperty(ImageProperty, Image);
    Item->setEnabled(Enabled);
    // A ticked item is made checkable even if the caller did not ask for it, and before
    // setChecked, because Qt ignores a tick on an action that is not checkable.
    Item->setCheckable(Checkable || Checked);
    Item->setChecked(Checked);
    // The handler is looked up at the click, not copied here, so the one from the latest ForWindow
    // call gets the code. With Item as context the connection ends when the action is deleted.
    QObject::connect(Item, &QAction::triggered, Item, [this, Code] {
        if (m_onClick)
            m_onClick(Code);
    });
    return Item;
}

// Enable governs Cut and Copy; Cut is also off when the whole selection is locked. Paste ignores
// both and depends on the clipboard alone.
void TPopupFactory::addEditBlock(bool Enable, uint32_t Flags) {
    addItem(m_menu, pcCut, "Cut", 44, Enable && !has(Flags, sfAllLocked));
    addItem(m_menu, pcCopy, "Copy", 43, Enable);
    addItem(m_menu, pcPaste, "Paste", 46, clipboardHoldsSomething());
}

// The ticks show the designer values at the time of building. The last argument keeps an item
// checkable while its setting is off.
void TPopupFactory::addViewBlock() {
    const document::TDesignerValues& V = document::designerValues();
    addItem(m_menu, pcRulers, "Rulers", 62, true, V.RuleShow, true);
    addItem(m_menu, pcDisplayGrid, "Display Grid", 182, true, V.ShowGrid, true);
    addItem(m_menu, pcGridSnap, "Grid Snap", 60, true, V.SnapToGrid, true);
    addItem(m_menu, pcDisplayPrintZone, "Display print zone", 250, true, V.ShowPrintZone, true);
    addItem(m_menu, pcOptions, "Options...", 59);
}

void TPopupFactory::addOrderMenu() {
    QMenu* Order = m_menu->addMenu(TranslateText(QStringLiteral("Order")));
    addItem(Order, pcForeground, "Foreground Display", 33);
    addItem(Order, pcBackground, "Background Display", 32);
    addItem(Order, pcMoveForward, "Move Forward", 36);
    addItem(Order, pcMoveBackward, "Move Backward", 35);
}

// sfTwo adds the six edge and centre items, sfMore the two adjusting ones. With neither flag only
// the two Lay items remain. Enabled greys the items but does not hide them.
void TPopupFactory::addAlignmentMenu(uint32_t Flags, bool Enabled) {
    QMenu* Alignment = m_menu->addMenu(TranslateText(QStringLiteral("Alignment")));
    if (has(Flags, sfTwo)) {
        addItem(Alignment, pcAlignLeft, "Left Alignment", 9, Enabled);
        addItem(Alignment, pcAlignCenter, "Center", 8, Enabled);
        addItem(Alignment, pcAlignRight, "Right Alignment", 10, Enabled);
        addItem(Alignment, pcAlignTop, "Top Alignment", 11, Enabled);
        addItem(Alignment, pcAlignMiddle, "Middle Alignment", 12, Enabled);
        addItem(Alignment, pcAlignBottom, "Bottom Alignment", 7, Enabled);
    }
    if (has(Flags, sfMore)) {
        addItem(Alignment, pcAdjustHorizontally, "Horizontally Adjusted", 13, Enabled);
        addItem(Alignment, pcAdjustVertically, "Vertically Adjusted", 14, Enabled);
    }
    addItem(Alignment, pcLayHorizontally, "Lay on Label Horizontally", 175, Enabled);
    addItem(Alignment, pcLayVertically, "Lay on Label Vertically", 174, Enabled);
}

// The full lock is tested before the mixed one. Both offer a ticked Unlock, told apart by image
// 221 or 222, while an unlocked selection gets Lock without a tick.
void TPopupFactory::addPropertyItems(uint32_t Flags) {
    addItem(m_menu, pcObjectProperties, "Object properties...", 170, !has(Flags, sfAllLocked));
    if (has(Flags, sfAllLocked))
        addItem(m_menu, pcUnlock, "Unlock", 221, true, true);
    else if (has(Flags, sfMixed))
        addItem(m_menu, pcUnlock, "Unlock", 222, true, true);
    else
        addItem(m_menu, pcLock, "Lock", 221, true, false, true);
}

// The first matching branch wins, so the flags for several objects come before the kind bits, and
// a mixed selection gets just the common items without Set as Default. Flags that match no branch
// add nothing.
void TPopupFactory::addKindBlock(uint32_t Flags) {
    using namespace document;
    const bool Enabled = !has(Flags, sfAllLocked);
    // Ends with a separator, so something has to be added after it.
    auto orderAndAlignment = [&] {
        addOrderMenu();
        addAlignmentMenu(Flags, Enabled);
        m_menu->addSeparator();
    };
    auto setAsDefault = [&] {
        m_menu->addSeparator();
        addItem(m_menu, pcSetAsDefault, "Set as Default", -1);
    };
    if (has(Flags, sfTwo) || has(Flags, sfMore)) {
        orderAndAlignment();
        addPropertyItems(Flags);
    } else if (kind(Flags, gkLine) || kind(Flags, gkEllipse) || kind(Flags, gkRectangle)) {
        orderAndAlignment();
        addPropertyItems(Flags);
        setAsDefault();
    } else if (kind(Flags, gkBitmap) || kind(Flags, gkMetafile)) {
        orderAndAlignment();
        addItem(m_menu, pcImageProperties, "Image properties...", 158, Enabled);
        addPropertyItems(Flags);
        setAsDefault();
    } else if (kind(Flags, gkBarcode2D)) {
        orderAndAlignment();
        addItem(m_menu, pcBarcode2DProperties, "Bar Code 2D properties...", 173, Enabled);
        addPropertyItems(Flags);
        setAsDefault();
    } else if (kind(Flags, gkBarcode)) {
        addItem(m_menu, pcFont, "Font...", 79, Enabled);
        m_menu->addSeparator();
        orderAndAlignment();
        addItem(m_menu, pcBarcodeProperties, "Bar Code properties...", 159, Enabled);
        addPropertyItems(Flags);
        setAsDefault();
    } else if (kind(Flags, gkText) || kind(Flags, gkVariableText) || kind(Flags, gkTextOther)) {
        // The gkTextOther bit marks a text in edit: the menu then offers to leave editing and
        // omits the property and lock items. A gkVariableText bit disables the edit item even when
        // the object is not locked.
        const bool Editing = kind(Flags, gkTextOther);
        const bool EditEnabled = !kind(Flags, gkVariableText) && Enabled;
        if (Editing)
            addItem(m_menu, pcExitTextEdition, "Exit text edition", 171, EditEnabled);
        else
            addItem(m_menu, pcEditText, "Edit text", 171, EditEnabled);
        addItem(m_menu, pcFont, "Font...", 79, Enabled);
        m_menu->addSeparator();
        // The lambda is not used here because its closing separator would meet the one
        // setAsDefault begins with when the property items are left out.
        addOrderMenu();
        addAlignmentMenu(Flags, Enabled);
        if (!Editing) {
            m_menu->addSeparator();
            addPropertyItems(Flags);
        }
        setAsDefault();
    }
}

// The menu for no selection: Cut and Copy are shown disabled, while Paste still follows the
// clipboard.
QMenu* TPopupFactory::BuildGeneralMenu() {
    startMenu();
    addEditBlock(false, 0);
    m_menu->addSeparator();
    addViewBlock();
    return m_menu;
}

QMenu* TPopupFactory::BuildSelectionMenu(uint32_t Flags) {
    startMenu();
    addEditBlock(true, Flags);
    m_menu->addSeparator();
    addKindBlock(Flags);
    return m_menu;
}

// Takes no flags from the caller: the kind block gets the fixed sfTextEditing set, and Enable
// reaches only Cut and Copy.
QMenu* TPopupFactory::BuildTextEditMenu(bool Enable) {
    startMenu();
    addEditBlock(Enable, sfNothing);
    m_menu->addSeparator();
    addKindBlock(sfTextEditing);
    return m_menu;
}

QMenu* TPopupFactory::BuildGuideLineMenu() {
    startMenu();
    addItem(m_menu, pcDeleteLine, "Delete line", 45);
    return m_menu;
}

// The three codes are the answers TPopMoveCmd::Choose expects. Cancel has no image, hence -1.
QMenu* TPopupFactory::BuildDragMenu() {
    startMenu();
    addItem(m_menu, pcMoveHere, "Move here", 169);
    addItem(m_menu, pcCopyHere, "Copy here", 43);
    m_menu->addSeparator();
    addItem(m_menu, pcCancel, "Cancel", -1);
    return m_menu;
}

} // namespace vantu::designer
