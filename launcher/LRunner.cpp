/*
 * Has a D-Bus print service open and run one form file, and turns the outcome into an exit status.
 * FormFileOf settles the path and RunForm checks it, then makes blocking calls in a fixed order:
 * Create on the factory answers an object path, OpenForm goes to that object, and Release hands
 * the path back to the factory. TProgressDg covers the wait for Create.
 */
#include "launcher/LRunner.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"
#include "vantu/automation/dbus/PrintServerNames.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QPainter>

#include <limits>
#include <memory>

namespace vantu::launcher {

namespace {

// A form runs until its user closes it: the call waits as long as that takes.
constexpr int NoTimeout = std::numeric_limits<int>::max();
constexpr int CreateTimeoutMs = 120000;

QDBusMessage factoryCall(const QString& Member) {
    return QDBusMessage::createMethodCall(PrintServerService, PrintServerPath,
                                          PrintServerFactoryInterface, Member);
}

// Qt also answers a timeout or a lost connection with an error message, so this one test covers
// local failures as well as refusals by the service.
bool succeeded(const QDBusMessage& Reply) {
    return Reply.type() == QDBusMessage::ReplyMessage;
}

QFont progressFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

} // namespace

TProgressDg::TProgressDg(QWidget* Parent)
    : QWidget(Parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName(QStringLiteral("ProgressDg"));
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(207, 66);
}

void TProgressDg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::red);
    // The fixed height of 66 puts the black band at y 44 to 65, below 44 pixels of red.
    p.fillRect(QRect(0, height() - 22, width(), 22), Qt::black);
    p.setFont(progressFont());
    p.setPen(Qt::white);
    p.drawText(QRect(48, 0, width() - 52, height() - 22), Qt::AlignVCenter | Qt::AlignLeft,
               TranslateText(QStringLiteral("Loading Form")));
    p.drawText(QRect(0, height() - 22, width(), 22), Qt::AlignCenter,
               TranslateText(QStringLiteral("Please Wait ...")));
    // The searching glass.
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QRect(12, 10, 18, 18));
    p.drawLine(QPoint(28, 26), QPoint(36, 34));
}

QString FormFileOf(const QStringList& Arguments) {
    if (Arguments.size() > 1 && !Arguments.at(1).isEmpty())
        return Arguments.at(1);
    const QString chosen = messages().openFileName(TranslateText(QStringLiteral("Open")), QString(),
                                                   QStringLiteral("Vantu Custom Form|*.frp"));
    // A cancelled dialog stays empty and a name that has a suffix is kept: Order becomes
    // Order.frp, Order.txt stays.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".frp");
}

int RunForm(const QString& FormFile, const QDBusConnection& Bus) {
    if (FormFile.isEmpty() || !QFileInfo(FormFile).isFile())
        return 0;
    // The service is a separate process with its own working directory, so a relative path could
    // name another file there.
    const QString file = QFileInfo(FormFile).absoluteFilePath();
    auto progress = std::make_unique<TProgressDg>();
    progress->show();
    // The calls below block the event loop, so the window has to be painted now.
    progress->repaint();
    QApplication::processEvents();
    bool ok = false;
    if (Bus.isConnected()) {
        const QDBusMessage created =
            Bus.call(factoryCall(QStringLiteral("Create")), QDBus::Block, CreateTimeoutMs);
        // A reply without arguments, or whose first one is not an object path, leaves path empty
        // and ends in the error message.
        const QString path =
            succeeded(created) && !created.arguments().isEmpty()
                ? qvariant_cast<QDBusObjectPath>(created.arguments().constFirst()).path()
                : QString();
        if (!path.isEmpty()) {
            // Gone before the form shows.
            progress.reset();
            QDBusMessage open = QDBusMessage::createMethodCall(
                PrintServerService, path, PrintServerInterface, QStringLiteral("OpenForm"));
            open << file;
            ok = succeeded(Bus.call(open, QDBus::Block, NoTimeout));
            // Sent whether or not OpenForm succeeded, so that the service can let the object go;
            // its own reply does not change the status.
            QDBusMessage release = factoryCall(QStringLiteral("Release"));
            release << QVariant::fromValue(QDBusObjectPath(path));
            Bus.call(release, QDBus::Block, CreateTimeoutMs);
        }
    }
    if (ok)
        return 0;
    messages().messageBox(TranslateText(QStringLiteral("The connection")) +
                              QStringLiteral("Vantu.PrintServer") +
                              TranslateText(QStringLiteral("is not accessible")),
                          QString(), mtError, mbOK);
    return 1;
}

} // namespace vantu::launcher
