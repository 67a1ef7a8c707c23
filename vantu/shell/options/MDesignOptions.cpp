/*
 * Loads the design settings into fields, which the dialog edits, and writes them back in Save. The
 * settings are stored first and the designer's shared values set only after that, so a failed save
 * leaves the designer's values alone. The value tables here and the texts of SpacingList are
 * parallel: an item added to one needs its partner at the same index in the other.
 */
#include "vantu/shell/options/MDesignOptions.h"

#include "common/zVntIniFile.h"
#include "vantu/document/DesignerValues.h"

namespace vantu {

namespace {

// Tenths of a millimetre of the metric items.
constexpr int32_t MetricSpacings[] = {5,  10, 15, 20,  25,  30,  35, 40,
                                      45, 50, 75, 100, 150, 200, 250};
// Inches of the inch items.
constexpr double InchSpacings[] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8,
                                   1.0 / 4,  1.0 / 2,  3.0 / 4,  1.0};

} // namespace

QStringList TDesignOptions::SpacingList(TMetricsUnit Unit) {
    if (Unit == muInches)
        return {"1/64 in", "1/32 in", "1/16 in", "1/8 in", "1/4 in", "1/2 in", "3/4 in", "1 in"};
    return {"0,5 mm", "1 mm", "1,5 mm", "2 mm",  "2,5 mm", "3 mm",  "3,5 mm", "4 mm",
            "4,5 mm", "5 mm", "7,5 mm", "10 mm", "15 mm",  "20 mm", "25 mm"};
}

// An index outside the table takes the nearest end. In millimetres, 4 gives 25 tenths, the "2,5
// mm" item, and 99 gives the last, 250 tenths or 25 mm.
double TDesignOptions::SpacingPixels(TMetricsUnit Unit, int32_t Index) {
    if (Unit == muInches)
        return InchToPixel(InchSpacings[qBound(0, Index, int32_t(std::size(InchSpacings)) - 1)]);
    return TenthMMToPixel(MetricSpacings[qBound(0, Index, int32_t(std::size(MetricSpacings)) - 1)]);
}

TDesignOptions::TDesignOptions(TMetricsUnit Unit) : ShiftUnit(Unit) {
    FineShift = GetFineShift();
    QuickShift = GetQuickShift();
    GridActivate = GetGridActivate();
    GridShow = GetGridShow();
    EanWarning = GetEanWarning();
    PrintZoneShow = GetPrintZoneShow();
    m_listUnit = GetMetricsUnits();
    SpacingItems = SpacingList(m_listUnit);
    // The list follows the stored unit, not ShiftUnit. A stored index beyond its end is pulled
    // back: 12 with the eight inch items becomes 7.
    SpacingIndex = qBound(0, GetGridSpacingIndex(), int32_t(SpacingItems.size()) - 1);
    m_keepZoom = GetKeepZoomAtSaving();
    m_zoom = GetZoom();
    m_labelColor = GetLabelColor();
    m_backgroundColor = GetBackgroundColor();
}

bool TDesignOptions::Save() {
    // Worked out with the unit the list was built from, since SpacingIndex has a meaning only
    // there; the same number goes to the settings and to the designer.
    const double spacing = SpacingPixels(m_listUnit, SpacingIndex);
    const bool saved = SaveProgramSettings([&] {
        SetFineShift(FineShift);
        SetQuickShift(QuickShift);
        SetEanWarning(EanWarning);
        SetGridActivate(GridActivate);
        SetGridShow(GridShow);
        SetKeepZoomAtSaving(m_keepZoom);
        // The zoom list holds the stored zoom only when one was stored.
        if (m_zoom != QLatin1String("Unknown"))
            SetZoom(m_zoom);
        SetLabelColor(m_labelColor);
        SetBackgroundColor(m_backgroundColor);
        SetGridSpacingIndex(SpacingIndex);
        SetGridSpacingValue(spacing);
        SetPrintZoneShow(PrintZoneShow);
    });
    if (!saved)
        return false;
    // The designer works with the options once they are stored.
    document::TDesignerValues& values = document::designerValues();
    // The EAN switch, the zoom and the colours are stored only; they are not passed on here.
    values.FineShift = FineShift;
    values.QuickShift = QuickShift;
    values.GridSpacing = spacing;
    values.ShowGrid = GridShow;
    values.SnapToGrid = GridActivate;
    values.ShowPrintZone = PrintZoneShow;
    return true;
}

} // namespace vantu
