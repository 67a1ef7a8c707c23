// The surroundings of every batch test: one offscreen application, the class registry of a
// temporary folder with the print engine and the stand-ins of the parts it needs that are not
// built yet (PrintJobFakes), and the Data library loaded. The program's class table is handed
// to the loaded plug-in, as the program hands its own.
#include "printengine/testing/PrintJobFixture.h"

#include "platform/com/ComServer.h"

namespace {

const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new vantu::testing::PrintJobEnvironment);

} // namespace

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
