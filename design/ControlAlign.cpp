#include "design/ControlAlign.h"

#include "platform/filer/ObjectFiler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantu::design {

namespace {

enum { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
constexpr int kDefaultAnchors = akLeft | akTop;

// Positions and sizes worked out wide, then brought back to what a widget takes.
int clampToInt(qint64 Value, qint64 Low = -QWIDGETSIZE_MAX) {
    return int(std::clamp<qint64>(Value, Low, QWIDGETSIZE_MAX));
}

constexpr char kAlignProperty[] = "vantuAlign";
constexpr char kAnchorsProperty[] = "vantuAnchors";
constexpr char kAnchorRuleProperty[] = "vantuAnchorRule";

// Watches the parents of aligned or anchored controls: a change of their size places those
// again, and a request posted while reading aligns them once reading is done.
class TAlignWatch : public QObject {
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (!Watched->isWidgetType())
            return false;
        auto* parent = static_cast<QWidget*>(Watched);
        if (Event->type() == QEvent::Resize) {
            anchor(parent, static_cast<QResizeEvent*>(Event)->oldSize());
            AlignChildren(parent);
        } else if (Event->type() == QEvent::LayoutRequest) {
            AlignChildren(parent);
        }
        return false;
    }

    static TAlignWatch& instance() {
        static auto* watch = new TAlignWatch;
        return *watch;
    }

private:
    // The anchored children follow the edges they hold to: both edges of a side stretch the
    // control, one edge keeps its distance to it, none keeps the control's centre where it was
    // in proportion.
    static void anchor(QWidget* Parent, QSize OldSize) {
        const QSize now = Parent->size();
        for (QObject* o : Parent->children()) {
            if (!o->isWidgetType())
                continue;
            auto* w = static_cast<QWidget*>(o);
            const int anchors = StoredAnchors(w);
            if (anchors == kDefaultAnchors || StoredAlign(w) != alNone)
                continue;
            TAnchorRule rule = w->property(kAnchorRuleProperty).value<TAnchorRule>();
            // Placed by someone else since (a move, a file): the rule starts from there.
            if (!rule.ParentSize.isValid() || w->geometry() != rule.Placed) {
                rule.Origin = w->geometry();
                rule.ParentSize = OldSize.isValid() ? OldSize : now;
            }
            int left = rule.Origin.x(), width = rule.Origin.width();
            side(anchors & akLeft, anchors & akRight, rule.ParentSize.width(), now.width(), left,
                 width);
            int top = rule.Origin.y(), height = rule.Origin.height();
            side(anchors & akTop, anchors & akBottom, rule.ParentSize.height(), now.height(), top,
                 height);
            w->setGeometry(left, top, width, height);
            rule.Placed = w->geometry();
            w->setProperty(kAnchorRuleProperty, QVariant::fromValue(rule));
        }
    }

    static void side(bool Near, bool Far, int From, int To, int& Start, int& Length) {
        const qint64 delta = qint64(To) - From;
        if (Near && Far) {
            Length = clampToInt(Length + delta, 0);
        } else if (Far) {
            Start = clampToInt(Start + delta);
        } else if (!Near && From > 0) {
            const double centre = double(Start) + Length / 2;
            Start = clampToInt(std::llround(centre * To / From) - Length / 2);
        }
    }
};

void watchParent(QWidget* Control) {
    if (QWidget* parent = Control->parentWidget())
        parent->installEventFilter(&TAlignWatch::instance());
}

// Shown as the form defines it: a control the form hides takes no room.
bool takesRoom(const QWidget* w) {
    return !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

} // namespace

int StoredAlign(const QWidget* Control) {
    const QVariant v = Control->property(kAlignProperty);
    return v.isValid() ? v.toInt() : alNone;
}

void SetStoredAlign(QWidget* Control, int Value) {
    Control->setProperty(kAlignProperty, Value == alNone ? QVariant() : QVariant(Value));
    if (Value == alNone)
        return;
    watchParent(Control);
    QWidget* parent = Control->parentWidget();
    if (parent == nullptr)
        return;
    // Reading a form sets the aligns of many siblings: one request, merged by Qt, aligns them
    // all once reading is done.
    if (filer::IsLoading(Control))
        QCoreApplication::postEvent(parent, new QEvent(QEvent::LayoutRequest));
    else
        AlignChildren(parent);
}

int StoredAnchors(const QWidget* Control) {
    const QVariant v = Control->property(kAnchorsProperty);
    return v.isValid() ? v.toInt() : kDefaultAnchors;
}

void SetStoredAnchors(QWidget* Control, int Value) {
    Value &= akLeft | akTop | akRight | akBottom;
    Control->setProperty(kAnchorsProperty, Value == kDefaultAnchors ? QVariant() : QVariant(Value));
    // The anchors hold from where the control is now.
    Control->setProperty(kAnchorRuleProperty, QVariant());
    if (Value != kDefaultAnchors)
        watchParent(Control);
}

void AlignChildren(QWidget* Parent) {
    if (Parent == nullptr)
        return;
    std::vector<QWidget*> aligned[alCustom];
    for (QObject* o : Parent->children()) {
        if (!o->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(o);
        const int align = StoredAlign(w);
        if (align > alNone && align < alCustom && takesRoom(w))
            aligned[align].push_back(w);
    }
    const auto byKey = [](std::vector<QWidget*>& List, auto Key) {
        std::stable_sort(List.begin(), List.end(),
                         [&](const QWidget* a, const QWidget* b) { return Key(a) < Key(b); });
    };
    byKey(aligned[alTop], [](const QWidget* w) { return w->y(); });
    byKey(aligned[alBottom], [](const QWidget* w) { return -(qint64(w->y()) + w->height()); });
    byKey(aligned[alLeft], [](const QWidget* w) { return w->x(); });
    byKey(aligned[alRight], [](const QWidget* w) { return -(qint64(w->x()) + w->width()); });
    // The client area left, edges included, worked out wide: sizes added up may pass an int.
    const QRect client = Parent->contentsRect();
    qint64 left = client.left(), top = client.top(), right = qint64(client.right()) + 1,
           bottom = qint64(client.bottom()) + 1;
    const auto place = [](QWidget* w, qint64 x, qint64 y, qint64 width, qint64 height) {
        w->setGeometry(clampToInt(x), clampToInt(y), clampToInt(width, 0), clampToInt(height, 0));
    };
    for (QWidget* w : aligned[alTop]) {
        place(w, left, top, right - left, w->height());
        top += w->height();
    }
    for (QWidget* w : aligned[alBottom]) {
        place(w, left, bottom - w->height(), right - left, w->height());
        bottom -= w->height();
    }
    for (QWidget* w : aligned[alLeft]) {
        place(w, left, top, w->width(), bottom - top);
        left += w->width();
    }
    for (QWidget* w : aligned[alRight]) {
        place(w, right - w->width(), top, w->width(), bottom - top);
        right -= w->width();
    }
    for (QWidget* w : aligned[alClient])
        place(w, left, top, right - left, bottom - top);
}

} // namespace vantu::design
