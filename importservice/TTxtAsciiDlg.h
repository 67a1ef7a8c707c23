#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray controller of the import service: an icon in the notification area whose menu
// starts, stops, pauses and continues the service, offering only what fits its state.
namespace vantu::importservice {

class TTxtAsciiDlg : public QObject {
    Q_OBJECT
public:
    // The state query and the four controls, replaceable for tests; by default the session
    // bus's (common/zServiceUtils.h) for "VantuImportService".
    struct TControls {
        std::function<int()> State;
        std::function<void()> Start, Stop, Pause, Continue;
    };

    explicit TTxtAsciiDlg(QObject* Parent = nullptr);
    TTxtAsciiDlg(TControls Controls, QObject* Parent);
    ~TTxtAsciiDlg() override;

    // Asks the state and enables the items that fit it: stopped Start; running Stop and
    // Pause; paused Stop and Continue; anything else (pending, not installed) none.
    void UpdateItems();

    QMenu* pmCmdSrv() const { return m_menu; }
    QSystemTrayIcon* TrayIcon() const { return m_icon; }
    QAction* Item(const char* Name) const;

signals:
    // "Close": the program ends; the service keeps running.
    void CloseRequested();

private:
    void build();
    void choose(int Tag);

    TControls m_controls;
    QMenu* m_menu = nullptr;
    QSystemTrayIcon* m_icon = nullptr;
};

} // namespace vantu::importservice
