/*
 * Shows the network tree of its model and lets the user click a printer or type its address. The
 * constructor turns the model's nodes into tree items and keeps a flat list of pointers to them,
 * so a click leads from an item's number to its node and on to the edit box. OK sends the edit box
 * through the model's check, and the dialog closes only if that succeeds.
 */
#include "vantu/shell/printers/MEnumPrinter_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/zUtils.h"
#include "vantu/shell/MDialogControls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int NodeRole = Qt::UserRole + 1;

QIcon levelIcon(int Level) {
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_DriveNetIcon, QStyle::SP_DirIcon,
                                                      QStyle::SP_ComputerIcon, QStyle::SP_FileIcon};
    // A level outside 0 to 3 is clamped, which keeps the index within the four pictures.
    return QApplication::style()->standardIcon(pictures[qBound(0, Level, 3)]);
}

// Walks depth first, parents before children, and keeps pointers into the lists passed in; the
// model's Tree must therefore not change while the dialog uses them.
void addNodes(QTreeWidgetItem* parent, const QList<TNetworkNode>& nodes,
              QList<const TNetworkNode*>& all) {
    for (const TNetworkNode& node : nodes) {
        auto* item = new QTreeWidgetItem(parent, {node.Text});
        item->setIcon(0, levelIcon(node.Level));
        // The size before the append is the position the node is about to take: a first network
        // gets 0, its first domain 1, that domain's first host 2.
        item->setData(0, NodeRole, static_cast<int>(all.size()));
        all.append(&node);
        addNodes(item, node.Children, all);
    }
}

} // namespace

TEnumPrinter_Dg::TEnumPrinter_Dg(ISpooler& Spooler, QWidget* parent)
    : QDialog(parent), m_model(Spooler) {
    setObjectName(QStringLiteral("EnumPrinter_Dg"));
    setWindowTitle(TranslateText(QStringLiteral("Choose a Printer")));

    tvNetwork = new QTreeWidget;
    tvNetwork->setObjectName(QStringLiteral("tvNetwork"));
    tvNetwork->setHeaderHidden(true);
    tvNetwork->setMinimumSize(320, 260);
    edPath = new QLineEdit;
    edPath->setObjectName(QStringLiteral("edPath"));
    btnOk = pushButton("btnOk", "OK");
    btnCancel = pushButton("btnCancel", "Cancel");

    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(TranslateText(QStringLiteral("Printers on the network:"))));
    all->addWidget(tvNetwork, 1);
    all->addWidget(new QLabel(TranslateText(QStringLiteral("Printer:"))));
    all->addWidget(edPath);
    all->addLayout(dialogButtonRow({btnOk, btnCancel}));

    auto* root = tvNetwork->invisibleRootItem();
    addNodes(root, m_model.Tree, m_nodes);
    // Only the last network starts open; an empty tree has no child to expand.
    if (root->childCount() > 0)
        tvNetwork->expandItem(root->child(root->childCount() - 1));
    connect(tvNetwork, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        m_model.NodeClicked(*m_nodes.at(item->data(0, NodeRole).toInt()));
        edPath->setText(m_model.Path);
    });
    connect(btnOk, &QPushButton::clicked, this, &TEnumPrinter_Dg::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TEnumPrinter_Dg::reject);
}

void TEnumPrinter_Dg::OkClick() {
    // The text is taken from the edit box because the user may have typed an address or altered
    // the one a click put there.
    m_model.Path = edPath->text();
    if (m_model.Accept())
        accept();
}

// Closing the window ends here as well, since QDialog calls reject for it. The result is cleared
// before the dialog finishes.
void TEnumPrinter_Dg::reject() {
    m_model.Cancel();
    QDialog::reject();
}

} // namespace vantu
