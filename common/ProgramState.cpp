#include "common/ProgramState.h"

#include "accesscontrol/IRights_IT.h"
#include "data/IData_IT.h"
#include "design/IFormularyDesign.h"
#include "importsetup/ITextFileJobs.h"
#include "tablestore/ITablestore_It.h"

#include <utility>

namespace vantu {

namespace {

TProgramState& processState() {
    static TProgramState state;
    return state;
}

// Per thread, so a job on a thread of its own never sees another thread's state. In the
// static TLS block: the component libraries holding a copy of this are loaded and unloaded at
// run time, and a dynamic block left by an unloaded library crashed the leak checker's tracer
// at exit.
thread_local TProgramState* t_current __attribute__((tls_model("initial-exec"))) = nullptr;

} // namespace

TProgramState::TParts::TParts(const TParts& Other) {
    for (const auto& [key, slot] : Other.Slots)
        Slots.emplace(key, slot->copy());
}

TProgramState::TParts& TProgramState::TParts::operator=(const TParts& Other) {
    if (this != &Other)
        *this = TParts(Other);
    return *this;
}

TProgramState::TProgramState() = default;

TProgramState::TProgramState(const TProgramState& Other) = default;
TProgramState& TProgramState::operator=(const TProgramState& Other) = default;
TProgramState::TProgramState(TProgramState&& Other) = default;
TProgramState& TProgramState::operator=(TProgramState&& Other) = default;
TProgramState::~TProgramState() = default;

TProgramState& programState() {
    return t_current != nullptr ? *t_current : processState();
}

TProgramState* setProgramState(TProgramState* State) {
    return std::exchange(t_current, State);
}

TScopedProgramState::TScopedProgramState()
    : m_owned(std::make_unique<TProgramState>()), m_state(m_owned.get()),
      m_previous(setProgramState(m_state)) {}

TScopedProgramState::TScopedProgramState(TProgramState& State)
    : m_state(&State), m_previous(setProgramState(m_state)) {}

TScopedProgramState::~TScopedProgramState() {
    setProgramState(m_previous);
}

} // namespace vantu
