#pragma once

#include "data/DProcessDlg.h"

#include <QWidget>

class QLabel;

// The "Data Status" form: "Write Label :" and the count on a panel that fills a small tool
// window without border icons, on top of the others.
namespace vantu::data {

class TProcessForm : public QWidget, public TProcessDlg {
public:
    TProcessForm();

    void StepLabel() override;
    int labelNumber() const override { return m_number; }
    QString text() const override;

    QLabel* lbWriteLabel;
    QLabel* lbCounter;

private:
    int m_number = 0;
};

} // namespace vantu::data
