#pragma once

#include <QComboBox>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QDoubleSpinBox;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidgetAction;

namespace vantu {
class TMorviColor;
}

// The bars of the main window drawn from the bar model: a menu bar, toolbars and one action
// per item, kept as the model says; the user's clicks, choices and typing go back to the main
// window model.
namespace vantu::shell {

class TBar;
class TBarItem;
class TBarManager;
class TMainFormModel;

// A toolbar combo that reports the closing of its list and the keys typed into it.
class TBarCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnCloseUp;
    std::function<void()> OnKeyDown;
    void showPopup() override;
    // Reports the closing of a list that was shown (the combo also hides it when it was not).
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    bool m_dropped = false;
};

class TBarView {
public:
    // Builds the bars into Window and follows the model from then on.
    TBarView(QMainWindow& Window, TMainFormModel& Model);
    ~TBarView();
    TBarView(const TBarView&) = delete;
    TBarView& operator=(const TBarView&) = delete;

    // The action of a button, list or submenu item; null for other items.
    QAction* action(const QString& Name) const { return m_actions.value(Name, nullptr); }
    QMenu* menu(const QString& Name) const { return m_menus.value(Name, nullptr); }
    QToolBar* toolBar(int Bar) const { return m_toolBars.at(Bar); }
    // The control of a combo, spin edit or container item; null for other items.
    QWidget* control(const QString& Name) const { return m_controls.value(Name, nullptr); }
    // The dock side and row of each toolbar, as the user left them, back into the model.
    void storeToolbarPlaces();
    // The window goes: its toolbars go with it, which is no choice of the user's, so the model
    // keeps the bars as they were shown (and the layout saved at the end says so).
    void windowClosing();
    // Draws everything the model holds again.
    void updateAll();

private:
    void createActions();
    void createControls();
    void createToolBars();
    void fillMenu(QMenu& Menu, const TBarItem& Item);
    void fillMenuBar();
    void placeToolBars();
    void update(const TBarItem& Item);
    void updateBar(const TBar& Bar);
    void clicked(const QString& Name, bool Checked);

    QMainWindow& m_window;
    TMainFormModel& m_model;
    TBarManager& m_bars;
    QObject m_owner; // parent of the actions and menus
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QWidget*> m_controls;
    std::vector<QToolBar*> m_toolBars; // by bar number; [0] stays null (the menu bar)
    // The side and row each toolbar was last placed at.
    std::vector<std::pair<int, int32_t>> m_placed;
    bool m_placing = false;
    bool m_closing = false;
};

} // namespace vantu::shell
