#pragma once

// The command that puts the current sheet on paper: the dispatcher's own way of printing a page.
namespace vantu::printengine {

class TDispatchStd;

class TPAOCommand {
public:
    explicit TPAOCommand(TDispatchStd& Dispatcher) : m_dispatcher(Dispatcher) {}
    void Execute();

private:
    TDispatchStd& m_dispatcher;
};

} // namespace vantu::printengine
