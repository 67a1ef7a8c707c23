#pragma once

#include "data/dialogs/DFieldGen_Dg.h"
#include "data/dialogs/DRecordCore.h"

#include <QSqlDatabase>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// "Database field" properties: the base pages with "Field" second, the tree of every data
// source of the catalogue with its tables, queries and their fields, from which the designer
// links the variable to one field.
namespace vantu::data {

class TDATATreeCreation;
class TdmSid;

class TRecordDlg : public TDefautDlg {
public:
    TRecordDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);
    ~TRecordDlg() override;

    TRecordDlgCore& record() const { return static_cast<TRecordDlgCore&>(core()); }

    // The builder of the tree over the connection to Sid; the catalogue's own by default.
    using TTreeBuilder = std::function<std::unique_ptr<TDATATreeCreation>(QSqlDatabase)>;
    static void setTreeBuilder(TTreeBuilder Builder);
    static const TTreeBuilder& treeBuilderInUse();
    // The kind of a node of the tree.
    static TCtxtType NodeKind(const QTreeWidgetItem* Item);

    QTreeWidget* tvField = nullptr;
    QLineEdit* edConnexionField = nullptr;
    QPushButton* btConnexion = nullptr;

    // Links the tree's selected node.
    void Connect();

protected:
    void loadPages() override;
    // OK with nothing linked and a field highlighted in the tree links that field first.
    void readPages() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void buildTree();
    void PageControlChange();

    std::unique_ptr<TdmSid> m_dataModule;
    std::unique_ptr<TDATATreeCreation> m_tree;
};

} // namespace vantu::data
