// The tray controller of the import service: an icon in the notification area, without a
// window, whose menu starts, stops, pauses and continues the service.

#include "importservice/TTxtAsciiDlg.h"

#include <QApplication>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ImportControl"));
    QApplication::setQuitOnLastWindowClosed(false);
    vantu::importservice::TTxtAsciiDlg tray;
    QObject::connect(&tray, &vantu::importservice::TTxtAsciiDlg::CloseRequested, &app,
                     &QApplication::quit);
    tray.UpdateItems();
    tray.TrayIcon()->show();
    return app.exec();
}
