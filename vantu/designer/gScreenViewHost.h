#pragma once

#include <QCursor>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QScrollBar;

// What a designer view takes from its window: the control it paints on (whose size is the
// view's client size), the two scroll bars, the rotation button, the cursor, the status texts
// and, for a card window, its side tabs. The designer window implements it.
namespace vantu::designer {

class TRotateViewButton;

class TScreenViewHost {
public:
    virtual ~TScreenViewHost() = default;

    virtual QWidget* DrawingControl() = 0;
    virtual QScrollBar* HorzScrollBar() = 0;
    virtual QScrollBar* VertScrollBar() = 0;
    // Null when the window has none.
    virtual TRotateViewButton* RotateButton() = 0;
    virtual QSize ClientSize() { return DrawingControl()->size(); }
    // The window's own cursor.
    virtual void SetWindowCursor(const QCursor& Cursor) { DrawingControl()->setCursor(Cursor); }
    // The eight status texts of the main window (position, prompt, selection position and
    // size, label size, new or read-only, modified, EAN standard).
    virtual void ShowDesignStatus(const QStringList& Texts) = 0;
    // The status texts change only for the window that is active or taking the focus.
    virtual bool IsActive() { return DrawingControl()->isActiveWindow(); }
    // A barcode editor is open on the window.
    virtual void SetBarcodeEditing(bool) {}
    // A key of the open barcode editor (Enter ends the editing); Key 0 swallows it.
    virtual void BarcodeEditorKeyDown(int& Key, Qt::KeyboardModifiers) {}

    // Card windows: the width of the side tabs beside the horizontal scroll bar, the splitter
    // between them shown with the bar, the tabs back at their width, and the panel holding them
    // along the bottom edge.
    virtual int32_t TabsWidth() { return 0; }
    virtual void SetSideSplitterVisible(bool) {}
    virtual void RestoreSideTabsWidth() {}
    virtual void PlaceSidePanel(int32_t Left, int32_t Width, int32_t ClientHeight) {}
};

} // namespace vantu::designer
