#pragma once

#include <QDialog>

class QLabel;

namespace vantu {
class TPaintPanel;
}

// The small "Printing Status" window a batch print shows: which step it is at and which row of
// how many it prints. No events are processed while a batch prints, so every change repaints
// the window at once.
namespace vantu::batch {

class TBatchPrint_Dg : public QDialog {
    Q_OBJECT

public:
    explicit TBatchPrint_Dg(QWidget* parent = nullptr);

    void SetTotal(int Total);
    void ShowProgress(int Index);
    void ShowInit();
    void ShowOpening();

    TPaintPanel* pnInfo;
    QLabel* lbInfo;

private:
    void showText(const QString& Text);

    QString m_caption;
    QString m_total;
};

} // namespace vantu::batch
