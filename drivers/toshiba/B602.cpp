/*
 * Keeps the list of label areas that need ribbon and reads the printer's status reply. RecordArea
 * widens a field to an area and MergeArea puts it into the shared array; once the fields are in,
 * AdjustSaveAreas settles the end of the label and SaveAreaList writes the text. A (0, 0) pair
 * ends the list throughout, while an end of 0 after another start means an area without end.
 */
#include "drivers/toshiba/B602.h"

#include "platform/numeric/Rounding.h"

#include <algorithm>
#include <vector>

namespace vantu::toshiba {

void Tx30_Specific_Manager::MergeArea(int32_t Start, int32_t End) {
    std::vector<std::pair<int32_t, int32_t>> areas;
    for (const auto& area : m_areas) {
        if (area.first == 0 && area.second == 0)
            break;
        areas.push_back(area);
    }
    areas.emplace_back(Start, End);
    std::stable_sort(areas.begin(), areas.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<int32_t, int32_t>> merged;
    for (const auto& area : areas) {
        // A gap of exactly 80 still joins: 0 to 300 and 380 to 500 become 0 to 500. Overlaps give
        // a negative gap, and max keeps the longer end when one area lies inside another.
        if (!merged.empty() && area.first - merged.back().second <= MergeGap)
            merged.back().second = std::max(merged.back().second, area.second);
        else
            merged.push_back(area);
    }
    m_areas = {};
    // The limit of 15 leaves the sixteenth slot at (0, 0), so the list keeps its end mark.
    for (size_t i = 0; i < merged.size() && i < static_cast<size_t>(DepthLimit); ++i)
        m_areas[i] = merged[i];
}

bool TB602_Specific_Manager::RecordArea(int32_t Top, int32_t Bottom, int32_t Length,
                                        int32_t TagRotation) {
    if (TagRotation == 1) {
        // Both new values need the old ones, hence the copy. With Length 1000, 200 to 300 turns
        // into 700 to 800, and the area becomes 580 to 900.
        const int32_t top = Length - Bottom;
        Bottom = Length - Top;
        Top = top;
    }
    const int32_t start = Top < 120 ? 0 : Top - 120;
    const int32_t end = std::min(Bottom + 100, Length);
    MergeArea(start, end);
    return true;
}

void AdjustSaveAreas(TSaveAreas& Areas, double LabelHeight) {
    if (Areas[0].first == 0 && Areas[0].second == 0)
        return;
    int32_t last = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(Areas.size()); ++i) {
        if (Areas[i].first == 0 && Areas[i].second == 0)
            break;
        if (Areas[i].second != 0)
            last = i;
    }
    // A list whose only areas have no end is left as it is.
    if (last < 0)
        return;
    const int32_t height = static_cast<int32_t>(RoundHalfEven(10 * LabelHeight));
    const int32_t free = height - Areas[last].second;
    // On a 100 mm label height is 1000. An area 50 to 950 leaves 50 + 50 = 100 and loses its end;
    // an area 100 to 700 leaves 300 free, so (880, 0) is added.
    if (free + Areas[0].first < 120)
        // Runs to the end of the label: no end. An area from 0 keeps the label's end, or it
        // would read as the end of the list and the label would print without its areas.
        Areas[last].second = Areas[last].first == 0 ? height : 0;
    else if (Areas[0].first <= 120 && free > 120 && last < 15)
        Areas[last + 1] = {height - 120, 0};
}

QByteArray SaveAreaList(const TSaveAreas& Areas) {
    QByteArray list;
    for (const auto& area : Areas) {
        if (area.first == 0 && area.second == 0)
            break;
        if (!list.isEmpty())
            list += ',';
        list += 'P' + QByteArray::number(area.first);
        // Areas (0, 300) and (880, 0) give "P0,F300,P880".
        if (area.second != 0)
            list += ",F" + QByteArray::number(area.second);
    }
    return list;
}

int32_t TranslateB602Status(const QByteArray& Reply, TTecStatus& Status, int32_t WriteInPause) {
    if (Reply.size() < 9 || Reply[0] != '\x01' || Reply[1] != '\x02')
        return -1;
    // Digits '1' and '2' give 12, which is reported as 916, while 16 is reported as 912. A number
    // in none of the lists leaves the caller's Code or Severity as it was.
    const int32_t n = 10 * (Reply[2] - 48) + (Reply[3] - 48);
    if ((n >= 0 && n <= 7) || n == 10 || n == 11 || (n >= 13 && n <= 15) || (n >= 17 && n <= 20) ||
        n == 25 || n == 30 || n == 31 || n == 40 || n == 41)
        Status.Code = 900 + n;
    else if (n == 12)
        Status.Code = 916;
    else if (n == 16)
        Status.Code = 912;
    if (n == 0 || n == 3 || n == 5 || n == 30 || n == 31 || n == 40 || n == 41)
        Status.Severity = 0;
    else if (n == 4)
        Status.Severity = WriteInPause == 1 ? 0 : 1;
    else if (n == 1 || n == 2 || (n >= 11 && n <= 25))
        Status.Severity = 1;
    else if (n >= 6 && n <= 10)
        Status.Severity = 2;
    Status.Count =
        1000 * (Reply[5] - 48) + 100 * (Reply[6] - 48) + 10 * (Reply[7] - 48) + (Reply[8] - 48);
    return 0;
}

} // namespace vantu::toshiba
