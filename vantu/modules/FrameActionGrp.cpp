#include "vantu/modules/FrameActionGrp.h"

#include "common/zUtils.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vantu {

namespace {

const char* const Groups[] = {"Modules",
                              "File Menu",
                              "Tools",
                              "Document",
                              "Print",
                              "DataSources",
                              "Administration and Security",
                              "Printing Services"};

struct TActionEntry {
    TActionRight Code;
    int Group; // index in Groups
    const char* Caption;
};

// In the order each group shows them.
const TActionEntry ActionTable[] = {
    {arModDesign, 0, "Design"},
    {arModDataSource, 0, "DataSource"},
    {arModFormulary, 0, "Formulary"},
    {arModAdmin, 0, "Administration"},
    {arModPrintSrv, 0, "Printing Services"},
    {arFileNew, 1, "New"},
    {arFileOpen, 1, "Open"},
    {arFileClose, 1, "Close"},
    {arFileSave, 1, "Save"},
    {arFileSaveAs, 1, "Save As"},
    {arFileProperties, 1, "Properties"},
    {arFileFormat, 1, "Document Format"},
    {arToolsOption, 2, "Options"},
    {arDocObject, 3, "Edit Objects"},
    {arDocFormat, 3, "Select Format"},
    {arDocPrinter, 3, "Select Printer"},
    {arDocVariable, 3, "Select Variable"},
    {arDocSecurity, 3, "Document Security"},
    {arPrintSetup, 4, "Print Setup"},
    {arPrintStd, 4, "Use Standard Formulary"},
    {arUseCustomForm, 4, "Use Personalized Formulary"},
    {arUseBatch, 4, "Use Batch Printing"},
    {arDSVariablesUse, 5, "Edit Variables"},
    {arDSVariablesView, 5, "View Variables"},
    {arDSDatabasesUse, 5, "Edit Databases"},
    {arDSDatabasesView, 5, "View Databases"},
    {arDSPhrasebookUse, 5, "Edit Text Library"},
    {arDSPhrasebookView, 5, "View Text Library"},
    {arAdminAudit, 6, "Document Audit"},
    {arAdminBacRes, 6, "Backup/Restore"},
    {arAdminRightsUse, 6, "Edit User Profile"},
    {arAdminRightsView, 6, "View User Profile"},
    {arPrtAgt, 7, "Printing Agent"},
    {arPrtJob, 7, "Print Report"},
};

QIcon drawImage(uint8_t State) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (State) {
    case TNodeCtxt::nsGranted: {
        p.setPen(QPen(QColor(0, 140, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(3, 8.5);
        tick.lineTo(6.5, 12);
        tick.lineTo(13, 4);
        p.drawPath(tick);
        break;
    }
    case TNodeCtxt::nsRefused:
        p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    default:
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

const QIcon& TFrameActionGrp::StateImage(uint8_t State) {
    static const QIcon images[] = {drawImage(TNodeCtxt::nsGranted), drawImage(TNodeCtxt::nsRefused),
                                   drawImage(TNodeCtxt::nsGroup)};
    return images[State <= TNodeCtxt::nsGroup ? State : TNodeCtxt::nsGroup];
}

TFrameActionGrp::TFrameActionGrp(QWidget* Parent) : QFrame(Parent) {
    setObjectName(QStringLiteral("FrameActionGrp"));
    tvGrpAct = new QTreeWidget(this);
    tvGrpAct->setObjectName(QStringLiteral("tvGrpAct"));
    tvGrpAct->setHeaderHidden(true);
    tvGrpAct->setColumnCount(1);
    tvGrpAct->setIndentation(19);
    tvGrpAct->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvGrpAct->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvGrpAct->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tvGrpAct);
}

TFrameActionGrp::~TFrameActionGrp() {
    ClearTree();
}

void TFrameActionGrp::BuildTree() {
    ClearTree();
    for (int group = 0; group < int(std::size(Groups)); ++group) {
        auto groupNode = std::make_unique<TNodeCtxt>();
        groupNode->State = TNodeCtxt::nsGroup;
        groupNode->Text = TranslateText(QLatin1String(Groups[group]));
        auto* groupItem = new QTreeWidgetItem(tvGrpAct, QStringList{groupNode->Text});
        groupItem->setData(0, Qt::UserRole, qulonglong(m_nodes.size()));
        m_nodes.push_back(std::move(groupNode));
        for (const TActionEntry& entry : ActionTable) {
            if (entry.Group != group)
                continue;
            auto node = std::make_unique<TNodeCtxt>();
            node->Code = uint8_t(entry.Code);
            node->State = TNodeCtxt::nsRefused;
            node->Text = TranslateText(QLatin1String(entry.Caption));
            auto* item = new QTreeWidgetItem(groupItem, QStringList{node->Text});
            item->setData(0, Qt::UserRole, qulonglong(m_nodes.size()));
            m_nodes.push_back(std::move(node));
        }
    }
    tvGrpAct->expandAll();
    RefreshImages();
}

void TFrameActionGrp::SetActions(const TActionRightSet& Actions) {
    m_actions = Actions;
    for (const auto& node : m_nodes)
        if (node->State != TNodeCtxt::nsGroup)
            node->State =
                Actions.Contains(node->Code) ? TNodeCtxt::nsGranted : TNodeCtxt::nsRefused;
    RefreshImages();
}

void TFrameActionGrp::ClearTree() {
    tvGrpAct->clear();
    m_nodes.clear();
}

TNodeCtxt* TFrameActionGrp::NodeAt(const QPoint& Position) const {
    const QTreeWidgetItem* item = tvGrpAct->itemAt(Position);
    if (!item)
        return nullptr;
    const auto index = item->data(0, Qt::UserRole).toULongLong();
    return index < m_nodes.size() ? m_nodes[index].get() : nullptr;
}

TNodeCtxt* TFrameActionGrp::NodeOf(int32_t Action) const {
    for (const auto& node : m_nodes)
        if (node->State != TNodeCtxt::nsGroup && node->Code == Action)
            return node.get();
    return nullptr;
}

QTreeWidgetItem* TFrameActionGrp::ItemOf(const TNodeCtxt* Node) const {
    for (QTreeWidgetItemIterator it(tvGrpAct); *it; ++it) {
        const auto index = (*it)->data(0, Qt::UserRole).toULongLong();
        if (index < m_nodes.size() && m_nodes[index].get() == Node)
            return *it;
    }
    return nullptr;
}

void TFrameActionGrp::RefreshImages() {
    for (QTreeWidgetItemIterator it(tvGrpAct); *it; ++it) {
        const auto index = (*it)->data(0, Qt::UserRole).toULongLong();
        if (index < m_nodes.size())
            (*it)->setIcon(0, StateImage(m_nodes[index]->State));
    }
}

} // namespace vantu
