#pragma once

#include <cstdint>
#include <functional>

// The view mode of a designer view: the design, sample lengths, record values, with or without
// the variable names; a request flag redraws even when the mode stays.
namespace vantu::designer {

class TScreenView;

enum TViewModeFlag : uint8_t {
    vmDesign = 1,
    vmMaxLengths = 2,
    vmRecordValues = 4,
    vmVariableNames = 8,
    vmRefresh = 16
};

class TVisualModeMg {
public:
    explicit TVisualModeMg(TScreenView& View) : m_view(View) {}

    // The mode Flags give against the current mode: 0 turns the names off, 8 turns them on,
    // any other mode keeps them as they are.
    static uint8_t Normalise(uint8_t Flags, uint8_t Current);
    // The view shows the mode and redraws, unless the mode stays and no refresh is asked.
    void SetMode(uint8_t Flags);
    uint8_t Mode() const;

    // Where the record values come from (the navigator pane) shows or hides with mode 4.
    std::function<void(bool Visible)> OnNavigatorVisible;

private:
    TScreenView& m_view;
};

} // namespace vantu::designer
