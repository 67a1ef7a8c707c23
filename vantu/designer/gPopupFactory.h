#pragma once

#include <QMenu>
#include <QPointer>

#include <cstdint>
#include <functional>

class QAction;

// The context menus of a designer view, built for the situation: nothing selected, a selection
// (by the kinds and lock state of the selected objects), a text being edited, a guide line, or
// the end of a drag with the right button. Each item carries its command code; a click goes to
// the handler the window's mediator sets.
namespace vantu::designer {

// Command codes of the items.
enum TPopupCode : uint8_t {
    pcRulers = 0,
    pcCancel = 2,
    pcCut = 3,
    pcCopy = 4,
    pcPaste = 5,
    pcMoveHere = 6,
    pcCopyHere = 7,
    pcImageProperties = 10,
    pcBarcodeProperties = 11,
    pcBarcode2DProperties = 12,
    pcObjectProperties = 13,
    pcMoveForward = 16,
    pcMoveBackward = 17,
    pcForeground = 18,
    pcBackground = 19,
    pcFont = 20,
    pcEditText = 21,
    pcExitTextEdition = 22,
    pcAlignLeft = 23,
    pcAlignRight = 24,
    pcAlignTop = 25,
    pcAlignBottom = 26,
    pcAlignCenter = 27,
    pcAlignMiddle = 28,
    pcAdjustHorizontally = 29,
    pcAdjustVertically = 30,
    pcLayHorizontally = 31,
    pcLayVertically = 32,
    pcDisplayGrid = 33,
    pcGridSnap = 34,
    pcOptions = 35,
    pcSetAsDefault = 36,
    pcDeleteLine = 37,
    pcLock = 38,
    pcUnlock = 39,
    pcDisplayPrintZone = 40
};

// The selection flags of the menus (TDocument::GetSelectionFlags), and the text being edited.
enum TSelectionFlag : uint32_t {
    sfNothing = 1,
    sfTwo = 2,
    sfMore = 4,
    sfTextEditing = 0x400,
    sfAllLocked = 0x2000,
    sfNoneLocked = 0x4000,
    sfMixed = 0x8000
};

class TPopupFactory {
public:
    using TClickHandler = std::function<void(uint8_t Code)>;

    // The program's one factory, bound to Window (whose menu it fills) and its clicks given to
    // OnClick.
    static TPopupFactory& ForWindow(QWidget* Window, TClickHandler OnClick);

    QMenu* BuildGeneralMenu();
    QMenu* BuildSelectionMenu(uint32_t Flags);
    QMenu* BuildTextEditMenu(bool Enable);
    QMenu* BuildGuideLineMenu();
    QMenu* BuildDragMenu();

    QMenu* Menu() const { return m_menu; }
    QWidget* Window() const { return m_window; }

    // The code an item carries; -1 for a header or separator.
    static int CodeOf(const QAction* Action);
    // The picture of an item in the program's picture list; -1 for none.
    static int ImageOf(const QAction* Action);

private:
    TPopupFactory() = default;
    QMenu* startMenu();
    QAction* addItem(QMenu* Menu, uint8_t Code, const char* Text, int Image, bool Enabled = true,
                     bool Checked = false, bool Checkable = false);
    void addEditBlock(bool Enable, uint32_t Flags);
    void addViewBlock();
    void addKindBlock(uint32_t Flags);
    void addOrderMenu();
    void addAlignmentMenu(uint32_t Flags, bool Enabled);
    void addPropertyItems(uint32_t Flags);

    QPointer<QWidget> m_window;
    QPointer<QMenu> m_menu;
    TClickHandler m_onClick;
};

} // namespace vantu::designer
