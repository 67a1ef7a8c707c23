#include "data/DProcessDlg.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace vantu::data {

namespace {

TProcessDlg* currentDlg = nullptr;

class TProcessWindow : public TProcessDlg {
public:
    TProcessWindow() {
        m_window.setWindowTitle(QStringLiteral("Data Status"));
        m_window.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(&m_label);
        show();
        m_window.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            m_window.move(screen->availableGeometry().center() - m_window.rect().center());
        m_window.show();
    }
    void ShowNextLabel() override {
        ++m_number;
        show();
        m_label.repaint();
    }
    int labelNumber() const override { return m_number; }

private:
    void show() { m_label.setText(QStringLiteral("Write Label : %1").arg(m_number)); }

    QWidget m_window;
    QLabel m_label;
    int m_number = 0;
};

} // namespace

std::unique_ptr<TProcessDlg> CreateProcessDlg() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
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
