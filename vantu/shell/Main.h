#pragma once

#include "vantu/shell/MBanner.h"
#include "vantu/shell/MainFormModel.h"

#include <QEvent>
#include <QMainWindow>

#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QStackedWidget;
class QToolButton;

// The program's only top-level window: menus and toolbars, the side bar of the modules, the
// banner, the client area where the designer's windows and the module explorer appear, and
// the status line. Everything it decides is the model's (TMainFormModel); the window draws it
// and hands it the user's events.
namespace vantu::shell {

class TBarView;
class TShellHooks;
class TSideBar;
class TStatusLineWidget;

// A path a second start handed over (the event registered as "wm_Vantu_OpenFile").
class TOpenFileEvent : public QEvent {
public:
    explicit TOpenFileEvent(QString Path);
    static QEvent::Type eventType();
    const QString path;
};

// The window's private message $8161.
class TPrivateMessageEvent : public QEvent {
public:
    explicit TPrivateMessageEvent(int WParam) : QEvent(eventType()), wParam(WParam) {}
    static QEvent::Type eventType() { return QEvent::Type(QEvent::User + 0x161); }
    const int wParam;
};

class TVantuMainForm : public QMainWindow, public IMainFormView, public IBannerView {
public:
    TVantuMainForm(TShellHooks& Hooks, const QStringList& Documents,
                   TMediatorFactory Mediators = createBaseMediator);
    ~TVantuMainForm() override;

    TMainFormModel& model() { return *m_model; }
    TBarView& barView() { return *m_barView; }
    TSideBar& sideBar() { return *m_sideBar; }
    TStatusLineWidget& statusLineWidget() { return *m_statusLine; }
    QMdiArea& clientArea() { return *m_mdi; }
    QWidget& bannerPanel() { return *m_banner; }
    // The panel a module's own window (the module explorer) fills.
    QWidget& formPanel() { return *m_formPanel; }
    QMenu& eanMenu() { return *m_eanMenu; }

    // IMainFormView
    void lockWindowUpdate() override;
    void unlockWindowUpdate() override;
    bool windowVisible() const override { return isVisible(); }
    WId nativeHandle() const override;
    void setModulePanelVisible(bool Visible) override;
    bool modulePanelVisible() const override;
    void SelectSideItem(int Module) override;
    void setSideItemEnabled(int Module, bool Enabled) override;
    void setFormPanelVisible(bool Visible) override;
    void customizeBars() override;
    void closeWindow() override;
    void postPrivateMessage(int WParam) override;
    bool clipboardHasFormats() const override;
    void RefreshAllChildren() override;
    void popupEanMenu(bool Checked, int32_t X, int32_t Y) override;

    // IBannerView
    void setTitle(const QString& Title) override;
    void translate() override;
    void relayout() override;
    void setLinkVisible(const QString& Link, bool Visible) override;

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    QWidget* createBanner();
    void paintLinks(QLabel* Hovered);

    std::unique_ptr<TMainFormModel> m_model;
    std::unique_ptr<TBarView> m_barView;
    TSideBar* m_sideBar = nullptr;
    TStatusLineWidget* m_statusLine = nullptr;
    QWidget* m_banner = nullptr;
    QWidget* m_bannerInside = nullptr;
    QToolButton* m_infoButton = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subTitle = nullptr;
    QList<QLabel*> m_links;
    QStackedWidget* m_client = nullptr;
    QWidget* m_formPanel = nullptr;
    QMdiArea* m_mdi = nullptr;
    QMenu* m_eanMenu = nullptr;
    bool m_closed = false;
};

} // namespace vantu::shell
