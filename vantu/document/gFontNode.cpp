/*
 * Keeps the font runs of a text as a tree of nodes, where Count is the number of characters a node
 * covers. Positions are not stored: LastIndex derives them from the counts and FindLeaf walks down
 * by them, so a change of length has to go through AddToAll or SubtractFromAll. Adding or removing
 * a child changes no Count by itself. SetFont rebuilds the children from the list that Runs gives,
 * while Normalize flattens and merges the nodes in place. Parents own their children; fonts are
 * merely pointed to, must outlive the tree, and are compared by address.
 */
#include "vantu/document/gFontNode.h"

#include <algorithm>

namespace vantu::document {

std::unique_ptr<TNode> TNode::make(const TFont* AFont, int32_t ACount) {
    std::unique_ptr<TNode> N(new TNode);
    N->Font = AFont;
    N->Count = ACount;
    return N;
}

TNode* TNode::Create(TNode& AParent) {
    // The new node covers no characters until its Count is raised.
    std::unique_ptr<TNode> N = make(AParent.Font);
    TNode* Made = N.get();
    AParent.AddChild(std::move(N));
    return Made;
}

TNode* TNode::CreateAt(int32_t Index, const TFont* AFont, TNode& AParent) {
    std::unique_ptr<TNode> N = make(AFont);
    TNode* Made = N.get();
    // The limit is the last child present, so the node goes before it: with 3 children, an Index
    // of 5 becomes 2.
    const int32_t Last = std::max(AParent.ChildCount() - 1, 0);
    AParent.InsertChild(std::clamp(Index, 0, Last), std::move(N));
    return Made;
}

std::unique_ptr<TNode> TNode::CreateRoot(const TFont* AFont) {
    return make(AFont);
}

void TNode::AddChild(std::unique_ptr<TNode> Node) {
    Node->Parent = this;
    Children.push_back(std::move(Node));
}

void TNode::InsertChild(int32_t Index, std::unique_ptr<TNode> Node) {
    Node->Parent = this;
    // Index may equal ChildCount(), which appends; Normalize needs that when it replaces the last
    // child by that child's own children.
    Index = std::clamp(Index, 0, ChildCount());
    Children.insert(Children.begin() + Index, std::move(Node));
}

void TNode::RemoveChild(const TNode* Node) {
    const auto It =
        std::find_if(Children.begin(), Children.end(),
                     [Node](const std::unique_ptr<TNode>& C) { return C.get() == Node; });
    // A node that is not a direct child is ignored. Erasing frees the whole subtree, but the
    // counts above stay as they were.
    if (It != Children.end())
        Children.erase(It);
}

int32_t TNode::LastIndex() const {
    if (!Parent)
        return Count - 1;
    // Counts back from the parent's end over the siblings that follow. In a root of 10 with
    // children of 3, 4 and 3, the middle one ends at 9 - 3 = 6. This holds while each parent's
    // Count is the sum of its children's.
    int32_t Last = Parent->LastIndex();
    for (auto It = Parent->Children.rbegin(); It != Parent->Children.rend() && It->get() != this;
         ++It)
        Last -= (*It)->Count;
    return Last;
}

TNode* TNode::FindLeaf(int32_t Position) {
    if (!Parent) {
        if (Position < 0)
            Position = 0;
        // Past the end, Position becomes one more than the last child's end, so a root with
        // children returns null and FontAt falls back to the root's own Font.
        if (Position > Count - 1 && Count > 0)
            Position = Count;
    }
    TNode* N = this;
    while (!N->Children.empty()) {
        TNode* Next = nullptr;
        for (const auto& C : N->Children)
            if (C->LastIndex() >= Position) {
                Next = C.get();
                break;
            }
        if (!Next)
            return nullptr;
        N = Next;
    }
    return N;
}

const TFont* TNode::FontAt(int32_t Position) {
    TNode* Leaf = FindLeaf(Position);
    return Leaf ? Leaf->Font : Font;
}

void TNode::AddToAll(int32_t N) {
    // LastIndex starts from the root's Count, so a change in a leaf must reach each ancestor.
    for (TNode* P = this; P; P = P->Parent)
        P->Count += N;
}

void TNode::SubtractFromAll(int32_t N) {
    AddToAll(-N);
}

void TNode::CollectRuns(std::vector<TRun>& Out) const {
    if (Children.empty()) {
        if (Count > 0)
            Out.push_back({Font, Count});
        return;
    }
    for (const auto& C : Children)
        C->CollectRuns(Out);
}

std::vector<TNode::TRun> TNode::Runs() const {
    std::vector<TRun> Out;
    CollectRuns(Out);
    return Out;
}

void TNode::SetFont(int32_t Start, int32_t Length, const TFont* AFont) {
    if (Length <= 0)
        return;
    const int32_t First = Start;
    const int32_t Last = Start + Length - 1;
    // The runs are re-cut at First and after Last; the range becomes one run, then equal
    // neighbours merge, which is the flat form the node operations promise.
    std::vector<TRun> Old = Runs();
    std::vector<TRun> New;
    int32_t Pos = 0;
    bool Placed = false;
    // Setting F on 3 .. 6 over runs X of 5 and Y of 5 gives X 3, F 4, Y 3. Placed keeps F from
    // being added again for Y, which the range also touches. F gets the full Length, so the range
    // must lie within the text.
    for (const TRun& R : Old) {
        const int32_t A = Pos, B = Pos + R.Count - 1;
        Pos += R.Count;
        if (A < First)
            New.push_back({R.Font, std::min(B, First - 1) - A + 1});
        if (B >= First && A <= Last && !Placed) {
            New.push_back({AFont, Last - First + 1});
            Placed = true;
        }
        if (B > Last)
            New.push_back({R.Font, B - std::max(A, Last + 1) + 1});
    }
    std::vector<TRun> Merged;
    for (const TRun& R : New) {
        if (R.Count <= 0)
            continue;
        if (!Merged.empty() && Merged.back().Font == R.Font)
            Merged.back().Count += R.Count;
        else
            Merged.push_back(R);
    }
    // The old nodes are freed here, so pointers to them end with this call. With no run at all, as
    // in an empty text, Font stays unchanged.
    Children.clear();
    if (Merged.size() == 1) {
        Font = Merged.front().Font;
        return;
    }
    for (const TRun& R : Merged)
        AddChild(make(R.Font, R.Count));
}

void TNode::Normalize() {
    if (Children.empty())
        return;
    // Empty children go, with their empty children.
    const auto dropEmpty = [](std::vector<std::unique_ptr<TNode>>& List) {
        std::erase_if(List, [](const std::unique_ptr<TNode>& N) { return N->Count <= 0; });
    };
    for (const auto& C : Children)
        dropEmpty(C->Children);
    dropEmpty(Children);
    if (Children.size() == 1) {
        // Only is moved out first, so that it outlives the clearing of the list while its children
        // are handed over.
        const std::unique_ptr<TNode> Only = std::move(Children.front());
        Children.clear();
        if (Only->Children.empty())
            Font = Only->Font;
        for (auto& G : Only->Children)
            AddChild(std::move(G));
    }
    for (size_t i = 0; i < Children.size(); ++i) {
        if (Children[i]->Children.empty())
            continue;
        // The first child with children of its own gives way to them.
        const std::unique_ptr<TNode> C = std::move(Children[i]);
        Children.erase(Children.begin() + static_cast<std::ptrdiff_t>(i));
        for (size_t k = 0; k < C->Children.size(); ++k)
            InsertChild(static_cast<int32_t>(i + k), std::move(C->Children[k]));
        break;
    }
    for (size_t i = 0; i + 1 < Children.size();) {
        if (Children[i]->Font == Children[i + 1]->Font) {
            Children[i]->Count += Children[i + 1]->Count;
            Children.erase(Children.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    // Merging may leave a single child; another pass folds it into this node.
    if (Children.size() == 1)
        Normalize();
}

} // namespace vantu::document
