#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantu::tablestore {

// "Connect": an ODBC connection string put together from a data source or a driver and the
// driver's attributes, tried with "Test". The user and password typed here only serve the test:
// they never enter the string. With BuiltInSqlite the driver box also offers "SQLite (built
// in)", the layer's own road to a SQLite file: "Provider=QSQLITE;Data Source=" and the file.
class TFConnectStringDlg : public QDialog {
public:
    explicit TFConnectStringDlg(const QString& ConnectionString, bool BuiltInSqlite = false,
                                QWidget* Owner = nullptr);

    // The string the window holds now.
    QString ConnectionString() const;
    // Whether "SQLite (built in)" is the driver chosen.
    bool BuiltInChosen() const;

    QComboBox* cbDataSource;
    QComboBox* cbDriver;
    QLineEdit* E_File;
    QPushButton* btnBrowse;
    QPlainTextEdit* Attributes;
    QLineEdit* E_User;
    QLineEdit* E_Password;
    QPushButton* btnTest;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void test();
    void browse();

    QString m_builtIn;
};

} // namespace vantu::tablestore
