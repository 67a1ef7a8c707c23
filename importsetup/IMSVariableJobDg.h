#pragma once

#include "importsetup/IMSIntegrity.h"
#include "importsetup/TFJobs.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Variables page of the job dialog: how the job finds its document, printer and quantity,
// and which label variable each field of the field map feeds, in one grid of rows with a use
// check and a value each.
namespace vantu::importsetup {

class TFieldsTable;

// A row's value cell: a one-line edit, with a browse button where the row names a file.
class TBrowseEdit : public QWidget {
    Q_OBJECT
public:
    TBrowseEdit(bool Browse, QWidget* Parent);
    QLineEdit* Edit;
    QToolButton* Button = nullptr;
};

class TfmVariable : public QWidget {
    Q_OBJECT
public:
    explicit TfmVariable(QWidget* Parent = nullptr);
    ~TfmVariable() override;

    // The printers the printer rows offer, in order.
    void SetPrinters(const QStringList& Printers);
    void SetFieldsTable(TFieldsTable* Table) { m_table = Table; }
    void LoadFromJob(const TTextFileJobs& Job);
    // One variable row per row of the scratch table; the data-field lists take its names.
    void RebuildFieldRows();
    void FreeFieldRows();
    // Writes each variable row's check and name back into its scratch-table row.
    void StoreFieldLinks();
    void StoreToJob(TTextFileJobs& Job);
    // The rows as shown, for the rules.
    TVariableRows Rows() const;
    bool CheckIntegrity(QStringList& Report) const;
    // The new list of a reference-code table: rows whose code matches a former one (without
    // regard to case) keep its check and value.
    void SetCodes(bool Document, const QStringList& Codes);
    QStringList Codes(bool Document) const;
    // "Reference Code List": the codes through the memo dialog.
    void EditCodes(bool Document);

    // A browse button's dialog: folder or file mode; answers the chosen path or nothing.
    std::function<QString(bool FolderMode, const QString& Start)> Browse;

    struct TRow {
        QTreeWidgetItem* Item = nullptr;
        QCheckBox* Use = nullptr;
        QWidget* Value = nullptr;
        QString text() const;
        void setText(const QString& Text) const;
        TCheckRow row() const;
    };
    struct TElement {
        QTreeWidgetItem* Group = nullptr;
        QTreeWidgetItem* ModeItem = nullptr;
        QComboBox* Mode = nullptr;
        TRow Directory, Name, UseIfBlank, DataField, RefCodes;
        std::vector<TRow> Codes;
    };
    TElement Document, Printer;
    struct {
        QTreeWidgetItem* ModeItem = nullptr;
        QComboBox* Mode = nullptr;
        TRow Value, DataField;
    } Quantity;
    QTreeWidgetItem* FieldsItem = nullptr;
    std::vector<TRow> Fields;
    QTreeWidget* Tree;

private:
    // Key names the row's check ("<Key>Use") and value ("<Key>") widgets.
    TRow addRow(QTreeWidgetItem* Parent, const QString& Caption, QWidget* Value,
                const QString& Key);
    TRow addTextRow(QTreeWidgetItem* Parent, const QString& Caption, bool Browse, bool FolderMode,
                    const QString& Key);
    TRow addComboRow(QTreeWidgetItem* Parent, const QString& Caption, const QStringList& Items,
                     const QString& Key);
    TRow codeRow(bool Document, const QString& Code);
    void buildElement(TElement& E, bool IsDocument);
    void loadElement(TElement& E, const TElementDt& Dt, const TDataInfo* Directory);
    void storeElement(const TElement& E, TElementDt& Dt, TDataInfo* Directory) const;

    TFieldsTable* m_table = nullptr;
    QStringList m_printers;
};

} // namespace vantu::importsetup
