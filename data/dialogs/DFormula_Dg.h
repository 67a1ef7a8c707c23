#pragma once

#include "data/dialogs/DFieldGen_Dg.h"
#include "data/dialogs/DFormulaCore.h"

#include <QDialog>
#include <QHash>
#include <QIcon>

class QLabel;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Formula builder": the element tree beside the formula editor, the operator buttons, the
// constants edited in place and the test of the formula; and "Formula" properties, the formula
// field's dialog that opens it.
namespace vantu::data {

class TFormula : public QDialog {
public:
    TFormula(QWidget* Parent, TSvrMngField& Server, TFieldCalculated& Field);
    ~TFormula() override;

    QTreeWidget* TreeView = nullptr;
    QLabel* lbExampleName = nullptr;
    QLabel* lbExampleText = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnProperties = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDelete = nullptr;
    QPlainTextEdit* reFormula = nullptr;
    QPushButton* btnTest = nullptr;
    QLabel* lbMessage = nullptr;

    // The node of the selected item; null when none.
    TFormulaNode* selectedNode() const;
    bool select(const QString& Caption);
    void btnInsertClick();
    void btnNewClick();
    void btnPropertiesClick();
    void btnDeleteClick();
    void miCopyConstantClick();
    void btnTestOClick();
    // What a tree element carries when dragged onto the editor.
    static const QString ElementMime;
    // The evaluator source; the tests count its calls.
    static std::function<void(ComPtr<IEvaluator>&)>& evaluatorLoader();

    static constexpr int HelpTopic = 4524;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void build();
    void fill(QTreeWidgetItem* Item, TFormulaNode& Node);
    void TreeViewChange();
    bool acceptsDrop(const QMimeData* Data) const;
    void newConstant(uint8_t Kind, const QString& Value, const QString& Name);
    void apply(const TFormulaEdit& Edit);
    TFormulaEdit edit() const;

    TSvrMngField& m_server;
    TFieldCalculated& m_field;
    std::unique_ptr<TFormulaNode> m_root;
    QHash<QTreeWidgetItem*, TFormulaNode*> m_nodes;
    QList<QAction*> m_treeActions;
};

// The tree's picture of Node.
QIcon FormulaNodeIcon(const TFormulaNode& Node);

class TCalculatedDlg : public TDefautDlg {
public:
    TCalculatedDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);

    QPlainTextEdit* MemFormula = nullptr;
    QPushButton* btEditFormula = nullptr;
    QPushButton* btDeleteFormula = nullptr;

    void btEditFormulaClick();
    void btDeleteFormulaClick();

protected:
    void loadPages() override;
    void readPages() override;
};

} // namespace vantu::data
