/*
 * Builds the main window and stands between Qt and the form model: user events go to the model,
 * and the model's orders come back through the view methods. The constructor makes the model
 * first, then the widgets with callbacks into it, and calls FormCreate once they exist. A
 * program-wide event filter serves F1 and the banner links, while handed-over files and private
 * messages arrive as custom events. Closing sets m_closed, which tells the destructor that the
 * toolbar places are already stored. The destructor cuts the callbacks into the model before the
 * model is freed.
 */
#include "vantu/shell/Main.h"

#include "common/VantuInterface.h"
#include "common/zInit.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "vantu/shell/MBarView.h"
#include "vantu/shell/MCustomizeBars_Dg.h"
#include "vantu/shell/MIcons.h"
#include "vantu/shell/MSideBar.h"
#include "vantu/shell/MStatusBar.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vantu::shell {

namespace {

// The banner links: the control name, the caption, and the sender name they click as.
struct TBannerLink {
    const char* Name;
    const char* Caption;
};
// The order matters: createBanner fills m_links in this order, and translate() pairs label and
// caption by index.
const TBannerLink BannerLinks[] = {
    {"pnDatabase", "Database Connection ..."},
    {"pnVariable", "Variable Data ..."},
    {"pnText", "Text Library ..."},
};

// Missing data gives an empty list, and so does a drag that carries web addresses alone, since
// URLs that are not local files are left out.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

TOpenFileEvent::TOpenFileEvent(QString Path) : QEvent(eventType()), path(std::move(Path)) {}

QEvent::Type TOpenFileEvent::eventType() {
    return QEvent::Type(OpenFileMessageId());
}

TVantuMainForm::TVantuMainForm(TShellHooks& Hooks, const QStringList& Documents,
                               TMediatorFactory Mediators) {
    setObjectName(QStringLiteral("VantuMainForm"));
    setWindowIcon(brandedIcon());
    setWindowTitle(programState().ProductTitle);
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks);

    // The model comes before the widgets because the status line widget below keeps a reference to
    // the model's status line. It receives this window as its view while the window is still half
    // built, so nothing may call back until the widgets stand.
    m_model = std::make_unique<TMainFormModel>(*this, Hooks, Documents, std::move(Mediators));
    m_model->setBannerView(this);

    // Module panel | client area (banner over the designer windows or a module's window).
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->setChildrenCollapsible(false);
    m_sideBar = new TSideBar(splitter);
    m_sideBar->OnItemClick = [this](int module) { m_model->SideBarItemClick(module); };
    m_sideBar->OnLinkClick = [this] { m_model->OtherBtnClick(QStringLiteral("lblHttp")); };
    m_sideBar->setLink(programState().ProductWebAddress);
    const QString picture = OemDir() + QStringLiteral("Main.bmp");
    if (QFileInfo(picture).isFile())
        m_sideBar->setPicture(QPixmap(picture));

    auto* client = new QWidget(splitter);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->addWidget(createBanner());
    m_client = new QStackedWidget(client);
    m_mdi = new QMdiArea(m_client);
    m_mdi->setObjectName(QStringLiteral("clientArea"));
    m_mdi->setBackground(QColor(0x8a, 0x94, 0xa6));
    m_client->addWidget(m_mdi);
    m_formPanel = new QWidget(m_client);
    m_formPanel->setObjectName(QStringLiteral("PnlForm"));
    m_client->addWidget(m_formPanel);
    clientLayout->addWidget(m_client, 1);
    splitter->addWidget(m_sideBar);
    splitter->addWidget(client);
    // Extra width goes to the client area, at index 1. The module panel keeps its width when the
    // window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({147, 1000});
    setCentralWidget(splitter);

    m_statusLine = new TStatusLineWidget(m_model->StatusLine(), this);
    m_statusLine->OnMouseDown = [this](bool right, int x, int y) {
        m_model->StatusLineMouseDown(right, x, y);
    };
    setStatusBar(m_statusLine);
    // The model's status line knows no widget. This listener carries both kinds of change,
    // visibility and content, over to the one that draws it.
    m_model->StatusLine().setChangeListener([this] {
        m_statusLine->setVisible(m_model->StatusLine().visible());
        m_statusLine->update();
    });

    m_eanMenu = new QMenu(this);
    m_eanMenu->setObjectName(QStringLiteral("popupEan"));
    QAction* eanWarning = m_eanMenu->addAction(TranslateText(QStringLiteral("Show Ean Warning")));
    eanWarning->setObjectName(QStringLiteral("ShowEanWarning1"));
    eanWarning->setCheckable(true);
    QObject::connect(eanWarning, &QAction::triggered, this,
                     [this](bool checked) { m_model->EanMenuItemClick(checked); });

    // The bar view takes the model by reference, so the destructor releases it while the model
    // still exists.
    m_barView = std::make_unique<TBarView>(*this, *m_model);
    programState().ApplicationHandle = winId();
    // Every key of the program passes here first: F1 asks the current module for help.
    qApp->installEventFilter(this);
    // FormCreate calls back into this window, for the side bar and the form panel among others, so
    // it has to follow the creation of those widgets.
    m_model->FormCreate();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TVantuMainForm::~TVantuMainForm() {
    qApp->removeEventFilter(this);
    // After an accepted close, closeEvent has already done both steps. This branch serves a window
    // destroyed without one.
    if (!m_closed) {
        m_barView->storeToolbarPlaces();
        m_barView->windowClosing();
    }
    // FormDestroy deactivates the current module, which still saves its bar layout, so the bar
    // view is dropped after it and not before.
    m_model->FormDestroy();
    m_barView.reset();
    // The widgets outlive the model by the base class's destructor: nothing reaches it then.
    for (QLabel* link : std::as_const(m_links))
        link->removeEventFilter(this);
    m_links.clear();
    m_bannerInside->removeEventFilter(this);
    m_sideBar->OnItemClick = nullptr;
    m_sideBar->OnLinkClick = nullptr;
    m_statusLine->OnMouseDown = nullptr;
    m_model->StatusLine().setChangeListener({});
    // The handle is cleared while it is still this window's own; a value set by another window
    // stays.
    if (programState().ApplicationHandle == winId())
        programState().ApplicationHandle = 0;
}

QWidget* TVantuMainForm::createBanner() {
    m_banner = new QFrame(this);
    m_banner->setObjectName(QStringLiteral("PanelBanner"));
    m_banner->setAutoFillBackground(true);
    m_banner->setStyleSheet(
        QStringLiteral("#PanelBanner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #24467f, stop:1 #5b7fbd); border-bottom: 1px solid #1d355f; }"
                       "#BannerSys { color: white; font-size: 15px; font-weight: bold; }"
                       "#BannerSSys { color: #dce6f7; }"));
    auto* outer = new QHBoxLayout(m_banner);
    outer->setContentsMargins(6, 4, 6, 4);
    auto* inside = new QWidget(m_banner);
    m_bannerInside = inside;
    inside->setObjectName(QStringLiteral("PanelBannerInside"));
    // The program-wide filter sees the banner's events; one of its own would see each twice.
    inside->setMouseTracking(true);
    auto* layout = new QHBoxLayout(inside);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_infoButton = new QToolButton(inside);
    m_infoButton->setObjectName(QStringLiteral("btnSpInfoView"));
    m_infoButton->setAutoRaise(true);
    m_infoButton->setIcon(barItemIcon(QStringLiteral("btnModules")));
    QObject::connect(m_infoButton, &QToolButton::clicked, this,
                     [this] { m_model->btnSpInfoViewClick(); });
    layout->addWidget(m_infoButton);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    m_title = new QLabel(inside);
    m_title->setObjectName(QStringLiteral("BannerSys"));
    titles->addWidget(m_title);
    m_subTitle = new QLabel(inside);
    m_subTitle->setObjectName(QStringLiteral("BannerSSys"));
    m_subTitle->hide();
    titles->addWidget(m_subTitle);
    layout->addLayout(titles);

    // The object name of each label doubles as its identity: setLinkVisible finds the label by it,
    // and a click passes it to the model as the sender.
    for (const TBannerLink& def : BannerLinks) {
        auto* link = new QLabel(TranslateText(QString::fromLatin1(def.Caption)), inside);
        link->setObjectName(QString::fromLatin1(def.Name));
        link->setCursor(Qt::PointingHandCursor);
        // Without tracking, a widget receives mouse moves only while a button is held, and the
        // hover colour in eventFilter relies on moves.
        link->setMouseTracking(true);
        layout->addWidget(link);
        m_links.append(link);
    }
    layout->addStretch(1);
    outer->addWidget(inside);
    return m_banner;
}

// Repaints all links at once, so the one left behind loses its highlight in the same pass. A null
// Hovered puts every link in the resting colour.
void TVantuMainForm::paintLinks(QLabel* Hovered) {
    const QColor rest = ColorToQColor(m_model->BannerLinkColor);
    for (QLabel* link : std::as_const(m_links)) {
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, link == Hovered ? QColor(Qt::white) : rest);
        link->setPalette(palette);
    }
}

// ---- IMainFormView ----

void TVantuMainForm::lockWindowUpdate() {
    // Qt keeps this as a flag and not as a counter: however many locks came before, one unlock
    // turns painting on again. Code that nests locks has to hold back the inner unlock, as the
    // model does while it is starting.
    setUpdatesEnabled(false);
}

void TVantuMainForm::unlockWindowUpdate() {
    setUpdatesEnabled(true);
}

WId TVantuMainForm::nativeHandle() const {
    // winId() is not const because it may create the native window on first use, hence the cast.
    return const_cast<TVantuMainForm*>(this)->winId();
}

void TVantuMainForm::setModulePanelVisible(bool Visible) {
    m_sideBar->setVisible(Visible);
}

bool TVantuMainForm::modulePanelVisible() const {
    // isHidden() asks for the panel's own state. isVisible() would also be false while the main
    // window itself is not shown yet, as during FormCreate.
    return !m_sideBar->isHidden();
}

void TVantuMainForm::SelectSideItem(int Module) {
    m_sideBar->select(Module);
}

void TVantuMainForm::setSideItemEnabled(int Module, bool Enabled) {
    m_sideBar->setItemEnabled(Module, Enabled);
}

void TVantuMainForm::setFormPanelVisible(bool Visible) {
    // Both pages stay in the stack, so the designer windows live on behind the form panel. The
    // cast gives the two branches a common pointer type.
    m_client->setCurrentWidget(Visible ? m_formPanel : static_cast<QWidget*>(m_mdi));
}

void TVantuMainForm::customizeBars() {
    TCustomizeBarsDlg dialog(*m_model, this);
    dialog.exec();
}

void TVantuMainForm::closeWindow() {
    // After the command that asked for it has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TVantuMainForm::postPrivateMessage(int WParam) {
    // Qt's event queue owns the posted event and deletes it after delivery, so it must be on the
    // heap. It comes back through event() once control returns to the event loop.
    QCoreApplication::postEvent(this, new TPrivateMessageEvent(WParam));
}

bool TVantuMainForm::clipboardHasFormats() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && !data->formats().isEmpty();
}

void TVantuMainForm::RefreshAllChildren() {
    // Schedules a repaint of each designer window; Qt merges several such requests into one paint.
    for (QMdiSubWindow* window : m_mdi->subWindowList())
        window->update();
}

void TVantuMainForm::popupEanMenu(bool Checked, int32_t X, int32_t Y) {
    // X and Y are relative to the status line and are mapped to the screen here. The menu's first
    // action is the warning switch made in the constructor; the tick is set before the menu opens,
    // so it shows the stored setting.
    m_eanMenu->actions().first()->setChecked(Checked);
    m_eanMenu->popup(m_statusLine->mapToGlobal(QPoint(X, Y)));
}

// ---- IBannerView ----

void TVantuMainForm::setTitle(const QString& Title) {
    m_title->setText(Title);
    m_infoButton->setToolTip(Title);
}

void TVantuMainForm::translate() {
    for (int i = 0; i < m_links.size(); ++i)
        m_links[i]->setText(TranslateText(QString::fromLatin1(BannerLinks[i].Caption)));
}

void TVantuMainForm::relayout() {
    // Drops any hover highlight and picks up the current BannerLinkColor, which the model may have
    // set since the last painting.
    paintLinks(nullptr);
    m_banner->updateGeometry();
}

void TVantuMainForm::setLinkVisible(const QString& Link, bool Visible) {
    for (QLabel* link : std::as_const(m_links))
        if (link->objectName() == Link)
            link->setVisible(Visible);
}

// ---- Events ----

bool TVantuMainForm::event(QEvent* Event) {
    if (Event->type() == TOpenFileEvent::eventType()) {
        // A second start handed its document over: this instance comes to the front.
        if (isMinimized())
            showNormal();
        // A minimized window has to be restored first, since raising alone would not bring it
        // back. The path goes to the model last, so any message it shows appears over a window
        // already in front.
        raise();
        activateWindow();
        m_model->ForwardedPath(static_cast<TOpenFileEvent*>(Event)->path);
        return true;
    }
    // Both custom types are compared at run time and answered with true, so the base class does
    // not see them.
    if (Event->type() == TPrivateMessageEvent::eventType()) {
        m_model->PrivateMessage(static_cast<TPrivateMessageEvent*>(Event)->wParam);
        return true;
    }
    return QMainWindow::event(Event);
}

bool TVantuMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1 &&
        !static_cast<QKeyEvent*>(Event)->isAutoRepeat()) {
        // The key passes here once for each widget it travels to; its first stop counts.
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget, or one in another window such as a dialog, the main window itself
        // is the stop that counts. Otherwise the focus widget is, and the later stops at its
        // parents are passed over.
        if (Watched == (focus != nullptr && focus->window() == this ? focus : this))
            m_model->KeyF1();
        // False lets the key travel on to its widget; the filter listens without consuming it.
        return false;
    }
    if (auto* link = qobject_cast<QLabel*>(Watched); link != nullptr && m_links.contains(link)) {
        if (Event->type() == QEvent::Enter || Event->type() == QEvent::MouseMove)
            paintLinks(link);
        else if (Event->type() == QEvent::Leave)
            paintLinks(nullptr);
        else if (Event->type() == QEvent::MouseButtonRelease)
            m_model->OtherBtnClick(link->objectName());
    } else if (Watched == m_bannerInside && Event->type() == QEvent::MouseMove) {
        // A move over the space between the links reaches the inner panel itself and clears the
        // highlight.
        paintLinks(nullptr);
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TVantuMainForm::closeEvent(QCloseEvent* Event) {
    // A repeated close after an accepted one must not ask, save or shut the modules down again.
    if (m_closed) {
        Event->accept();
        return;
    }
    // The question comes before any step that cannot be undone: on a refusal the window stays open
    // with modules and toolbars untouched.
    if (!m_model->FormCloseQuery()) {
        Event->ignore();
        return;
    }
    m_model->FormClose();
    m_closed = true;
    // The places as the user left them, before the closing window takes its toolbars down.
    m_barView->storeToolbarPlaces();
    // Runs after storing, because from here on changes to the toolbars belong to the shutdown and
    // not to the user.
    m_barView->windowClosing();
    Event->accept();
}

void TVantuMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps FormShow from refilling the fonts and resetting the chosen one
    // to Arial.
    if (!Event->spontaneous())
        m_model->FormShow();
}

void TVantuMainForm::changeEvent(QEvent* Event) {
    QMainWindow::changeEvent(Event);
    // Qt sends ActivationChange both on gaining and on losing activation, so the second test keeps
    // the gain alone.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow())
        m_model->FormActivate();
    // The program's language changed: the bars and the banner show their texts in it.
    if (Event->type() == QEvent::LanguageChange && m_barView) {
        // The test for m_barView covers a language change that arrives before the constructor has
        // made the bars or after the destructor has released them.
        m_barView->updateAll();
        translate();
    }
}

void TVantuMainForm::dragEnterEvent(QDragEnterEvent* Event) {
    // Qt delivers the later drop only if the drag was accepted here. Any local file is accepted;
    // the model picks by file suffix afterwards.
    if (!localFiles(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TVantuMainForm::dropEvent(QDropEvent* Event) {
    // The list is read again because the drop is an event of its own with its own data.
    const QStringList files = localFiles(Event->mimeData());
    if (files.isEmpty())
        return;
    Event->acceptProposedAction();
    m_model->DropFiles(files);
}

} // namespace vantu::shell
