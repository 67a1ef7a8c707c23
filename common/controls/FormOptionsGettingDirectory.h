#pragma once

#include "common/controls/IniParams.h"

#include <QDialog>
#include <QListWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vantu {

// A folder list: the chain of folders down to the current one, then its subfolders.
class TDirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);
    QString Directory() const { return m_dir; }
    void setDirectory(const QString& dir);
    // Re-reads the entries of the current folder.
    void Update();
    // Full path of the highlighted entry.
    QString highlightedPath() const;

signals:
    // The list opened another folder.
    void directoryChanged(const QString& dir);

private:
    QString m_dir;
};

// The dialog "Select file path" of the folder settings: drive list, folder list, path box and
// a button that creates a folder.
class TFormOptionsGettingDirectory : public QDialog {
    Q_OBJECT

public:
    explicit TFormOptionsGettingDirectory(QWidget* parent = nullptr,
                                          IControlSettings* settings = nullptr);
    ~TFormOptionsGettingDirectory() override;

    QString Path;
    // Asks for the name of a new folder: (confirmed, name); by default through the message
    // service.
    std::function<std::pair<bool, QString>()> askFolderName;

    QToolButton* spbCreateDir;
    QComboBox* DriveComboBox;
    TDirectoryListBox* DirectoryListBox;
    QLineEdit* edPathName;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    TIniParams& ipGettingDirectoryDg() { return *m_ip; }

public slots:
    void CreateDirClick();

private slots:
    void DriveComboBoxChange(int index);
    void DirectoryListBoxChange(const QString& dir);
    void DirectoryListBoxClick();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TIniParams> m_ip;
};

} // namespace vantu
