#pragma once

#include "printengine/RPAOPage.h"

// The page loop of a job whose quantity per label comes from the data: the field "@QTY" of each
// record, or its one fixed value, says how many copies of the record print. The job's quantity
// limits the total.
namespace vantu::printengine {

class TPaoPageQTY : public TPAOPage {
public:
    using TPAOPage::TPAOPage;

    void Init() override;
    void PrintSheet() override;
    void FillFromData() override;

    int32_t QtyIndex = -1; // "@QTY" among the variable names
    int32_t FixedQty = -1; // its fixed value, -1 when it has none

private:
    int32_t m_labelCount = 0; // records in the data file
};

} // namespace vantu::printengine
