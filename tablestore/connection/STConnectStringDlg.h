#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantu::tablestore {

// "Connect": an ODBC connection string put together from a data source or a driver and the
// driver's attributes, tried with "Test". The user and password typed here only serve the test:
// they never enter the string.
class TFConnectStringDlg : public QDialog {
public:
    explicit TFConnectStringDlg(const QString& ConnectionString, QWidget* Owner = nullptr);

    // The string the window holds now.
    QString ConnectionString() const;

    QComboBox* cbDataSource;
    QComboBox* cbDriver;
    QPlainTextEdit* Attributes;
    QLineEdit* E_User;
    QLineEdit* E_Password;
    QPushButton* btnTest;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    void test();
};

} // namespace vantu::tablestore
