#pragma once

#include "common/zEnumDefs.h"

#include <QString>

#include <cstdint>
#include <memory>

// The abstract trees the explorers and the data dialogs build before they show them: nodes with
// a first child, a next sibling and a context that tells what the node stands for.
namespace vantu {

// What a node of a tree stands for: the part of the explorer that holds it, its kind, its name
// (the caption, translated when shown for the fixed kinds) and a number that tells nodes of one
// kind and name apart (-1 when none is needed).
class TContext {
public:
    TContext() = default;
    TContext(uint8_t SubModule, TCtxtType Kind, int32_t Id, const QString& Name)
        : SubModule(SubModule), Kind(Kind), Name(Name), Id(Id) {}
    virtual ~TContext() = default;

    // Copies the four fields; nothing for a null source.
    void Assign(const TContext* Source);

    uint8_t SubModule = 0;
    TCtxtType Kind = ctUnknown;
    QString Name;
    int32_t Id = -1;
};

// A node owns its first child and its next sibling, so freeing a node frees its subtree and the
// siblings after it. It owns its context until a view takes it over.
class TNodeAbstractTree {
public:
    // A node without context.
    TNodeAbstractTree() = default;
    TNodeAbstractTree(const QString& Name, uint8_t SubModule, TCtxtType Kind, int32_t Id);
    ~TNodeAbstractTree();
    TNodeAbstractTree(const TNodeAbstractTree&) = delete;
    TNodeAbstractTree& operator=(const TNodeAbstractTree&) = delete;

    // A new node after the last child; answers it.
    TNodeAbstractTree* AddChild(const QString& Name, uint8_t SubModule, TCtxtType Kind, int32_t Id);
    // A new node at the end of the sibling chain; answers it.
    TNodeAbstractTree* AddSibling(const QString& Name, uint8_t SubModule, TCtxtType Kind,
                                  int32_t Id);
    // The context's name; empty without context.
    QString GetCaption() const;

    TNodeAbstractTree* FirstChild() const { return m_firstChild.get(); }
    TNodeAbstractTree* NextSibling() const { return m_nextSibling.get(); }
    // Null once a view has taken it over.
    TContext* Context() const { return m_context.get(); }
    // The kind of the context; ctUnknown without one.
    TCtxtType Kind() const { return m_context ? m_context->Kind : ctUnknown; }
    // Hands the context to a view that shows the node.
    std::unique_ptr<TContext> TakeContext() { return std::move(m_context); }

private:
    std::unique_ptr<TNodeAbstractTree> m_firstChild;
    std::unique_ptr<TNodeAbstractTree> m_nextSibling;
    std::unique_ptr<TContext> m_context;
};

} // namespace vantu
