#include "vantu/objects/gSGrip.h"

namespace vantu::objects {

void TSGrip::CommitMove() {
    // No handle was ever taken: nothing to write back.
    if (ActiveHandle < 0) {
        Tracking = false;
        OffsetActive = false;
        return;
    }
    TRGrip::CommitMove();
}

} // namespace vantu::objects
