#pragma once

#include <QMetaType>
#include <QRect>
#include <QSize>

class QWidget;

// Where a control of a custom form sits as its parent's size changes: aligned to an edge of the
// parent's client area (or filling what the aligned ones leave), or anchored to some of its
// edges. The values are kept on the control itself, so that each class publishes them over the
// same store (VANTU_FORM_ALIGN).
namespace vantu::design {

// Align and Anchors as numbers, with the values every class declares (VANTU_FORM_ALIGN): alNone
// 0, alTop 1, alBottom 2, alLeft 3, alRight 4, alClient 5, alCustom 6; akLeft 1, akTop 2,
// akRight 4, akBottom 8.
int StoredAlign(const QWidget* Control);
// Aligns the control's parent again: at once, or once reading is done while the control is read.
void SetStoredAlign(QWidget* Control, int Value);
int StoredAnchors(const QWidget* Control);
void SetStoredAnchors(QWidget* Control, int Value);

// Lays the aligned children of Parent out in its client area (its contents rectangle), in the
// order the form's platform has: those at the top by their Top, at the bottom by their bottom
// edge (the lowest first), at the left by their Left, at the right by their right edge, then
// those filling the rest. Children hidden by the form take no room.
void AlignChildren(QWidget* Parent);

// Where an anchored control was at the parent's size it was last placed for by someone else
// than its anchors, and where its anchors last put it.
struct TAnchorRule {
    QRect Origin;
    QSize ParentSize;
    QRect Placed;
};

} // namespace vantu::design

Q_DECLARE_METATYPE(vantu::design::TAnchorRule)

// Align and Anchors of a class whose base control publishes them. Anchors holds akLeft and akTop
// by default: the control keeps its place when the parent grows.
#define VANTU_FORM_ALIGN                                                                           \
public:                                                                                            \
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };                  \
    Q_ENUM(TAlign)                                                                                 \
    enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };                         \
    Q_DECLARE_FLAGS(TAnchors, TAnchorKind)                                                         \
    Q_FLAG(TAnchors)                                                                               \
                                                                                                   \
private:                                                                                           \
    Q_PROPERTY(TAlign Align READ Align WRITE SetAlign)                                             \
    Q_PROPERTY(TAnchors Anchors READ Anchors WRITE SetAnchors)                                     \
public:                                                                                            \
    TAlign Align() const {                                                                         \
        return TAlign(vantu::design::StoredAlign(this));                                           \
    }                                                                                              \
    void SetAlign(TAlign v) {                                                                      \
        vantu::design::SetStoredAlign(this, int(v));                                               \
    }                                                                                              \
    TAnchors Anchors() const {                                                                     \
        return TAnchors(vantu::design::StoredAnchors(this));                                       \
    }                                                                                              \
    void SetAnchors(TAnchors v) {                                                                  \
        vantu::design::SetStoredAnchors(this, int(v));                                             \
    }                                                                                              \
                                                                                                   \
private:
