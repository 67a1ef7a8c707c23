#include "vantu/document/gFontNode.h"

#include <algorithm>

namespace vantu::document {

TNode::TNode(TNode* AParent) {
    if (AParent) {
        Font = AParent->Font;
        AParent->AddChild(this);
    }
}

TNode* TNode::CreateAt(int32_t Index, const TFont* AFont, TNode* AParent) {
    auto* N = new TNode(nullptr);
    N->Font = AFont;
    if (AParent) {
        const int32_t Last = std::max(AParent->ChildCount() - 1, 0);
        AParent->InsertChild(std::clamp(Index, 0, Last), N);
    }
    return N;
}

std::unique_ptr<TNode> TNode::CreateRoot(const TFont* AFont) {
    return std::unique_ptr<TNode>(CreateAt(0, AFont, nullptr));
}

TNode::~TNode() {
    ClearChildren();
}

void TNode::ClearChildren() {
    for (TNode* C : Children)
        delete C;
    Children.clear();
}

void TNode::AddChild(TNode* Node) {
    Node->Parent = this;
    Children.push_back(Node);
}

void TNode::InsertChild(int32_t Index, TNode* Node) {
    Node->Parent = this;
    Index = std::clamp(Index, 0, ChildCount());
    Children.insert(Children.begin() + Index, Node);
}

void TNode::RemoveChild(TNode* Node) {
    const auto It = std::find(Children.begin(), Children.end(), Node);
    if (It == Children.end())
        return;
    Children.erase(It);
    delete Node;
}

int32_t TNode::LastIndex() const {
    if (!Parent)
        return Count - 1;
    int32_t Last = Parent->LastIndex();
    for (auto It = Parent->Children.rbegin(); It != Parent->Children.rend() && *It != this; ++It)
        Last -= (*It)->Count;
    return Last;
}

TNode* TNode::FindLeaf(int32_t Position) {
    if (!Parent) {
        if (Position < 0)
            Position = 0;
        if (Position > Count - 1 && Count > 0)
            Position = Count;
    }
    TNode* N = this;
    while (!N->Children.empty()) {
        TNode* Next = nullptr;
        for (TNode* C : N->Children)
            if (C->LastIndex() >= Position) {
                Next = C;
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
    for (const TNode* C : Children)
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
    ClearChildren();
    if (Merged.size() == 1) {
        Font = Merged.front().Font;
        return;
    }
    for (const TRun& R : Merged) {
        auto* N = new TNode(nullptr);
        N->Font = R.Font;
        N->Count = R.Count;
        AddChild(N);
    }
}

void TNode::Normalize() {
    if (Children.empty())
        return;
    // Empty children go, with their empty children.
    for (TNode* C : std::vector<TNode*>(Children)) {
        for (TNode* G : std::vector<TNode*>(C->Children))
            if (G->Count <= 0)
                C->RemoveChild(G);
        if (C->Count <= 0)
            RemoveChild(C);
    }
    if (Children.size() == 1) {
        TNode* Only = Children.front();
        Children.clear();
        if (Only->Children.empty()) {
            Font = Only->Font;
        } else {
            for (TNode* G : Only->Children)
                AddChild(G);
            Only->Children.clear();
        }
        delete Only;
    }
    for (size_t i = 0; i < Children.size(); ++i) {
        TNode* C = Children[i];
        if (C->Children.empty())
            continue;
        std::vector<TNode*> Grand = C->Children;
        C->Children.clear();
        Children.erase(Children.begin() + static_cast<std::ptrdiff_t>(i));
        for (size_t k = 0; k < Grand.size(); ++k) {
            Grand[k]->Parent = this;
            Children.insert(Children.begin() + static_cast<std::ptrdiff_t>(i + k), Grand[k]);
        }
        delete C;
        break;
    }
    for (size_t i = 0; i + 1 < Children.size();) {
        if (Children[i]->Font == Children[i + 1]->Font) {
            Children[i]->Count += Children[i + 1]->Count;
            RemoveChild(Children[i + 1]);
        } else {
            ++i;
        }
    }
    if (Children.size() == 1)
        Normalize();
}

} // namespace vantu::document
