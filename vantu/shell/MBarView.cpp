/*
 * Builds the Qt menus, toolbars and controls for the items and bars of TBarManager and keeps both
 * sides in step. User input goes to TMainFormModel, usually after the item has taken the new
 * state; changes of items and bars come back through the change listener to update, updateBar or
 * updateAll. Actions and controls are made once and found by item name, while a submenu is
 * refilled each time it opens. Because Qt can report the view's own changes like those of the
 * user, update blocks signals, and m_placing and m_closing silence the toolbars' visibility
 * reports.
 */
#include "vantu/shell/MBarView.h"

#include "common/controls/MorviColor.h"
#include "common/zUtils.h"
#include "vantu/shell/MBarItems.h"
#include "vantu/shell/MIcons.h"
#include "vantu/shell/MainFormModel.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace vantu::shell {

namespace {

struct TControlWidth {
    const char* Name;
    int Width;
};
const TControlWidth ControlWidths[] = {
    {"cbPrinter", 170},        {"cbFormat", 130},  {"cfFontName", 150},
    {"cbFontSize", 52},        {"cbBarCode", 120}, {"cbBarCode2D", 130},
    {"cbDynamicsFields", 120}, {"cbZoom", 90},     {"ccBarColorCombo", 80},
};

// The colour pickers the container items hold, with their default colour and picture.
struct TPickerDef {
    const char* Container;
    const char* Picker;
    uint32_t Color;
    const char* Picture;
};
const TPickerDef Pickers[] = {
    {"cciPoliceColor", "btnPoliceColor", 0x000000, "btnText"},
    {"cciPenColor", "btnPenColor", 0x000000, "ImgLineThickness"},
    {"cciBrushColor", "btnBrushColor", clTransparentBrush, "ImgFillColor"},
    {"cciBarCodeColor", "btnBarCodeColor", 0x000000, "btnBarcod"},
};

// The toolbar area of each dock side, in the order of TDockSide.
const Qt::ToolBarArea Areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                 Qt::RightToolBarArea};

Qt::ToolBarArea areaOf(TDockSide side) {
    return Areas[static_cast<int>(side)];
}

TDockSide sideOf(Qt::ToolBarArea area) {
    for (int side = 0; side < 4; ++side)
        if (Areas[side] == area)
            return static_cast<TDockSide>(side);
    return TDockSide::Top;
}

QString plainCaption(const QString& caption) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

} // namespace

void TBarCombo::showPopup() {
    m_dropped = true;
    QComboBox::showPopup();
}

// Qt can call hidePopup when no list is open. The flag set by showPopup lets OnCloseUp run once
// per opening, and it is cleared before the call, so a nested hidePopup from the handler does not
// report again.
void TBarCombo::hidePopup() {
    QComboBox::hidePopup();
    if (!std::exchange(m_dropped, false))
        return;
    if (OnCloseUp)
        OnCloseUp();
}

void TBarCombo::keyPressEvent(QKeyEvent* Event) {
    if (OnKeyDown)
        OnKeyDown();
    QComboBox::keyPressEvent(Event);
}

// The order matters: createToolBars places the controls and actions made before it, and
// fillMenuBar needs the menus of createActions. The listener comes after them because its handlers
// use m_toolBars and m_placed. The model must outlive the view, whose destructor still takes the
// listener off its bars.
TBarView::TBarView(QMainWindow& Window, TMainFormModel& Model)
    : m_window(Window), m_model(Model), m_bars(Model.bars()) {
    createActions();
    createControls();
    createToolBars();
    fillMenuBar();
    m_bars.setChangeListener([this](const TBarItem* item, const TBar* bar) {
        if (item != nullptr)
            update(*item);
        else if (bar != nullptr)
            updateBar(*bar);
        else
            updateAll();
    });
    updateAll();
}

TBarView::~TBarView() {
    m_bars.setChangeListener({});
    // The controls belong to the window and may report after the view has gone.
    for (QWidget* control : std::as_const(m_controls)) {
        if (auto* combo = dynamic_cast<TBarCombo*>(control)) {
            combo->OnCloseUp = nullptr;
            combo->OnKeyDown = nullptr;
        } else if (auto* picker = dynamic_cast<TMorviColor*>(control)) {
            picker->core().OnChange = nullptr;
        }
    }
    // These were made without a parent, so nothing else deletes them.
    for (QMenu* menu : std::as_const(m_menus))
        delete menu;
}

// Gives each button and submenu an entry in m_actions under its item name, a submenu through its
// menuAction. Combos, spin edits and containers get theirs only when createToolBars puts their
// control on a bar; lists have none.
void TBarView::createActions() {
    for (const auto& item : m_bars.Items()) {
        const QString name = item->Name();
        if (item->Kind() == TBarItemKind::Button) {
            auto* action = new QAction(TranslateText(item->Caption()), &m_owner);
            action->setObjectName(name);
            action->setIcon(barItemIcon(name));
            action->setCheckable(item->IsToggle());
            if (!item->ShortCut().isEmpty())
                action->setShortcut(QKeySequence(item->ShortCut()));
            // The triggered signal fires on activation, not on setChecked, so update cannot start
            // a command through it.
            QObject::connect(action, &QAction::triggered, &m_owner,
                             [this, name](bool checked) { clicked(name, checked); });
            // The shortcuts work wherever the action is shown, or not shown at all.
            m_window.addAction(action);
            m_actions.insert(name, action);
        } else if (item->Kind() == TBarItemKind::Submenu) {
            auto* menu = new QMenu(TranslateText(item->Caption()));
            menu->setObjectName(name);
            menu->menuAction()->setIcon(barItemIcon(name));
            // The click comes first, so that links the model changes in response are in the menu
            // when it is filled.
            QObject::connect(menu, &QMenu::aboutToShow, &m_owner, [this, name, menu] {
                m_model.itemClick(name);
                fillMenu(*menu, m_model.item(name));
            });
            m_menus.insert(name, menu);
            m_actions.insert(name, menu->menuAction());
        }
    }
}

void TBarView::createControls() {
    for (const auto& item : m_bars.Items()) {
        const QString name = item->Name();
        if (item->Kind() == TBarItemKind::Combo) {
            auto* combo = new TBarCombo(&m_window);
            combo->setObjectName(name);
            combo->setEditable(item->Editable());
            // Enter in an editable combo must not add the typed text as an entry: the item owns
            // the list, and update would find a difference and refill it.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setToolTip(plainCaption(TranslateText(item->Caption())));
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            for (const TControlWidth& width : ControlWidths)
                if (name == QLatin1String(width.Name))
                    combo->setMinimumWidth(width.Width);
            combo->OnCloseUp = [this, name] { m_model.cbCloseUp(name); };
            if (name == QLatin1String("cbFontSize"))
                combo->OnKeyDown = [this] { m_model.cbFontSizeKeyDown(); };
            // The activated signal comes from a choice by the user, also when the same entry is
            // chosen again. The item takes the index before cbChange, so the handler can read the
            // new state.
            QObject::connect(combo, &QComboBox::activated, &m_owner, [this, name](int index) {
                m_model.item(name).SetItemIndex(index);
                m_model.cbChange(name);
            });
            // Only an editable combo has a line edit. Typed text reaches the item at Enter, not
            // with each key.
            if (QLineEdit* edit = combo->lineEdit())
                QObject::connect(edit, &QLineEdit::returnPressed, &m_owner, [this, name, edit] {
                    m_model.item(name).SetText(edit->text());
                    m_model.cbChange(name);
                });
            m_controls.insert(name, combo);
        } else if (item->Kind() == TBarItemKind::SpinEdit) {
            auto* spin = new QDoubleSpinBox(&m_window);
            spin->setObjectName(name);
            spin->setToolTip(plainCaption(TranslateText(item->Caption())));
            spin->setDecimals(2);
            // The spin box clamps to this range: an item value of 12000 shows as 9999, and since
            // update blocks signals, the item keeps its 12000.
            spin->setRange(0, 9999);
            // With tracking off, typing 125 reports one value at Enter or loss of focus instead of
            // 1, 12 and 125; arrow steps still report at once.
            spin->setKeyboardTracking(false);
            spin->setMinimumWidth(70);
            QObject::connect(spin, &QDoubleSpinBox::valueChanged, &m_owner,
                             [this](double value) { m_model.seHeightCurChange(value); });
            m_controls.insert(name, spin);
        } else if (item->Kind() == TBarItemKind::Container) {
            for (const TPickerDef& def : Pickers) {
                if (name != QLatin1String(def.Container))
                    continue;
                auto* picker = new TMorviColor(&m_window);
                const QString pickerName = QString::fromLatin1(def.Picker);
                picker->setObjectName(pickerName);
                picker->setFixedSize(45, 22);
                // Set before the handlers are connected, so the default colour is not reported as
                // a choice.
                picker->setSelectionColor(def.Color);
                picker->Glyph = barItemIcon(QString::fromLatin1(def.Picture)).pixmap(16, 16);
                picker->Hint = plainCaption(TranslateText(item->Caption()));
                picker->setToolTip(picker->Hint);
                QObject::connect(picker, &TMorviColor::OnClick, &m_owner,
                                 [this, pickerName] { m_model.OtherBtnClick(pickerName); });
                picker->core().OnChange = [this, pickerName] { m_model.OtherBtnClick(pickerName); };
                m_controls.insert(name, picker);
            }
        }
    }
}

void TBarView::createToolBars() {
    m_toolBars.assign(BarCount, nullptr);
    for (int32_t i = StandardBar; i < BarCount; ++i) {
        const TBar& bar = m_bars.Bar(i);
        auto* toolBar = new QToolBar(TranslateText(bar.Caption()), &m_window);
        toolBar->setObjectName(bar.Name());
        toolBar->setIconSize(QSize(16, 16));
        bool any = false;
        for (const TItemLink& link : bar.Links()) {
            const TBarItem* item = m_bars.Item(link.Item);
            if (item == nullptr)
                continue;
            // A group at the start of a bar gets no separator.
            if (link.BeginGroup && any)
                toolBar->addSeparator();
            any = true;
            if (QWidget* control = m_controls.value(link.Item, nullptr)) {
                // Qt shows and hides a widget on a toolbar through this action, not through the
                // widget's own setVisible, so update needs it in m_actions.
                QAction* action = toolBar->addWidget(control);
                action->setObjectName(link.Item);
                m_actions.insert(link.Item, action);
            } else if (QAction* action = m_actions.value(link.Item, nullptr)) {
                toolBar->addAction(action);
                if (item->Kind() == TBarItemKind::Submenu)
                    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action)))
                        button->setPopupMode(QToolButton::InstantPopup);
            }
        }
        QObject::connect(toolBar, &QToolBar::visibilityChanged, &m_owner, [this, i](bool visible) {
            // Placing takes bars out and shows them again, and a closing window may hide them;
            // neither is a choice of the user to be stored.
            if (m_placing || m_closing)
                return;
            m_bars.Bar(i).SetVisible(visible);
            m_model.dxBarManagerBarVisibleChange();
        });
        m_toolBars[i] = toolBar;
    }
    placeToolBars();
}

// Rebuilds all toolbar rows from Dock and Row. The map sorts by side, then row, and bars enter in
// index order. Row numbers count only by their order: on one side, bars 1 and 2 in row 0 and bar 3
// in row 4 give two adjoining rows.
void TBarView::placeToolBars() {
    m_placing = true;
    // Per side, the rows in order, each with its bars in bar order.
    std::map<std::pair<int, int32_t>, std::vector<int32_t>> rows;
    // Remembers where each bar goes, so that updateBar can tell a move from a mere change of
    // visibility.
    m_placed.assign(BarCount, {-1, -1});
    for (int32_t i = StandardBar; i < BarCount; ++i) {
        m_placed[i] = {static_cast<int>(m_bars.Bar(i).Dock()), m_bars.Bar(i).Row()};
        rows[m_placed[i]].push_back(i);
    }
    // All bars leave the window first, so the old order has no influence on the new one. Since
    // removeToolBar also hides a bar, setVisible must follow each addToolBar.
    for (int32_t i = StandardBar; i < BarCount; ++i)
        m_window.removeToolBar(m_toolBars[i]);
    int lastSide = -1;
    for (const auto& [key, bars] : rows) {
        const Qt::ToolBarArea area = areaOf(static_cast<TDockSide>(key.first));
        // The first row of a side needs no break; rows of one side are neighbours in the map.
        if (key.first == lastSide)
            m_window.addToolBarBreak(area);
        lastSide = key.first;
        for (int32_t i : bars) {
            m_window.addToolBar(area, m_toolBars[i]);
            m_toolBars[i]->setVisible(m_bars.Bar(i).Visible());
        }
    }
    m_placing = false;
}

void TBarView::windowClosing() {
    m_closing = true;
}

// Works out Dock and Row from where the toolbars now lie in the window. Hidden bars are left out
// and keep their stored place.
void TBarView::storeToolbarPlaces() {
    for (int side = 0; side < 4; ++side) {
        std::vector<std::pair<int, int32_t>> placed; // position across the side, bar
        for (int32_t i = StandardBar; i < BarCount; ++i) {
            QToolBar* toolBar = m_toolBars[i];
            if (toolBar->isHidden() || sideOf(m_window.toolBarArea(toolBar)) != TDockSide(side))
                continue;
            const QRect geometry = toolBar->geometry();
            int across = 0;
            switch (TDockSide(side)) {
            case TDockSide::Top:
                across = geometry.top();
                break;
            case TDockSide::Bottom:
                // Negated so that the bar nearest the edge sorts first on this side too: bottoms
                // at 599 and 573 become -599 and -573, giving rows 0 and 1.
                across = -geometry.bottom();
                break;
            case TDockSide::Left:
                across = geometry.left();
                break;
            case TDockSide::Right:
                across = -geometry.right();
                break;
            }
            placed.emplace_back(across, i);
        }
        std::sort(placed.begin(), placed.end());
        int32_t row = -1;
        int last = 0;
        for (const auto& [across, bar] : placed) {
            // Bars share a row only when their positions are equal: tops 0, 0 and 26 give rows 0,
            // 0 and 1. Testing row < 0 starts row 0 even when the first position equals the
            // initial value of last.
            if (row < 0 || across != last)
                ++row;
            last = across;
            m_bars.Bar(bar).SetDock(TDockSide(side));
            m_bars.Bar(bar).SetRow(row);
        }
    }
}

void TBarView::fillMenuBar() {
    QMenuBar* menuBar = m_window.menuBar();
    menuBar->clear();
    for (const TItemLink& link : m_bars.Bar(MenuBar).Links())
        if (QMenu* menu = m_menus.value(link.Item, nullptr))
            menuBar->addMenu(menu);
}

void TBarView::fillMenu(QMenu& Menu, const TBarItem& Item) {
    // Deletes the entries and separators this menu owns from its last opening; the buttons'
    // actions have m_owner as parent and stay.
    Menu.clear();
    bool any = false;
    for (const TItemLink& link : Item.Links()) {
        const TBarItem* child = m_bars.Item(link.Item);
        // A skipped child takes its separator with it: with A, a hidden B that begins a group, and
        // C, no line appears between A and C.
        if (child == nullptr || !child->Visible())
            continue;
        const bool group = link.BeginGroup && any;
        const QString name = child->Name();
        switch (child->Kind()) {
        case TBarItemKind::Button:
            if (group)
                Menu.addSeparator();
            Menu.addAction(m_actions.value(name));
            any = true;
            break;
        case TBarItemKind::Submenu:
            if (group)
                Menu.addSeparator();
            Menu.addMenu(m_menus.value(name));
            any = true;
            break;
        case TBarItemKind::List:
            // Leaving before the separator keeps an empty list from showing a stray line.
            if (child->Items().isEmpty())
                break;
            if (group)
                Menu.addSeparator();
            for (int i = 0; i < child->Items().size(); ++i) {
                QAction* entry = Menu.addAction(child->Items()[i]);
                entry->setEnabled(child->Enabled());
                // The position i fits the list as it was at this filling. The index is set before
                // the click, as itemClick is told only the item's name.
                QObject::connect(entry, &QAction::triggered, &Menu, [this, name, i] {
                    m_model.item(name).SetItemIndex(i);
                    m_model.itemClick(name);
                });
            }
            any = true;
            break;
        case TBarItemKind::Combo: {
            // A list in a menu shows as a submenu of its entries.
            if (group)
                Menu.addSeparator();
            QMenu* sub = Menu.addMenu(plainCaption(TranslateText(child->Caption())));
            for (int i = 0; i < child->Items().size(); ++i) {
                QAction* entry = sub->addAction(child->Items()[i]);
                entry->setCheckable(true);
                entry->setChecked(i == child->ItemIndex());
                QObject::connect(entry, &QAction::triggered, &Menu, [this, name, i] {
                    // The model gets the same calls as from a combo on a toolbar.
                    m_model.item(name).SetItemIndex(i);
                    m_model.cbCloseUp(name);
                    m_model.cbChange(name);
                });
            }
            any = true;
            break;
        }
        // Spin edits and containers have no form in a menu.
        default:
            break;
        }
    }
}

// Qt has already flipped a checkable action, so the item takes that state before the command runs.
// The command may put it back; the update afterwards sets the action to what the item then holds,
// even when no change was notified.
void TBarView::clicked(const QString& Name, bool Checked) {
    TBarItem& item = m_model.item(Name);
    if (item.IsToggle())
        item.SetDown(Checked);
    m_model.itemClick(Name);
    if (TBarItem* after = m_bars.Item(Name))
        update(*after);
}

void TBarView::update(const TBarItem& Item) {
    const QString& name = Item.Name();
    QAction* action = m_actions.value(name, nullptr);
    switch (Item.Kind()) {
    case TBarItemKind::Button:
        if (action == nullptr)
            return;
        action->setText(TranslateText(Item.Caption()));
        action->setToolTip(Item.Hint().isEmpty() ? plainCaption(TranslateText(Item.Caption()))
                                                 : Item.Hint());
        action->setVisible(Item.Visible());
        action->setEnabled(Item.Enabled());
        if (action->isCheckable()) {
            const QSignalBlocker block(action);
            action->setChecked(Item.Down());
        }
        break;
    case TBarItemKind::Submenu:
        if (action == nullptr)
            return;
        action->setText(TranslateText(Item.Caption()));
        action->setVisible(Item.Visible());
        action->setEnabled(Item.Enabled());
        break;
    case TBarItemKind::Combo:
        if (auto* combo = qobject_cast<QComboBox*>(m_controls.value(name, nullptr))) {
            const QSignalBlocker block(combo);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown.append(combo->itemText(i));
            // Refilled only when the strings differ, so a new index or text does not load the
            // images again.
            if (shown != Item.Items()) {
                combo->clear();
                for (int i = 0; i < Item.Items().size(); ++i) {
                    const QPixmap image = namedImage(Item.ItemImages().value(i));
                    combo->addItem(image.isNull() ? QIcon() : QIcon(image), Item.Items()[i]);
                }
            }
            // The index goes before the text: setCurrentIndex writes its entry into the edit field
            // and would wipe typed text that matches no entry.
            combo->setCurrentIndex(Item.ItemIndex());
            if (combo->isEditable())
                combo->setEditText(Item.Text());
            combo->setToolTip(Item.Hint().isEmpty() ? plainCaption(TranslateText(Item.Caption()))
                                                    : Item.Hint());
            combo->setEnabled(Item.Enabled());
        }
        if (action != nullptr)
            action->setVisible(Item.Visible());
        break;
    case TBarItemKind::SpinEdit:
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(m_controls.value(name, nullptr))) {
            // Otherwise setValue would emit valueChanged and send the item's own value to
            // seHeightCurChange.
            const QSignalBlocker block(spin);
            spin->setValue(Item.Value());
            spin->setEnabled(Item.Enabled());
        }
        if (action != nullptr)
            action->setVisible(Item.Visible());
        break;
    case TBarItemKind::Container:
        if (QWidget* control = m_controls.value(name, nullptr))
            control->setEnabled(Item.Enabled());
        if (action != nullptr)
            action->setVisible(Item.Visible());
        break;
    // Lists appear only in menus, and fillMenu reads them at each opening.
    case TBarItemKind::List:
        break;
    }
}

// Finds the bar's index by address. The main menu lies outside the indexes searched, so a change
// to it does nothing here.
void TBarView::updateBar(const TBar& Bar) {
    for (int32_t i = StandardBar; i < BarCount; ++i) {
        if (&m_bars.Bar(i) != &Bar)
            continue;
        QToolBar* toolBar = m_toolBars[i];
        // A new side or row can shift other bars too, so all are placed again; placeToolBars also
        // sets the visibility.
        if (m_placed[i] != std::pair<int, int32_t>(static_cast<int>(Bar.Dock()), Bar.Row())) {
            placeToolBars();
            return;
        }
        // Keeps visibilityChanged from handing this back to the model as a choice of the user.
        m_placing = true;
        toolBar->setVisible(Bar.Visible());
        m_placing = false;
    }
}

// Translates the captions anew and places the toolbars even when none has moved.
void TBarView::updateAll() {
    for (const auto& item : m_bars.Items())
        update(*item);
    for (int32_t i = StandardBar; i < BarCount; ++i)
        m_toolBars[i]->setWindowTitle(TranslateText(m_bars.Bar(i).Caption()));
    placeToolBars();
}

} // namespace vantu::shell
