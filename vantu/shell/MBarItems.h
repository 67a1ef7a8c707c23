#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The menus and toolbars of the main window without their widgets: every bar item under its
// name (the name the command binding knows it by) with its caption, visibility, enabled and
// down state, its image and, for lists and combos, its entries; and the bars that show the
// items. Module states and commands change the items here; the window draws what they hold.
namespace vantu::shell {

enum class TBarItemKind : uint8_t {
    Button,   // a command; a toggle button also keeps a down state
    Submenu,  // opens its links
    List,     // one menu entry per string (recent and open documents)
    Combo,    // a drop-down list on a toolbar
    SpinEdit, // a number on a toolbar
    Container // hosts a control of the window (the colour pickers)
};

enum class TDockSide : uint8_t { Top, Bottom, Left, Right };

// One appearance of an item in a submenu or a bar; BeginGroup puts a separator before it.
struct TItemLink {
    QString Item;
    bool BeginGroup = false;
};

class TBarManager;

class TBarItem {
public:
    TBarItem(TBarManager& Manager, QString Name, TBarItemKind Kind, QString Caption);

    const QString& Name() const { return m_name; }
    TBarItemKind Kind() const { return m_kind; }

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& Caption);
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& Hint);
    // Never visible items appear in no menu and on no bar.
    bool Visible() const { return m_visible; }
    void SetVisible(bool Visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Enabled);
    // A toggle button's down state; other items ignore it.
    bool IsToggle() const { return m_toggle; }
    void SetToggle(bool Toggle) { m_toggle = Toggle; }
    bool Down() const { return m_down; }
    void SetDown(bool Down);
    const QString& ShortCut() const { return m_shortCut; }
    void SetShortCut(const QString& ShortCut) { m_shortCut = ShortCut; }
    // The submenu's entries.
    const std::vector<TItemLink>& Links() const { return m_links; }
    void SetLinks(std::vector<TItemLink> Links);

    // Entries of a list or combo, with an image name per entry (may be empty).
    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& Items, const QStringList& Images = {});
    const QStringList& ItemImages() const { return m_itemImages; }
    // The chosen entry; -1 for none. Choosing an entry of a combo sets its text.
    int32_t ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int32_t Index);
    // A combo's text; setting it chooses the first equal entry, if any.
    const QString& Text() const { return m_text; }
    void SetText(const QString& Text);
    // A combo keeps its entries sorted as they are set.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool Sorted);
    // A combo whose text can be typed.
    bool Editable() const { return m_editable; }
    void SetEditable(bool Editable) { m_editable = Editable; }
    // A spin edit's value.
    double Value() const { return m_value; }
    void SetValue(double Value);

private:
    void changed();

    TBarManager& m_manager;
    QString m_name;
    TBarItemKind m_kind;
    QString m_caption;
    QString m_hint;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_toggle = false;
    bool m_down = false;
    QString m_shortCut;
    std::vector<TItemLink> m_links;
    QStringList m_items;
    QStringList m_itemImages;
    int32_t m_itemIndex = -1;
    QString m_text;
    bool m_sorted = false;
    bool m_editable = false;
    double m_value = 0;
};

class TBar {
public:
    TBar(TBarManager& Manager, QString Name, QString Caption, std::vector<TItemLink> Links,
         TDockSide Dock, bool Visible);

    const QString& Name() const { return m_name; }
    const QString& Caption() const { return m_caption; }
    const std::vector<TItemLink>& Links() const { return m_links; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool Visible);
    TDockSide Dock() const { return m_dock; }
    void SetDock(TDockSide Dock);
    // Bars of one side share a row in index order; a higher row lies further from the edge.
    int32_t Row() const { return m_row; }
    void SetRow(int32_t Row);
    // Whether the customising dialog lists the bar.
    bool Listed() const { return m_listed; }
    void SetListed(bool Listed) { m_listed = Listed; }

private:
    void changed();

    TBarManager& m_manager;
    QString m_name;
    QString m_caption;
    std::vector<TItemLink> m_links;
    TDockSide m_dock;
    bool m_visible;
    int32_t m_row = 0;
    bool m_listed = true;
};

// Bar numbers: 0 is the main menu, then the toolbars in this order.
enum TBarIndex : int32_t {
    MenuBar,
    StandardBar,
    FormattingBar,
    ToolsBar,
    AlignmentBar,
    FormularyBar,
    GraphicBar,
    BarCount
};

class TBarManager {
public:
    // Holds the items and bars of the main window, as the window is designed.
    TBarManager();
    TBarManager(const TBarManager&) = delete;
    TBarManager& operator=(const TBarManager&) = delete;

    // The item of that name (compared with case); null when there is none.
    TBarItem* Item(const QString& Name) const;
    // Every item in the window's component order.
    const std::vector<std::unique_ptr<TBarItem>>& Items() const { return m_items; }
    TBar& Bar(int32_t Index) { return *m_bars.at(Index); }
    const TBar& Bar(int32_t Index) const { return *m_bars.at(Index); }

    // Changes while drawing is locked reach the window once, when the last lock goes.
    void LockDrawing() { ++m_locks; }
    void UnlockDrawing();
    bool drawingLocked() const { return m_locks > 0; }

    // The window's listener: an item or a bar changed, or (both null) anything may have.
    using TChangeListener = std::function<void(const TBarItem* Item, const TBar* Bar)>;
    void setChangeListener(TChangeListener Listener) { m_listener = std::move(Listener); }

private:
    friend class TBarItem;
    friend class TBar;
    void notify(const TBarItem* Item, const TBar* Bar);

    std::vector<std::unique_ptr<TBarItem>> m_items;
    QHash<QString, TBarItem*> m_byName;
    std::vector<std::unique_ptr<TBar>> m_bars;
    int m_locks = 0;
    bool m_pending = false;
    TChangeListener m_listener;
};

} // namespace vantu::shell
