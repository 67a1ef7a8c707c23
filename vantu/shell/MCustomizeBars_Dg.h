#pragma once

#include <QDialog>

class QListWidget;

// The bars' customising dialog: the toolbars the module lists, each shown or hidden by its
// check box; Reset puts back the layouts shipped with the program.
namespace vantu::shell {

class TMainFormModel;

class TCustomizeBarsDlg : public QDialog {
public:
    TCustomizeBarsDlg(TMainFormModel& Model, QWidget* Parent = nullptr);

    QListWidget* bars() const { return m_list; }

protected:
    void done(int Result) override;

private:
    void fill();

    TMainFormModel& m_model;
    QListWidget* m_list;
};

} // namespace vantu::shell
