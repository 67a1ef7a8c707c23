#pragma once

#include <QCursor>

#include <cstdint>

// The designer's mouse cursors by the numbers the view and the mouse commands use: the
// framework's arrow (-2), default (0) and sizing cursors (-6 north-east to south-west, -7 north
// to south, -8 north-west to south-east, -9 west to east), and the designer's own 500 to 508
// ("HBEAM", "HARROWMOVE", "HMOVE", "HTEXT", "HDRAGTEXT", "HDRAGTEXTPLUS", "HTRUNCATE",
// "HCROSS", "VBEAM") drawn from the pictures built into the program.
namespace vantu::designer {

enum TDesignerCursor : int32_t {
    crDefault = 0,
    crArrow = -2,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crNo = -18,
    crHBeam = 500,
    crArrowMove = 501,
    crMove = 502,
    crText = 503,
    crDragText = 504,
    crDragTextPlus = 505,
    crTruncate = 506,
    crCross = 507,
    crVBeam = 508
};

// Any other number gives the arrow.
QCursor DesignerCursor(int32_t Id);

// The cursor shown over every window of the program (the screen cursor): an override of the
// application that the last holder gives back; Id 0 (default) takes it away.
class TScreenCursor {
public:
    TScreenCursor() = default;
    ~TScreenCursor() { Restore(); }
    TScreenCursor(const TScreenCursor&) = delete;
    TScreenCursor& operator=(const TScreenCursor&) = delete;

    void Set(int32_t Id);
    void Restore();
    bool IsSet() const { return m_set; }
    int32_t Current() const { return m_id; }

private:
    bool m_set = false;
    int32_t m_id = crDefault;
};

} // namespace vantu::designer
