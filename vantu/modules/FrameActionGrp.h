#pragma once

#include "accesscontrol/IRights_IT.h"

#include <QFrame>
#include <QIcon>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vantu {

// What each node of the action tree carries.
struct TNodeCtxt {
    enum TState : uint8_t { nsGranted = 0, nsRefused = 1, nsGroup = 2 };
    uint8_t Code = 0; // the action's ordinal; 0 for a group
    uint8_t State = nsGroup;
    QString Text;
};

// The rights actions in their eight groups, as a read-only tree: each action shows whether the
// set given last grants it. The rights library's profile dialog shows a profile's actions in it.
class TFrameActionGrp : public QFrame {
public:
    explicit TFrameActionGrp(QWidget* Parent = nullptr);
    ~TFrameActionGrp() override;

    // The groups in their order, each with its actions; every caption translated. Every action
    // starts refused.
    void BuildTree();
    // Keeps the set and shows each action granted or refused by it.
    void SetActions(const TActionRightSet& Actions);
    const TActionRightSet& Actions() const { return m_actions; }
    void ClearTree();

    // The node at a point of the tree's viewport; null where there is none.
    TNodeCtxt* NodeAt(const QPoint& Position) const;
    // The node of an action; null when the tree does not show it.
    TNodeCtxt* NodeOf(int32_t Action) const;
    QTreeWidgetItem* ItemOf(const TNodeCtxt* Node) const;
    // Shows each node's image from its state.
    void RefreshImages();

    // The images by state: granted, refused, group.
    static const QIcon& StateImage(uint8_t State);

    QTreeWidget* tvGrpAct;

private:
    std::vector<std::unique_ptr<TNodeCtxt>> m_nodes;
    TActionRightSet m_actions;
};

} // namespace vantu
