#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace vantu::batch {

// Asks for a row number; Enter in the number acts as Ok.
class TGoToLineDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGoToLineDlg(QWidget* Parent = nullptr);

    QSpinBox* spNumLine;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

} // namespace vantu::batch
