#pragma once

#include <QTreeWidget>

#include <functional>

// A tree that keeps what its in-place editors need: the node being edited and the check state
// it had when editing began, and tells when it scrolled so that editors placed over its lines
// can follow.
namespace vantu::tablestore {

class TTreeViewPlus : public QTreeWidget {
    Q_OBJECT

public:
    explicit TTreeViewPlus(QWidget* Parent = nullptr);

    // The node being edited in place; null when none is.
    QTreeWidgetItem* OldNode() const { return m_oldNode; }
    void SetOldNode(QTreeWidgetItem* Node);
    // The check state of the edited line when editing began.
    bool MemCheck = false;

    // After the tree scrolled up or down, left or right.
    std::function<void()> OnVScroll;
    std::function<void()> OnHScroll;

protected:
    void scrollContentsBy(int Dx, int Dy) override;

private:
    QTreeWidgetItem* m_oldNode = nullptr;
};

} // namespace vantu::tablestore
