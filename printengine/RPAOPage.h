#pragma once

#include "printengine/RPaoPage_Ge.h"

// The page loop of a job whose quantity is the number of labels: one label per data record, or
// the same label on every position when the document has no per-label values.
namespace vantu::printengine {

class TPAOPage : public TPaoPage_Ge {
public:
    using TPaoPage_Ge::TPaoPage_Ge;

    void Init() override;
    void FillFromData() override;

protected:
    // Reads the data file's header into the work file; HasData when labels vary.
    void readHeader();
    void writeEmptyLabels();
};

} // namespace vantu::printengine
