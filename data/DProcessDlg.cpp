#include "data/DProcessDlg.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRasterWindow>
#include <QScreen>

namespace vantu::data {

namespace {

TProcessDlg* currentDlg = nullptr;

// Drawn by itself: the library stays free of the widget toolkit.
class TProcessWindow : public QRasterWindow, public TProcessDlg {
public:
    TProcessWindow() {
        setTitle(QStringLiteral("Data Status"));
        setFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        const QFontMetrics metrics(QGuiApplication::font());
        resize(metrics.horizontalAdvance(QStringLiteral("Write Label : 0000000")) + 48,
               metrics.height() + 32);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setPosition(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        show();
    }
    void ShowNextLabel() override {
        ++m_number;
        update();
        requestActivate();
    }
    int labelNumber() const override { return m_number; }
    QString text() const override { return QStringLiteral("Write Label : %1").arg(m_number); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), QGuiApplication::palette().window());
        painter.setPen(QGuiApplication::palette().windowText().color());
        painter.drawText(QRect(QPoint(0, 0), size()), Qt::AlignCenter, text());
    }

private:
    int m_number = 0;
};

} // namespace

std::unique_ptr<TProcessDlg> CreateProcessDlg() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return std::make_unique<TProcessWindow>();
}

TProcessDlg* processDlg() {
    return currentDlg;
}
void setProcessDlg(TProcessDlg* Dlg) {
    currentDlg = Dlg;
}

} // namespace vantu::data
