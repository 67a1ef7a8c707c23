#pragma once

#include "vantu/document/gFont.h"

#include <cstdint>
#include <memory>
#include <vector>

// The font runs of one text: which characters use which shared font. The root covers every
// position of the text; each child a consecutive slice, in text order. Between edits the tree
// is flat: the root alone, or the root over leaves with no two neighbours sharing a font.
namespace vantu::document {

class TNode {
public:
    // A child of Parent (which owns it), appended last, with Parent's font.
    static TNode* Create(TNode& Parent);
    // A child of Parent with Font, inserted among Parent's children at Index (clamped into the
    // list).
    static TNode* CreateAt(int32_t Index, const TFont* Font, TNode& Parent);
    static std::unique_ptr<TNode> CreateRoot(const TFont* Font);
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;

    void AddChild(std::unique_ptr<TNode> Node);
    void InsertChild(int32_t Index, std::unique_ptr<TNode> Node);
    // Removes and frees Node.
    void RemoveChild(const TNode* Node);
    int32_t ChildCount() const { return static_cast<int32_t>(Children.size()); }
    TNode* Child(int32_t Index) const { return Children.at(static_cast<size_t>(Index)).get(); }

    int32_t LastIndex() const;
    int32_t FirstIndex() const { return LastIndex() - Count + 1; }
    // Null when every child ends before Position.
    TNode* FindLeaf(int32_t Position);
    const TFont* FontAt(int32_t Position);
    void AddToAll(int32_t N);
    void SubtractFromAll(int32_t N);
    // Gives the characters Start .. Start + Length - 1 the font, leaving the tree flat.
    void SetFont(int32_t Start, int32_t Length, const TFont* AFont);
    void Normalize();

    // The runs of a flat tree, in text order: the root itself when it has no child.
    struct TRun {
        const TFont* Font;
        int32_t Count;
    };
    std::vector<TRun> Runs() const;

    TNode* Parent = nullptr;
    const TFont* Font = nullptr;
    int32_t Count = 0;

private:
    TNode() = default;
    static std::unique_ptr<TNode> make(const TFont* Font, int32_t Count = 0);
    void CollectRuns(std::vector<TRun>& Out) const;

    std::vector<std::unique_ptr<TNode>> Children;
};

} // namespace vantu::document
