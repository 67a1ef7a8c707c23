/*
 * Turns a command identifier into a new command object in two steps: a table built at compile time
 * gives the operation, and a virtual switch creates the command for it. A factory that overrides
 * createOperation therefore sees shared identifiers already reduced to their group's operation.
 */
#include "vantu/shell/MCmdFactory_Ge.h"

#include "vantu/shell/MGeneralCmd.h"

#include <utility>

namespace vantu::shell {

namespace {

// Identifiers with a creation operation of their own, as ranges.
constexpr std::pair<uint16_t, uint16_t> OwnOperations[] = {
    {11, 11},   {13, 28},   {33, 48},   {58, 61},   {63, 64},   {67, 71},   {73, 97},   {99, 103},
    {110, 117}, {119, 124}, {126, 129}, {131, 135}, {137, 149}, {151, 151}, {154, 157}, {159, 162},
    {168, 219}, {234, 253}, {255, 268}, {270, 270}, {272, 272}, {275, 304},
};

// Identifiers that share the operation of the first of their group.
constexpr std::pair<uint16_t, uint16_t> SharedOperations[] = {
    {266, 44}, {74, 73}, {75, 73}, {76, 73}, {78, 77}, {79, 77}, {80, 77}, {272, 89},
};

// The table starts filled with zeros, which is DefaultOperation, so an identifier in no range,
// such as 12, keeps the default.
constexpr std::array<uint16_t, MaxCommandId + 1> buildOperationTable() {
    std::array<uint16_t, MaxCommandId + 1> table{};
    for (const auto& [first, last] : OwnOperations)
        for (uint16_t id = first; id <= last; ++id)
            table[id] = id;
    // The shared pairs have to come after the ranges, because they overwrite them: 74 lies in 73
    // to 97 and first gets 74, then 73.
    for (const auto& [id, operation] : SharedOperations)
        table[id] = operation;
    return table;
}

// The 305 entries from identifier 0 to 304.
constexpr std::array<uint16_t, MaxCommandId + 1> OperationTable = buildOperationTable();

} // namespace

uint16_t TCmdFactory_Ge::operationOf(uint16_t CommandId) {
    // 304 reads the last entry; 305 would be past the end and gets 0.
    return CommandId <= MaxCommandId ? OperationTable[CommandId] : DefaultOperation;
}

std::unique_ptr<TIhmCommand_Ge> TCmdFactory_Ge::CreateCommand(uint16_t CommandId,
                                                              TIhmMediator_Ge& Mediator) {
    return createOperation(operationOf(CommandId), Mediator);
}

std::unique_ptr<TIhmCommand_Ge> TCmdFactory_Ge::createOperation(uint16_t Operation,
                                                                TIhmMediator_Ge& Mediator) {
    switch (Operation) {
    case 25:
        return std::make_unique<TFileUserProfilCmd>(Mediator);
    case 26:
        return std::make_unique<TChgPwdCmd>(Mediator);
    // Null differs from the default: 28 gives no object, while 27, which has no case, gives a
    // TDefaultCmd. Callers have to test for null before Execute.
    case 28:
        return nullptr;
    case 63:
        return std::make_unique<TViewCustomizeBarCmd>(Mediator);
    case 117:
    case 119:
        return std::make_unique<TToolOptionCmd>(Mediator);
    case 121:
        return std::make_unique<TToolAddPrinterCmd>(Mediator);
    case 186:
        return std::make_unique<THelpContentsIndexCmd>();
    case 187:
        return std::make_unique<THelpOnLineCmd>();
    case 188:
        return std::make_unique<THelpTechnicalSupportCmd>();
    case 189:
        return std::make_unique<THelpWinSupportCmd>();
    case 190:
        return std::make_unique<THelpAboutCmd>(Mediator);
    case 276:
        return std::make_unique<TdxManagerResetCmd>();
    default:
        return std::make_unique<TDefaultCmd>();
    }
}

} // namespace vantu::shell
