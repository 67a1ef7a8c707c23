#pragma once

#include "vantu/shell/printers/MPrinterMgModel.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace vantu {

class IPrinterAdminHost;
class ISpooler;

// "Printers": the system's printers and the native printers in one grid, whose native rows
// are renamed and moved to other ports in place; adds native printers, removes them, sets the
// default printer and opens the desktop's printer tool.
class TPrinterMg_Dg : public QDialog {
    Q_OBJECT

public:
    TPrinterMg_Dg(ISpooler& Spooler, IPrinterAdminHost& Host, QWidget* parent = nullptr);

    TPrinterMgModel& model() { return m_model; }
    // The selected row's printer name.
    QString SelectedName() const { return m_selectedName; }

    QTableView* dxDBPrinters;
    QToolButton* btnAdd;
    QMenu* pmAdd;
    QAction* miNative;
    QAction* miWindows;
    QPushButton* btnTcpIp;
    QPushButton* btnProperties;
    QPushButton* btnDefault;
    QPushButton* btnRemove;
    QPushButton* btnClose;
    QPushButton* btnHelp;

    // Opens the add-printer dialog; tests replace it. Answers the name of the printer
    // added, empty when none.
    std::function<QString()> runAddPrinter;

public slots:
    void NativeClick();
    void WindowsClick();
    void PropertiesClick();
    void DefaultClick();
    void RemoveClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& selectName);
    void selectRow(int row);
    void rowChosen();
    void UpdateButtons();
    int currentRow() const;
    bool editing() const;

    ISpooler& m_spooler;
    IPrinterAdminHost& m_host;
    TPrinterMgModel m_model;
    QString m_selectedName;
};

} // namespace vantu
