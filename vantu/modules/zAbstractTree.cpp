/*
 * Builds and frees trees of nodes linked by first child and next sibling. A new child starts the
 * chain or is passed to the first child, which appends it at the end, so children keep the order
 * in which they were added. The returned pointers are borrowed; the tree owns the nodes.
 */
#include "vantu/modules/zAbstractTree.h"

namespace vantu {

void TContext::Assign(const TContext* Source) {
    if (Source == nullptr)
        return;
    SubModule = Source->SubModule;
    Kind = Source->Kind;
    Name = Source->Name;
    Id = Source->Id;
}

TNodeAbstractTree::TNodeAbstractTree(const QString& Name, uint8_t SubModule, TCtxtType Kind,
                                     int32_t Id)
    : m_context(std::make_unique<TContext>(SubModule, Kind, Id, Name)) {}

TNodeAbstractTree::~TNodeAbstractTree() {
    // A long chain of siblings goes one after the other, not by nested destructors.
    std::unique_ptr<TNodeAbstractTree> sibling = std::move(m_nextSibling);
    // The move detaches the following node before the current one is deleted, so each node dies
    // with an empty sibling link and the recursion depth follows only the child levels.
    while (sibling)
        sibling = std::move(sibling->m_nextSibling);
}

TNodeAbstractTree* TNodeAbstractTree::AddChild(const QString& Name, uint8_t SubModule,
                                               TCtxtType Kind, int32_t Id) {
    if (!m_firstChild) {
        m_firstChild = std::make_unique<TNodeAbstractTree>(Name, SubModule, Kind, Id);
        return m_firstChild.get();
    }
    return m_firstChild->AddSibling(Name, SubModule, Kind, Id);
}

TNodeAbstractTree* TNodeAbstractTree::AddSibling(const QString& Name, uint8_t SubModule,
                                                 TCtxtType Kind, int32_t Id) {
    // Walks the whole chain, so adding n children one by one takes time in the order of n squared.
    TNodeAbstractTree* last = this;
    while (last->m_nextSibling)
        last = last->m_nextSibling.get();
    last->m_nextSibling = std::make_unique<TNodeAbstractTree>(Name, SubModule, Kind, Id);
    return last->m_nextSibling.get();
}

QString TNodeAbstractTree::GetCaption() const {
    return m_context ? m_context->Name : QString();
}

} // namespace vantu
