#pragma once

#include "vantu/shell/MBegin.h"

#include <QWidget>

class QLabel;

// The splash window of the start-up: a picture with the step under way below it.
namespace vantu::shell {

class TMBeginDlg : public QWidget {
public:
    explicit TMBeginDlg(QWidget* Parent = nullptr);

    void NextStep();
    void AdvanceProgress();
    const TBeginProgress& progress() const { return m_progress; }
    QLabel* processLabel() const { return m_label; }

private:
    void display(const QString& Text);

    QLabel* m_picture;
    QLabel* m_label;
    TBeginProgress m_progress;
};

} // namespace vantu::shell
