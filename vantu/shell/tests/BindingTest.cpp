// The binding of the window's items to command identifiers, and what the command factories
// make of an identifier.
#include "ShellTestEnv.h"

#include "vantu/shell/MBarItems.h"
#include "vantu/shell/MCmdFactory_Ge.h"
#include "vantu/shell/MGeneralCmd.h"
#include "vantu/shell/MIhmMediator_Ge.h"
#include "vantu/shell/MRefTable.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

using namespace vantu::shell;
using namespace vantu::shell::testing;

namespace {

// The table hands out pointers to the items of bars, so bars has to outlive it. The tests keep
// both as locals and declare the manager first.
TRefTable boundTable(TBarManager& bars) {
    TRefTable table;
    for (const auto& item : bars.Items())
        table.Bind(*item);
    return table;
}

} // namespace

// The check runs both ways: first from the binding list to the window's items, then from the items
// back to the list. A new item that is not a container fails here until it gets a binding.
TEST(Binding, EveryBoundNameIsAnItemOfTheWindowAndEveryItemButTheContainersIsBound) {
    TBarManager bars;
    std::set<QString> names;
    for (const TBinding& binding : bindingList()) {
        const QString name = QLatin1String(binding.Name);
        EXPECT_NE(nullptr, bars.Item(name)) << binding.Name;
        // insert reports false in second when the name is already in the set, which is how a
        // double entry shows.
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << binding.Name;
    }
    for (const auto& item : bars.Items())
        if (item->Kind() != TBarItemKind::Container)
            EXPECT_NE(0, boundCommandId(item->Name())) << qPrintable(item->Name());
    // Zero is the answer for a name without a binding, so the loop above can test for "bound" by
    // comparing with 0.
    EXPECT_EQ(0, boundCommandId(QStringLiteral("cciPoliceColor")));
}

TEST(Binding, NamesAndIdentifiers) {
    // Where the list's order and the identifiers do not run alike.
    const std::pair<const char*, uint16_t> cases[] = {
        {"siFile", 1},
        {"siFormat", 10},
        {"btnNew", 11},
        {"siNewDataSource", 12},
        {"btnProperties", 24},
        {"btnExit", 28},
        {"btnCopyAsImage", 43},
        {"btnClear", 39},
        {"btnModConception", 50},
        {"btnModPrintingSrv", 56},
        {"btnCustomizeBar", 63},
        {"btnModules", 65},
        {"btnShowGrid", 70},
        {"btnShowPrintZone", 69},
        {"btnRun", 87},
        {"btnVerticallyCenter", 146},
        {"btnHorizontallyCenter", 145},
        {"btnNewProfil", 178},
        {"btnNewUser", 177},
        {"btnAbout", 190},
        {"cbPrinter", 191},
        {"seHeight", 214},
        {"btnShowReadable", 213},
        {"cbBarCode2D", 216},
        {"btnSelectorB", 220},
        {"btnImage", 233},
        {"ImgConvertColor", 257},
        {"ImgRestore", 267},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(id, boundCommandId(QLatin1String(name))) << name;
    EXPECT_EQ(0, boundCommandId(QStringLiteral("btnopen"))) << "names compare with case";
}

TEST(Binding, TableFindsIdentifiersByNameAndItemsByIdentifier) {
    TBarManager bars;
    // Lookups in a table without bindings have to give 0 and null, the same answers as for an
    // unknown name or identifier in a filled one.
    const TRefTable empty;
    EXPECT_EQ(0, empty.CommandOf(QStringLiteral("btnOpen")));
    EXPECT_EQ(nullptr, empty.ItemOfCommand(13));

    const TRefTable table = boundTable(bars);
    EXPECT_EQ(13, table.CommandOf(QStringLiteral("btnOpen")));
    EXPECT_EQ(0, table.CommandOf(QStringLiteral("pnDatabase"))) << "not a bar item";
    EXPECT_EQ(0, table.CommandOf(QString()));
    EXPECT_EQ(bars.Item(QStringLiteral("btnOpen")), table.ItemOfCommand(13));
    EXPECT_EQ(bars.Item(QStringLiteral("cbZoom")), table.ItemOfCommand(46));
    // Identifiers the program sends itself belong to no item.
    for (uint16_t id : {23, 64, 120, 217, 218, 219, 234, 256, 268, 270, 272, 275, 277, 304})
        EXPECT_EQ(nullptr, table.ItemOfCommand(id)) << id;
}

// The second manager's btnOpen has the same name and the same identifier 13 but is another object.
// Comparing pointers is thus what tells that the later Bind did not replace the first item.
TEST(Binding, TheFirstBindingOfANameOrIdentifierWins) {
    TBarManager bars;
    TBarManager others;
    TRefTable table = boundTable(bars);
    table.Bind(*others.Item(QStringLiteral("btnOpen")));
    EXPECT_EQ(bars.Item(QStringLiteral("btnOpen")), table.ItemOfCommand(13));
    EXPECT_EQ(13, table.CommandOf(QStringLiteral("btnOpen")));
}

// Each pair is an identifier and the operation it leads to. Identifiers can share one: 73 to 76
// all give 73, 77 to 80 give 77, 266 gives 44 and 272 gives 89. Zero means that the identifier has
// no operation, as for 65 or for 305, just past the last one listed with an operation.
TEST(CmdFactory, OperationOfEachIdentifier) {
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0, 0},     {1, 0},     {10, 0},  {11, 11},  {12, 0},    {13, 13}, {23, 23},   {28, 28},
        {29, 0},    {32, 0},    {33, 33}, {44, 44},  {48, 48},   {49, 0},  {57, 0},    {58, 58},
        {61, 61},   {62, 0},    {63, 63}, {64, 64},  {65, 0},    {66, 0},  {67, 67},   {72, 0},
        {73, 73},   {74, 73},   {75, 73}, {76, 73},  {77, 77},   {78, 77}, {79, 77},   {80, 77},
        {89, 89},   {98, 0},    {104, 0}, {109, 0},  {117, 117}, {118, 0}, {119, 119}, {125, 0},
        {130, 0},   {136, 0},   {150, 0}, {152, 0},  {153, 0},   {158, 0}, {163, 0},   {167, 0},
        {168, 168}, {219, 219}, {220, 0}, {233, 0},  {234, 234}, {254, 0}, {266, 44},  {268, 268},
        {269, 0},   {270, 270}, {271, 0}, {272, 89}, {273, 0},   {274, 0}, {275, 275}, {304, 304},
        {305, 0},   {65535, 0},
    };
    for (const auto& [id, operation] : cases)
        EXPECT_EQ(operation, TCmdFactory_Ge::operationOf(id)) << id;
}

namespace {

// The model is built with references to view and hooks, so they are declared before it: they exist
// when form is constructed and are destroyed after it.
struct TWindow {
    TFakeView view;
    TRecordingHooks hooks;
    TMainFormModel form{view, hooks, {}};
};

// typeid compares the exact dynamic type, so a class derived from T does not pass. A null command
// gives false before it is dereferenced.
template <class T> bool is(const std::unique_ptr<TIhmCommand_Ge>& cmd) {
    return cmd && typeid(*cmd) == typeid(T);
}

} // namespace

TEST(CmdFactory, BaseCommands) {
    TWindow w;
    TIhmMediator_Ge mediator(w.form);
    TCmdFactory_Ge& factory = mediator.Factory();
    EXPECT_TRUE(is<TFileUserProfilCmd>(factory.CreateCommand(25, mediator)));
    EXPECT_TRUE(is<TChgPwdCmd>(factory.CreateCommand(26, mediator)));
    // A null result is a case of its own: an identifier the base has no command for gets a
    // TDefaultCmd, as the loop at the end shows, while 28 gets no object.
    EXPECT_EQ(nullptr, factory.CreateCommand(28, mediator)) << "exit has no command";
    EXPECT_TRUE(is<TViewCustomizeBarCmd>(factory.CreateCommand(63, mediator)));
    EXPECT_TRUE(is<TToolOptionCmd>(factory.CreateCommand(117, mediator)));
    EXPECT_TRUE(is<TToolOptionCmd>(factory.CreateCommand(119, mediator)));
    EXPECT_TRUE(is<TToolAddPrinterCmd>(factory.CreateCommand(121, mediator)));
    EXPECT_TRUE(is<THelpContentsIndexCmd>(factory.CreateCommand(186, mediator)));
    EXPECT_TRUE(is<THelpOnLineCmd>(factory.CreateCommand(187, mediator)));
    EXPECT_TRUE(is<THelpTechnicalSupportCmd>(factory.CreateCommand(188, mediator)));
    EXPECT_TRUE(is<THelpWinSupportCmd>(factory.CreateCommand(189, mediator)));
    EXPECT_TRUE(is<THelpAboutCmd>(factory.CreateCommand(190, mediator)));
    EXPECT_TRUE(is<TdxManagerResetCmd>(factory.CreateCommand(276, mediator)));
    // Having an operation is not enough for a command of the base: 13 maps to operation 13 and 304
    // to 304, yet both end in TDefaultCmd, just like 0 or the unknown 9999.
    for (uint16_t id : {0, 13, 22, 65, 120, 250, 304, 305, 9999})
        EXPECT_TRUE(is<TDefaultCmd>(factory.CreateCommand(id, mediator))) << id;
}

namespace {

// A command that tells which identifier it ran with.
struct TMarkCmd : TIhmCommand_Ge {
    // The command keeps a reference to the log and the bare name pointer. The log must outlive the
    // command, and the name has to be a string that stays, such as a literal.
    explicit TMarkCmd(QStringList& Log, const char* Name) : log(Log), name(Name) {}
    void Execute(const QString&, uint16_t CommandId) override {
        log << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(CommandId);
    }
    QStringList& log;
    const char* name;
};

// As the Print module's factory: its own operations, the base for the rest.
struct TPrintLikeFactory : TCmdFactory_Ge {
    QStringList log;
    // What arrives here is the operation, not the identifier: CreateCommand for 74, 75 or 76 comes
    // in as 73, so one case covers the group.
    std::unique_ptr<TIhmCommand_Ge> createOperation(uint16_t Operation,
                                                    TIhmMediator_Ge& Mediator) override {
        switch (Operation) {
        case 13:
        case 20:
        case 21:
        case 22:
        case 23:
        case 120:
        case 250:
            return std::make_unique<TMarkCmd>(log, "print");
        case 73:
            return std::make_unique<TMarkCmd>(log, "rotate");
        default:
            // Operations the module does not know must be passed on, otherwise the base commands
            // such as 117 and 187 would be lost to this module.
            return TCmdFactory_Ge::createOperation(Operation, Mediator);
        }
    }
};

} // namespace

TEST(CmdFactory, AModuleFactoryAnswersItsOperationsAndLeavesTheRestToTheBase) {
    TWindow w;
    TIhmMediator_Ge mediator(w.form);
    TPrintLikeFactory print;
    // The returned command lives until the end of this statement. What remains to check is the
    // line it wrote to print.log, which belongs to the factory.
    print.CreateCommand(22, mediator)->Execute({}, 22);
    EXPECT_TRUE(is<TDefaultCmd>(mediator.Factory().CreateCommand(22, mediator)))
        << "a module that does not replace it";
    // 117 and 187 are not among the cases of createOperation above, so they reach the base
    // commands through its default branch.
    EXPECT_TRUE(is<TToolOptionCmd>(print.CreateCommand(117, mediator)));
    EXPECT_TRUE(is<THelpOnLineCmd>(print.CreateCommand(187, mediator)));
    // One operation for the group; the command learns the identifier from Execute.
    for (uint16_t id : {73, 74, 75, 76})
        print.CreateCommand(id, mediator)->Execute({}, id);
    EXPECT_EQ(QStringList({"print 22", "rotate 73", "rotate 74", "rotate 75", "rotate 76"}),
              print.log);
}
