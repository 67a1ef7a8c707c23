#pragma once

// The observer side of the observer pattern: what a subject (TSubjectObs_Ge) or a glyph data
// object tells the objects that follow it.
namespace vantu::document {

class TSubjectObs_Ge;

class TObserver_Ge {
public:
    virtual ~TObserver_Ge() = default;
    // Called by the subject's notification with the subject itself.
    virtual void Update(TSubjectObs_Ge* Subject) {}
    // The dialogs' observers reload their state here.
    virtual void Refresh() {}
    // Whether this observer stands for the same one as Other: a subject attaches no duplicate
    // and detaches every attached observer reported the same.
    virtual bool IsSame(const TObserver_Ge* Other) const { return false; }
};

} // namespace vantu::document
