#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vantu {
class TInfoField_Gen;
}

// A new custom form: the dialog that starts it, empty or generated from the input variables of
// label documents, and the generator, which also collects the names offered for a binding.
namespace vantu::design {

class TfrmContainer;
class TfrmDesign;

class TNewCtrl {
public:
    explicit TNewCtrl(TfrmContainer& Container);
    ~TNewCtrl();

    // The kept input fields, first seen first, one per variable name.
    std::vector<std::unique_ptr<TInfoField_Gen>> FieldList;
    QStringList DocumentList;
    QStringList StandardNames, ValueListNames, CustomNames;
    bool Collected = false;
    bool UsesDatabase = false;

    static QString GetPublicDataFile();
    QStringList ListVariableNames(const QString& DocFile) const;
    void CollectFields(const QStringList& Documents, bool Clear);
    void ListPublicFieldNames();
    void CollectPublicFields();
    void SplitByKind(const std::vector<std::unique_ptr<TInfoField_Gen>>& List);
    // Builds the form on the current design window. A variable that cannot name a control is
    // left out; the names left out are returned.
    QStringList GenerateForm(bool FixedQuantity);
    void SetFixedQuantity(int Value);

private:
    bool readPublic(std::vector<std::unique_ptr<TInfoField_Gen>>& Into);
    TfrmContainer& m_container;
};

class TChooseNew : public QDialog {
    Q_OBJECT
public:
    TChooseNew(TfrmContainer& Container, QWidget* Parent = nullptr);
    ~TChooseNew() override;

    QRadioButton* rbNoDocument;
    QRadioButton* rbDocuments;
    QListWidget* lbFiles;
    QListWidget* lbVariables;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QCheckBox* cbGenerate;
    QLabel* lblGenerate;
    QCheckBox* cbFixedQuantity;
    QLabel* lblQuantity;
    QSpinBox* seQuantity;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void AddDocuments();
    void DeleteDocument();
    void ShowVariables();
    // OK: the new form; the dialog stays open when it cannot start one.
    void Confirm();

private:
    void attachChanged();
    TfrmContainer& m_container;
    std::unique_ptr<TNewCtrl> m_ctrl;
};

// The rows of the designer's name lists: alternating tints, greyed when disabled.
void PaintNameRows(QListWidget& List);

} // namespace vantu::design
