#pragma once

#include "drivers/toshiba/Mark.h"

#include <QByteArray>
#include <array>
#include <utility>

// What the B-602 adds to the B-30 family: the list of label areas that need ribbon, filled by
// the field managers as the fields are written, and turned by the framing into the areas of
// its label-size command; and the two-digit status reply of the B-602 and B-602A.
namespace vantu::toshiba {

// Pairs (start, end) along the label in output units, sorted by start; a (0, 0) pair ends the
// list.
using TSaveAreas = std::array<std::pair<int32_t, int32_t>, 16>;

// The field managers of the B-30 family: MergeArea puts an area into the list.
class Tx30_Specific_Manager {
public:
    explicit Tx30_Specific_Manager(TSaveAreas& Areas) : m_areas(Areas) {}
    virtual ~Tx30_Specific_Manager() = default;

    // Afterwards the list is sorted by start and areas less than 80 units apart are one; at
    // most 15 areas, the first in position order.
    void MergeArea(int32_t Start, int32_t End);

    static constexpr int32_t DepthLimit = 15;
    static constexpr int32_t MergeGap = 80;

protected:
    TSaveAreas& m_areas;
};

// The B-602's manager: a field's top and bottom (output units) become an area from 12 mm above
// it to 10 mm below it, within the label of Length units; mirrored when the label is turned
// (tag rotation 1).
class TB602_Specific_Manager : public Tx30_Specific_Manager {
public:
    using Tx30_Specific_Manager::Tx30_Specific_Manager;
    bool RecordArea(int32_t Top, int32_t Bottom, int32_t Length, int32_t TagRotation);
};

// The last area runs to the end of a label of LabelHeight millimetres when less than 12 mm
// would stay free, or a last area is added over the label's last 12 mm.
void AdjustSaveAreas(TSaveAreas& Areas, double LabelHeight);
// "P<start>[,F<end>]" for each area, separated by commas.
QByteArray SaveAreaList(const TSaveAreas& Areas);

// The B-602 status reply: SOH STX, two digits of status at 2 and 3, four of count at 5 to 8.
int32_t TranslateB602Status(const QByteArray& Reply, TTecStatus& Status, int32_t WriteInPause);

} // namespace vantu::toshiba
