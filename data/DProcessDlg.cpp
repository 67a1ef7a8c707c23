#include "data/DProcessDlg.h"

#include <QBackingStore>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWindow>

namespace vantu::data {

namespace {

TProcessDlg* currentDlg = nullptr;

// Drawn by itself into its backing store, at once for every label: the library stays free of
// the widget toolkit and the window shows the count without waiting for the event loop.
class TProcessWindow : public QWindow, public TProcessDlg {
public:
    TProcessWindow() : m_store(this) {
        setTitle(QStringLiteral("Data Status"));
        setFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        const QFontMetrics metrics(QGuiApplication::font());
        resize(metrics.horizontalAdvance(QStringLiteral("Write Label : 0000000")) + 48,
               metrics.height() + 32);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setPosition(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        show();
        render();
    }
    void ShowNextLabel() override {
        ++m_number;
        render();
    }
    int labelNumber() const override { return m_number; }
    QString text() const override { return QStringLiteral("Write Label : %1").arg(m_number); }

protected:
    void exposeEvent(QExposeEvent*) override { render(); }
    void resizeEvent(QResizeEvent*) override { m_store.resize(size()); }

private:
    void render() {
        if (!isVisible())
            return;
        const QRect area(QPoint(0, 0), size());
        m_store.resize(size());
        m_store.beginPaint(area);
        {
            QPainter painter(m_store.paintDevice());
            painter.fillRect(area, QGuiApplication::palette().window());
            painter.setPen(QGuiApplication::palette().windowText().color());
            painter.drawText(area, Qt::AlignCenter, text());
        }
        m_store.endPaint();
        m_store.flush(area);
    }

    QBackingStore m_store;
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
