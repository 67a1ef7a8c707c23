#pragma once

#include "vantu/shell/printers/MEnumPrinterModel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vantu {

class ISpooler;

// "Choose a Printer": the printers the spooler finds on the network, by network, domain and
// host; OK hands back the address of the one chosen.
class TEnumPrinter_Dg : public QDialog {
    Q_OBJECT

public:
    // Enumerates the network.
    explicit TEnumPrinter_Dg(ISpooler& Spooler, QWidget* parent = nullptr);

    TEnumPrinterModel& model() { return m_model; }
    QString Result() const { return m_model.Result; }

    QTreeWidget* tvNetwork;
    QLineEdit* edPath;
    QPushButton *btnOk, *btnCancel;

public slots:
    void OkClick();
    // "Cancel" and Escape: no result.
    void reject() override;

private:
    TEnumPrinterModel m_model;
    // The model's nodes in the order of the tree's items.
    QList<const TNetworkNode*> m_nodes;
};

} // namespace vantu
