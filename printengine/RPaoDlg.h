#pragma once

#include "printengine/RPaoPage_Ge.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The printing progress window: the document and the number of labels printed, with a Cancel
// button that the page loop looks at after each sheet.
namespace vantu::printengine {

class TPaoDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPaoDlg(QWidget* parent = nullptr);

    QLabel* lbNomDoc;
    QLabel* lbNbPage;
    QPushButton* btAnnuler;

    int32_t Counter = 0;
    bool Continue = true;
    QString Suffix;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
};

// Progress in the window, which stays open, not modal, while the job prints; pending events are
// processed at every sheet so that its Cancel button works.
class TPaoDg : public TVoidPaoDg {
public:
    TPaoDg(int32_t Total, const QString& Document);
    bool Advance(int32_t Count) override;
    TPaoDlg& Window() { return *m_window; }

private:
    std::unique_ptr<TPaoDlg> m_window;
};

} // namespace vantu::printengine
