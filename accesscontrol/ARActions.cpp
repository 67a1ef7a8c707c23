/*
 * Turns the number of a rights action into its name by indexing a constant table. The table's size
 * and the range test both come from ActionRightCount, so they follow the same limit. A number that
 * has no name gives a null QString instead of an error, and callers may pass unchecked values.
 */
#include "accesscontrol/ARActions.h"

#include "accesscontrol/IRights_IT.h"

namespace vantu::accesscontrol {

namespace {

// The position in the table is the action's number: arNone is 1, arModPrint 3, arPrintStd 21. An
// entry inserted or removed in the middle would shift the names after it to other actions. The
// nullptr keeps place 31, between arAdminBacRes at 30 and arToolsOption at 32, which brings arLast
// to 39.
const char* const Names[ActionRightCount] = {"arFirst",
                                             "arNone",
                                             "arModDesign",
                                             "arModPrint",
                                             "arModDataSource",
                                             "arModFormulary",
                                             "arModAdmin",
                                             "arModPrintSrv",
                                             "arFileNew",
                                             "arFileOpen",
                                             "arFileClose",
                                             "arFileSave",
                                             "arFileSaveAs",
                                             "arFileProperties",
                                             "arFileFormat",
                                             "arDocObject",
                                             "arDocFormat",
                                             "arDocPrinter",
                                             "arDocVariable",
                                             "arDocSecurity",
                                             "arPrintSetup",
                                             "arPrintStd",
                                             "arUseCustomForm",
                                             "arUseBatch",
                                             "arPrtAgt",
                                             "arWebServer",
                                             "arPrtJob",
                                             "arAdminRightsUse",
                                             "arAdminRightsView",
                                             "arAdminAudit",
                                             "arAdminBacRes",
                                             nullptr,
                                             "arToolsOption",
                                             "arDSVariablesUse",
                                             "arDSVariablesView",
                                             "arDSDatabasesUse",
                                             "arDSDatabasesView",
                                             "arDSPhrasebookUse",
                                             "arDSPhrasebookView",
                                             "arLast"};

} // namespace

QString ActionRightName(int32_t Action) {
    // The range tests must stand before the table access: -1 and 40 stop there, while 31 passes
    // them and is caught by the null test.
    if (Action < 0 || Action >= ActionRightCount || Names[Action] == nullptr)
        return QString();
    return QString::fromLatin1(Names[Action]);
}

} // namespace vantu::accesscontrol
