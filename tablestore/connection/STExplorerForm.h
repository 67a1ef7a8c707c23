#pragma once

#include "tablestore/connection/STExplorer.h"
#include "tablestore/connection/STTreeViewPlus.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace vantu {
class TChronicleCombo;
class TFichierButton;
class TStepWizard;
} // namespace vantu

namespace vantu::tablestore {

class TFFieldSelect;

// The controls of the connection windows by name, for their mediators.
class TExplorerFormBase : public QDialog, public IExplorerForm {
public:
    explicit TExplorerFormBase(QWidget* Owner) : QDialog(Owner) {}

    QString Text(const QString& Control) const override;
    void SetText(const QString& Control, const QString& Text) override;
    QStringList Lines(const QString& Control) const override;
    void SetLines(const QString& Control, const QStringList& Lines) override;
    QStringList Selected(const QString& Control) const override;
    void SetVisible(const QString& Control, bool Visible) override;
    void SetEnabled(const QString& Control, bool Enabled) override;

protected:
    // Set while lists are filled, so their change signals raise no event.
    bool m_filling = false;
};

// "Database Connection": the explorer's window. It only turns its controls' signals into the
// mediator's events; the mediator decides everything else.
class TFDBDlg : public TExplorerFormBase {
public:
    TFDBDlg(IData_IT* DataIntf, std::uint8_t Mode, const QString& SourceName, TCheck& Checks,
            TModelManager& Manager, TViewManager* View, QWidget* Owner = nullptr);
    ~TFDBDlg() override;

    void SetText(const QString& Control, const QString& Text) override;
    void SetLines(const QString& Control, const QStringList& Lines) override;
    // The SQL text's menu of the database's tables, each inserting its name at the caret.
    QMenu* TablesMenu();

    TMediator& mediator() { return *m_mediator; }
    // Help topics: the "Parameters" tab, the "DataSet" tab, any other.
    static constexpr int HelpParameters = 4910;
    static constexpr int HelpDataSet = 4913;
    static constexpr int HelpOther = 100;
    // Hides "Selected Fields..." for a user who may not make variables.
    void SetVariablesAllowed(bool Allowed);

    QTabWidget* PageControl;
    QTreeWidget* TreeviewDB_Table;
    QPushButton* Add;
    QPushButton* btnAddQuery;
    QPushButton* btnModifyQuery;
    QPushButton* Modify;
    QPushButton* btnDelete;
    QPushButton* Selectionned_fields;
    QGroupBox* GBx_DBConnect;
    QComboBox* Combo_Database_Access;
    QPushButton* Define;
    TChronicleCombo* Combo_Path_DB;
    TFichierButton* Browse;
    QPushButton* Btn_GetTable;
    QPushButton* btnConnect;
    QPushButton* Refresh;
    // The path box's label: one of them, by the access kind.
    QLabel* L_Directory;
    QLabel* L_DBName;
    QLabel* L_FileName;
    QLabel* L_ServerName;
    QStackedWidget* NoteBook;
    QListWidget* LBx_Table;
    QPushButton* Add_table;
    QPushButton* Add_all;
    QPushButton* Back;
    QLineEdit* edQueryName;
    QPushButton* btnTest;
    QPushButton* btnSQL;
    QPushButton* btnAddSQL;
    QPushButton* btnModifySQL;
    QPushButton* btnCancel;
    QPlainTextEdit* MemoSQL;
    QStackedWidget* NotebookQuery;
    QTableWidget* dbgViewGrid;
    QLineEdit* Name_Source;
    QPlainTextEdit* Comment;
    TTreeViewPlus* TVPrameters;
    QPushButton* Ok;
    QPushButton* Cancel;
    TFFieldSelect* FieldSelectForm;

    void done(int Result) override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void chooseFields();

    std::unique_ptr<TMediator> m_mediator;
    bool m_closing = false;
    QStringList m_menuTables;
};

// "Database Connection Wizard": a source with one database and one table, page by page.
class TWizardDatabaseDlg : public TExplorerFormBase {
public:
    TWizardDatabaseDlg(TCheck& Checks, TModelManager& Manager, TViewManager* View,
                       QWidget* Owner = nullptr);
    ~TWizardDatabaseDlg() override;

    TWizardMediator& mediator() { return *m_mediator; }
    static constexpr int HelpTopic = 4502;

    QStackedWidget* WizField;
    TStepWizard* FieldWizard;
    QLineEdit* Name_Source;
    QPlainTextEdit* Comment;
    QComboBox* Combo_Database_Access;
    QLabel* L_Chose;
    TChronicleCombo* Combo_Path_DB;
    TFichierButton* Browse;
    QLineEdit* edConnectionString;
    QPushButton* btnConnect;
    QListWidget* ListBox_Alias_BDE;
    QListWidget* ListBox_Table;
    QListWidget* ListBox_ODBC;
    QPlainTextEdit* Memo_Synthese;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // The path page of the chosen kind: its label, its browse button and its history.
    void preparePath();
    // The path that gave tables joins the kind's history.
    void keepPath();

    std::unique_ptr<TWizardMediator> m_mediator;
};

} // namespace vantu::tablestore
