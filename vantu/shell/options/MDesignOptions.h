#pragma once

#include "common/zConvert.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The design options without their widgets: the shift steps, the grid and its spacing, the
// EAN standards and the print zone.
namespace vantu {

class TDesignOptions {
public:
    // Reads the settings; ShiftUnit is the unit checked on the Options dialog when the button
    // was pressed, in which the shifts are shown.
    explicit TDesignOptions(TMetricsUnit ShiftUnit);

    TMetricsUnit ShiftUnit;
    // The shifts in document pixels.
    double FineShift = 1.0;
    double QuickShift = 1.0;
    bool GridActivate = false;
    bool GridShow = false;
    bool EanWarning = false;
    bool PrintZoneShow = false;
    // The spacing list of the stored unit, and the item chosen.
    QStringList SpacingItems;
    int32_t SpacingIndex = 0;

    // The spacing items of a unit: millimetres for any unit but inches.
    static QStringList SpacingList(TMetricsUnit Unit);
    // An item's spacing in document pixels.
    static double SpacingPixels(TMetricsUnit Unit, int32_t Index);

    // OK: writes the settings and the file, then sets the designer's switches. False, the
    // person told which file could not be written and why and the settings and switches as
    // they were, when the file was not.
    bool Save();

private:
    TMetricsUnit m_listUnit;
    // Written back as they were read.
    bool m_keepZoom = false;
    QString m_zoom;
    uint32_t m_labelColor = 0;
    uint32_t m_backgroundColor = 0;
};

} // namespace vantu
