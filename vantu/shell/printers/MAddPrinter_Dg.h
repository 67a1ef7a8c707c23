#pragma once

#include "vantu/shell/printers/MAddPrinterModel.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantu {

class ISpooler;

// "Add a Printer": a model of the catalogue, by manufacturer, on a port; network printers
// are picked in the browser and join the extra ports.
class TAddPrinter_dg : public QDialog {
    Q_OBJECT

public:
    explicit TAddPrinter_dg(ISpooler& Spooler, QWidget* parent = nullptr);

    TAddPrinterModel& model() { return m_model; }
    // The name of the printer added; empty when none was.
    QString AddedName() const { return m_added; }
    // The model of the selected node; nullptr for a manufacturer or nothing.
    const TPrinterObj* SelectedModel() const;

    QTreeWidget* tvModel;
    QLabel *lbName, *lbFactory, *lbType, *lbLibrary;
    QListWidget* lbPort;
    QPushButton *btnNetwork, *btnOk, *btnCancel, *btnHelp;

    // Runs the network printer browser; tests replace it. Answers the path chosen, empty
    // when none.
    std::function<QString()> runBrowser;

public slots:
    void NetworkClick();
    void OkClick();

protected:
    bool event(QEvent* event) override;

private:
    void fill();
    void showModel(QTreeWidgetItem* item);
    void selectPort(int index);

    ISpooler& m_spooler;
    TAddPrinterModel m_model;
    QString m_added;
};

} // namespace vantu
