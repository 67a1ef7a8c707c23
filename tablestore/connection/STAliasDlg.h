#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantu::tablestore {

// "Aliases": the one editor of the aliases in "Aliases.ini", the explorer's "Define...". An alias
// is a name, a type and the one parameter its type needs (a folder with its driver, a server or
// an ODBC data source); it never holds a password.
class TFAliasDlg : public QDialog {
public:
    explicit TFAliasDlg(QWidget* Owner = nullptr);

    QListWidget* AliasList;
    QLineEdit* edName;
    QComboBox* cbType;
    QComboBox* cbDriver;
    QLabel* lblValue;
    QLineEdit* edValue;
    QPushButton* btnBrowse;
    QPushButton* btnNew;
    QPushButton* btnSave;
    QPushButton* btnDelete;
    QPushButton* btnClose;

    // The list read again, the alias of that name selected.
    void Reload(const QString& Select = {});

private:
    void showAlias(const QString& Name);
    void typeChanged();
    void save();
    void remove();
};

} // namespace vantu::tablestore
