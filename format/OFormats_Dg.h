#pragma once

#include "format/OFormatsModel.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace vantu::format {

// The "Document format" dialog over one format library: the formats in a grid sorted by name,
// the add menu (by kind or through the wizard), properties, delete, the default format, the
// library commands, and Apply to choose the focused format. Modal results: mrYes after Apply,
// mrNo after Close, mrCancel after Esc or the close box. Properties and the wizard open their
// own dialogs unless the model's callbacks were set before FormCreate.
class TFormatDlg : public QDialog {
public:
    // Raises when the rights object cannot be created: the dialog does not open then. A library
    // that cannot be read opens it empty, with a message.
    TFormatDlg(const QString& LibraryFile, QWidget* Parent = nullptr,
               TFormatsModel::TIsAuthorize IsAuthorize = {});

    TFormatsModel& model() { return m_model; }
    // The name in the focused row; empty when none.
    QString FocusedName() const;

    QPushButton *SpeedButton1, *btnDelete, *btnProperties, *btnDefault, *sbLibrary;
    QTabWidget* PageControl;
    QTreeWidget* dxGridFormat;
    QPushButton *btnApply, *btnClose;
    QLabel *StatusLibrary, *StatusNew, *StatusModified;
    QMenu *PopupMenu1, *PopupMenu2, *pmLibrary;

    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void buildMenus();
    // Runs a command of the model and shows the outcome, or its error.
    template <class Command> void run(Command command);
    void sync();
    void fillGrid();

    TFormatsModel m_model;
    bool m_syncing = false;
};

} // namespace vantu::format
