#pragma once

#include "vantu/designer/gChildMediator.h"

#include <cstdint>
#include <memory>

// The states of a designer window, one per selection situation: from what lies under the
// mouse, the shift keys and the drawing tool, a state decides which mouse command the mediator
// starts, how the selection changes and which state follows.
namespace vantu::designer {

class TChildMediator;
class TMDIChild;

// What lies under the mouse.
enum THitClass : uint8_t {
    hcNothing = 0,
    hcEmpty = 1,
    hcGrip = 3,
    hcObject = 4,
    hcTextArea = 6,
    hcSelectedText = 7,
    hcGuideLine = 8,
    hcBarcodeData = 9
};

class TChildState {
public:
    TChildState(TMDIChild* Child, TChildMediator* Mediator) : Child(Child), Mediator(Mediator) {}
    virtual ~TChildState() = default;
    TChildState(const TChildState&) = delete;
    TChildState& operator=(const TChildState&) = delete;

    virtual uint8_t Kind() const = 0;
    virtual void StartCreate();
    virtual void StartGuideCreate();
    virtual void StartZoomLasso();
    virtual void StartMove();
    virtual void StartTextSelect();
    virtual void StartResize();
    virtual void StartGuideMove();
    virtual void StartPopMove();
    virtual void StartSelectLasso();
    virtual void StartBarcodeEdit();
    virtual uint8_t Classify();
    virtual void SelectAt(uint8_t Shift);
    virtual void DeselectAll();
    virtual void EndMouseCommand();
    virtual void Refresh();
    virtual void LeftMouseDown(uint8_t Shift);
    virtual void LeftMouseUp();
    virtual void DoubleClick() {}
    // Kind 0: a key press (its code), 1: a typed character.
    virtual void KeyEvent(uint8_t Kind, uint16_t Key, uint8_t Shift);

    void RightMouseDown(uint8_t Shift);
    void RightMouseUp();
    void MouseMove();
    void EndCommand();
    void EndCreate();
    void EndGuideCreate();
    void ChooseTextDrag(bool Move);

    TMDIChild* Child;
    TChildMediator* Mediator;
    uint8_t LastShift = 0;

protected:
    void selectAt(uint8_t Shift);
    // Esc typed deselects everything; other keys go to the mediator.
    void keyDeselecting(uint8_t Kind, uint16_t Key, uint8_t Shift);
    void endFromSelectionCount();
};

class TDefaultState : public TChildState {
public:
    using TChildState::TChildState;
    uint8_t Kind() const override { return 0; }
    uint8_t Classify() override;
    void DeselectAll() override {}
    void EndMouseCommand() override { endFromSelectionCount(); }
};

class TSelectedState : public TChildState {
public:
    using TChildState::TChildState;
    uint8_t Kind() const override { return 1; }
    void EndMouseCommand() override { endFromSelectionCount(); }
    void DoubleClick() override { Mediator->PropertiesDialog(); }
    void KeyEvent(uint8_t Kind, uint16_t Key, uint8_t Shift) override {
        keyDeselecting(Kind, Key, Shift);
    }
};

class TMultiSelState : public TChildState {
public:
    using TChildState::TChildState;
    uint8_t Kind() const override { return 2; }
    void SelectAt(uint8_t Shift) override;
    void DoubleClick() override { Mediator->PropertiesDialog(); }
    void KeyEvent(uint8_t Kind, uint16_t Key, uint8_t Shift) override {
        keyDeselecting(Kind, Key, Shift);
    }
};

class TEditState : public TChildState {
public:
    TEditState(TMDIChild* Child, TChildMediator* Mediator);
    uint8_t Kind() const override { return 4; }
    void StartTextSelect() override;
    void SelectAt(uint8_t Shift) override;
    void EndMouseCommand() override;
    void LeftMouseDown(uint8_t Shift) override;
    void LeftMouseUp() override;
    void DoubleClick() override;
    void KeyEvent(uint8_t Kind, uint16_t Key, uint8_t Shift) override;

    bool DoubleClickSeen = false;
};

class TStateFactory {
public:
    // The state of Kind: Current when it already is one, else a new one; kinds without a state
    // keep Current.
    static std::unique_ptr<TChildState> GetState(uint8_t Kind, TMDIChild* Child,
                                                 TChildMediator* Mediator,
                                                 std::unique_ptr<TChildState> Current);
};

} // namespace vantu::designer
