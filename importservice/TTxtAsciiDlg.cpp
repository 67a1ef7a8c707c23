/*
 * Builds a tray icon and its menu, and passes the chosen item on to a set of callable controls.
 * Each item carries a tag from 1 to 5 that its triggered signal brings to choose(), which calls a
 * control or, for Close, emits CloseRequested. The state is asked anew when the menu opens, and
 * UpdateItems finds the items by the object names given in build(), so the two sets of names must
 * stay equal.
 */
#include "importservice/TTxtAsciiDlg.h"

#include "common/zServiceUtils.h"
#include "importservice/TFSServiceNames.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

namespace vantu::importservice {

TTxtAsciiDlg::TTxtAsciiDlg(QObject* Parent)
    : TTxtAsciiDlg(TControls{[] { return int(GetServiceState(ImportServiceName)); },
                             [] { StartServiceByName(ImportServiceName); },
                             [] { StopServiceByName(ImportServiceName); },
                             [] { PauseServiceByName(ImportServiceName); },
                             [] { ContinueServiceByName(ImportServiceName); }},
                   Parent) {}

TTxtAsciiDlg::TTxtAsciiDlg(TControls Controls, QObject* Parent)
    : QObject(Parent), m_controls(std::move(Controls)) {
    setObjectName(QStringLiteral("TxtAsciiDlg"));
    build();
}

TTxtAsciiDlg::~TTxtAsciiDlg() {
    // The menu is a widget without a parent and the tray icon does not take ownership of it, so it
    // is deleted here. The icon is a child of this object and goes with it.
    delete m_menu;
}

void TTxtAsciiDlg::build() {
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("pmCmdSrv"));
    const struct {
        const char* name;
        const char* text;
        int tag;
    } items[] = {{"itStart", "Start", 1},
                 {"itStop", "Stop", 2},
                 {"itPause", "Pause", 3},
                 {"itContinue", "Continue", 4}};
    for (const auto& item : items) {
        QAction* action = m_menu->addAction(tr(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setData(item.tag);
        // Until the first UpdateItems just Start is enabled among the four controls.
        action->setEnabled(item.tag == 1);
        // The tag is copied into the lambda, because the table it comes from is gone when build()
        // returns.
        connect(action, &QAction::triggered, this, [this, tag = item.tag] { choose(tag); });
    }
    m_menu->addSeparator();
    QAction* close = m_menu->addAction(tr("Close"));
    close->setObjectName(QStringLiteral("itClose"));
    close->setData(5);
    connect(close, &QAction::triggered, this, [this] { choose(5); });
    // The items follow the state each time the menu opens.
    connect(m_menu, &QMenu::aboutToShow, this, &TTxtAsciiDlg::UpdateItems);

    m_icon = new QSystemTrayIcon(this);
    m_icon->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_icon->setToolTip(QStringLiteral("Text Ascii"));
    m_icon->setContextMenu(m_menu);
    // The activation reason is ignored, so a click of another button opens the same menu at the
    // pointer.
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason) {
        UpdateItems();
        m_menu->popup(QCursor::pos());
    });
}

QAction* TTxtAsciiDlg::Item(const char* Name) const {
    // The lookup works because addAction makes the action a child of the menu; an unknown name
    // gives null.
    return m_menu->findChild<QAction*>(QString::fromLatin1(Name));
}

void TTxtAsciiDlg::UpdateItems() {
    // Everything but Close is disabled first, so a state without a case below leaves the four
    // controls disabled.
    for (const char* name : {"itStart", "itStop", "itPause", "itContinue"})
        Item(name)->setEnabled(false);
    switch (m_controls.State()) {
    case ssStopped:
        Item("itStart")->setEnabled(true);
        break;
    case ssRunning:
        Item("itStop")->setEnabled(true);
        Item("itPause")->setEnabled(true);
        break;
    case ssPaused:
        Item("itStop")->setEnabled(true);
        Item("itContinue")->setEnabled(true);
        break;
    default:
        break;
    }
}

void TTxtAsciiDlg::choose(int Tag) {
    switch (Tag) {
    case 1:
        m_controls.Start();
        break;
    case 2:
        m_controls.Stop();
        break;
    case 3:
        m_controls.Pause();
        break;
    case 4:
        m_controls.Continue();
        break;
    case 5:
        emit CloseRequested();
        break;
    default:
        break;
    }
}

} // namespace vantu::importservice
