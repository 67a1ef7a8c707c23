#pragma once

#include "chronicle/Historic.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace vantu::chronicle {

// The dialog that edits one history definition, global (registered by name) or local (bound to
// one label document and named after it). OK saves the definition into the "Historic" folder.
class THistoricDlg : public QDialog {
public:
    THistoricDlg(THistoric& Definition, bool LocalMode, const QString& CallerName,
                 const QStringList& PublicFields, QStringList& OtherFields,
                 QWidget* Parent = nullptr);

    void accept() override;

private:
    void build();
    void showDefinition();
    void takeControls();
    bool validate();
    // A file of that name holds a definition other than the one edited: a document's local
    // definition, a stray file, or one of another spelling on a disk that tells case apart.
    bool fileOfAnotherDefinition(const QString& Name) const;
    void registerGlobal(const QString& Name);
    void fillVariables();
    // In local mode: the document's own variables become OtherFields.
    void loadDocumentVariables(const QString& Path);
    void chooseDocument();
    void editModel(bool Time);
    void addFields(QListWidget* List, bool OnlySelected);
    void addOne(const QString& Text, bool Common);
    void removeSelected();
    void removeAll();
    void pageChanged(int Page);
    void resetReport();
    void chooseReport();
    void refreshPreviews();
    void paintRows(QListWidget* List);

    THistoric& Definition;
    bool LocalMode;
    bool Editing = false;
    QString OriginalName;
    QString CallerName;
    QStringList PublicFields;
    QStringList& OtherFields;
    QStringList GlobalNames;

    QTabWidget* m_pages;
    QLineEdit* edReportName;
    QPushButton* btnBrowseDoc;
    QLineEdit* HistoricNameEdit;
    QRadioButton* m_bySize;
    QSpinBox* m_size;
    QRadioButton* m_byDays;
    QSpinBox* m_days;
    QRadioButton* m_until;
    QDateEdit* m_untilDate;
    QRadioButton* m_maxSize;
    QRadioButton* m_cumul;
    QRadioButton* m_init;
    QRadioButton* m_newFile;
    QRadioButton* m_stop;
    QListWidget* FixedFieldsListBox;
    QListWidget* VariablesFieldsListBox;
    QListWidget* FieldsListBox;
    QLineEdit* m_datePreview;
    QLineEdit* m_timePreview;
    QRadioButton* m_variable;
    QRadioButton* m_fixed;
    QRadioButton* m_formulary;
    QRadioButton* m_sepTab;
    QRadioButton* m_sepOther;
    QRadioButton* m_sepNone;
    QLineEdit* m_separator;
    QRadioButton* m_delOther;
    QRadioButton* m_delNone;
    QLineEdit* m_delimiter;
    QListWidget* m_lengths;
    QSpinBox* m_length;
    QCheckBox* m_storeHeader;
};

// Prepares a definition for the dialog and runs it in either mode.
class THistoricMng {
public:
    // Bytes of "By Size (KByte)" proposed for a definition not yet stored.
    static constexpr int32_t NewDefinitionLimitSize = 100 * 1000;

    THistoric Definition;
    QString Name;
    QStringList PublicFields;
    QStringList OtherFields;

    void Prepare();
    int EditGlobal(QWidget* Parent);
    int EditLocal(QWidget* Parent);
};

} // namespace vantu::chronicle
