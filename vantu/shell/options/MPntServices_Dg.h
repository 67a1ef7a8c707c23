#pragma once

#include "vantu/shell/options/MModuleOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vantu {

// "Printing services options": the print history's printing report.
class TPntServices_DG : public QDialog {
    Q_OBJECT

public:
    // Holds the print history plug-in for its lifetime.
    explicit TPntServices_DG(QWidget* parent = nullptr);
    // With a given print history (tests).
    TPntServices_DG(ComPtr<IChronicle_IT> Chronicle, QWidget* parent);
    ~TPntServices_DG() override;

    QCheckBox* chbActiveReport;
    QRadioButton *rbDocReport, *rbGlobalReport;
    QComboBox* cbGlobalReport;
    QLabel* lbInformation;
    QPushButton *btnOk, *btnCancel;

public slots:
    void OkClick();

private:
    void build();
    ComPtr<IChronicle_IT> m_chronicle;
    bool m_loaded = false;
    std::unique_ptr<TPntServicesOptions> m_options;
};

} // namespace vantu
