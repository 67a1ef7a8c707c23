#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "Select public field": the names offered for a database field; a click on a name chooses it.
namespace vantu::batch {

class TSelectfieldDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectfieldDlg(const QStringList& Names, QWidget* Parent = nullptr);
    QListWidget* lbFields;
    QString SelectedName;
};

} // namespace vantu::batch
