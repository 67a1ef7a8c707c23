#pragma once

#include <QDialog>

#include <cstdint>

class QListWidget;
class QPushButton;

namespace vantu {

// The choice of the interface language among the system's six.
class TLanguage_Dg : public QDialog {
    Q_OBJECT

public:
    explicit TLanguage_Dg(QWidget* parent = nullptr);
    // The chosen language's code.
    int32_t SelectedCode() const;

    QListWidget* lbLanguages;
    QPushButton *btnOk, *btnCancel;
};

} // namespace vantu
