#pragma once

#include "vantu/document/gGeometry.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

// The vertical and horizontal lines a designer view places to line objects up, and the
// magnet that makes dragged objects stick to them. They belong to a view, not to the label.
namespace vantu::document {

class TGuideLine {
public:
    // A new guide starts out being dragged.
    TGuideLine(double X, double Y);
    virtual ~TGuideLine() = default;

    virtual bool IsVertical() const = 0;
    // Places ScreenLine across the view for Position.
    virtual void UpdateScreenLine(const TViewData& View) = 0;
    // Pointer kind when the document point lies on the guide, else 0.
    virtual uint8_t HitTest(double X, double Y) = 0;
    // Drawing while dragged: only moving guides draw, and each step erases the last one.
    virtual void DrawTracking(QPainter& Canvas, const TViewData& View, double X, double Y);
    // The ordinary drawing; a moving guide is drawn only by the tracking.
    virtual void Draw(QPainter& Canvas, const TViewData& View);
    virtual void BeginMove();
    virtual void EndMove();
    void DrawXor(QPainter& Canvas);

    QPoint ScreenLine[2];
    QPoint PreviousLine[2];
    // Document units: the X of a vertical guide, the Y of a horizontal one.
    long double Position = 0;
    // The client area of the designer window the guide was made in.
    QRect FormRect;
    bool Moving = true;
    bool FirstTrack = false;
};

class TGuideLineList {
public:
    TGuideLineList() = default;
    ~TGuideLineList();
    TGuideLineList(const TGuideLineList&) = delete;
    TGuideLineList& operator=(const TGuideLineList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Raises EListError outside the list.
    TGuideLine* GetItems(int32_t Index) const;
    void Add(std::unique_ptr<TGuideLine> Guide) { m_items.push_back(std::move(Guide)); }
    // Removes and frees the guide.
    void Delete(int32_t Index);
    // Moves the unrotated origin P of an object with bounding rectangle Rect and rotation Angle
    // onto the guides within the magnet distance; True when P changed.
    bool SnapRect(const TDoubleRect& Rect, int32_t Angle, TDoublePoint& P) const;
    bool SnapPoint(TDoublePoint& P) const;

private:
    std::vector<std::unique_ptr<TGuideLine>> m_items;
};

// The magnet distance the main window sets when it loads its settings (DesignerValues.h).
inline constexpr double DefaultMagnetTolerance = 7.559352730422457;

} // namespace vantu::document
