// The core objects of the main program, created at start-up through the fake component
// classes of the libraries not built yet and the real rights and import setup libraries.
#include "common/testing/SettingsTestEnv.h"

#include "accesscontrol/IRights_IT.h"
#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "platform/com/ComError.h"
#include "platform/testing/Files.h"
#include "printengine/IVexo_It.h"
#include "tablestore/ITablestore_It.h"

using namespace vantu;
using vantu::testing::fileBytes;

TEST(CoreIntfs, CreatedInOrderThenWiredThenReleased) {
    vantu::testing::TIsolatedUser user;
    TScopedProgramState scoped;
    TProgramState& program = programState();
    TFakeComponentState* state = vantu::testing::registerFakeComponents();
    ASSERT_NE(nullptr, state);
    program.ApplicationHandle = 0x99;
    int steps = 0;

    CreateCoreIntfs([&] { ++steps; });
    EXPECT_EQ(QStringList({"Data", "Tablestore", "WindowsPrinter"}), state->Created);
    EXPECT_EQ(7, steps) << "the holder, then each of the six objects";
    ASSERT_NE(nullptr, program.PrinterVar);
    ASSERT_TRUE(program.PrinterVar->PrinterIntf);
    EXPECT_TRUE(program.PrinterVar->PrinterIntf->CanPrint());
    EXPECT_TRUE(program.DataIntf && program.TablestoreIntf && program.RightsIntf &&
                program.FormularyDesignIntf && program.ImportSetupIntf);
    // The designer is the library's own, its windows not made yet.
    EXPECT_EQ(nullptr, program.FormularyDesignIntf->GetContainer());
    EXPECT_TRUE(program.FormularyDesignIntf->CloseQuery());
    // The rights object is the library's own: nobody has logged in, security is off.
    QString connected;
    program.RightsIntf->GetConnectUser(connected);
    EXPECT_EQ(QStringLiteral("Administrator"), connected);
    EXPECT_FALSE(program.RightsIntf->IsActivate());
    EXPECT_TRUE(isAuthorized(arAdminRightsUse));
    // The backup object was created once with the main window and asked once to complete a
    // pending restore, and let go again.
    EXPECT_EQ(QByteArray("153\napplied\n"), fileBytes(user.filePath("backup-factory.txt")));
    // Its library stays mapped after that last release, with no object of it alive.
    void* backupLibrary =
        dlopen(QFile::encodeName(programDir() + "/Backup.so").constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(nullptr, backupLibrary) << "freed, the library stays mapped";
    if (backupLibrary != nullptr) {
        auto live = reinterpret_cast<int (*)()>(dlsym(backupLibrary, "FakePluginLiveObjects"));
        EXPECT_EQ(0, live ? live() : -1);
        dlclose(backupLibrary);
    }

    // The import setup is the library's own: it keeps its jobs in the data root.
    EXPECT_TRUE(QFileInfo::exists(user.filePath("TxtJb.vsf")));

    const int asked = state->PrinterListCalls;
    ConnectCoreIntfs();
    EXPECT_EQ(program.TablestoreIntf.get(), state->DataTablestore);
    EXPECT_EQ(asked + 1, state->PrinterListCalls)
        << "Init hands the import setup the program's printer, which it asks for its printers";

    ReleaseCoreIntfs();
    EXPECT_EQ(nullptr, program.PrinterVar);
    EXPECT_FALSE(program.DataIntf || program.TablestoreIntf || program.RightsIntf ||
                 program.FormularyDesignIntf || program.ImportSetupIntf);
    EXPECT_EQ(0, state->LiveObjects);
}

TEST(CoreIntfs, OnlyTheServedClassesAreCreatedTheOthersStayAbsent) {
    vantu::testing::TIsolatedUser user;
    TScopedProgramState scoped;
    TProgramState& program = programState();
    TFakeComponentState* state = vantu::testing::registerFakeComponents();
    ASSERT_NE(nullptr, state);
    int steps = 0;
    CreateCoreIntfs([&] { ++steps; }, ccData | ccRights);
    EXPECT_EQ(QStringList({"Data"}), state->Created);
    EXPECT_EQ(7, steps) << "each object's turn counts, made or not";
    ASSERT_NE(nullptr, program.PrinterVar) << "the holder is always there";
    EXPECT_FALSE(program.PrinterVar->PrinterIntf);
    EXPECT_TRUE(program.DataIntf && program.RightsIntf);
    EXPECT_FALSE(program.TablestoreIntf || program.FormularyDesignIntf || program.ImportSetupIntf);
    ConnectCoreIntfs(); // an absent object is skipped
    EXPECT_EQ(nullptr, state->DataTablestore);
    EXPECT_EQ(0, state->PrinterListCalls);
    ReleaseCoreIntfs();

    // Nothing served: no object, and every right held.
    CreateCoreIntfs({}, 0);
    EXPECT_TRUE(state->Created.size() == 1 && !program.DataIntf && !program.RightsIntf);
    EXPECT_TRUE(isAuthorized(9));
    EXPECT_FALSE(isProfileSecurityActive());
    ReleaseCoreIntfs();
}

TEST(CoreIntfs, AClassThatIsNotRegisteredEndsTheStartUp) {
    vantu::testing::TIsolatedUser user; // nothing registered for this user
    TScopedProgramState scoped;
    EXPECT_THROW(CreateCoreIntfs(), EOleSysError);
    EXPECT_FALSE(programState().DataIntf);
    ReleaseCoreIntfs();
}

TEST(CoreIntfs, PrintJobsAreCreatedForEachUseAndCastChecked) {
    vantu::testing::TIsolatedUser user;
    TFakeComponentState* state = vantu::testing::registerFakeComponents();
    ASSERT_NE(nullptr, state);
    ComPtr<IVexoNof_It> first, second;
    CreateVexoNofIntf(first);
    CreateVexoNofIntf(second);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    first = nullptr;
    second = nullptr;

    ComPtr<IVexoOle_It> session;
    EXPECT_THROW(CreateVexoOleIntf(session), EIntfCastError);
    EXPECT_FALSE(session);
    EXPECT_EQ(0, state->LiveObjects) << "the object without the interface is not kept";
}
