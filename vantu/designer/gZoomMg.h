#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The zoom steps of a view: a list of (zoom mode, factor) pairs walked forward.
namespace vantu::designer {

class TScreenView;

class TZoomManager {
public:
    explicit TZoomManager(TScreenView& View) : m_view(View) {}

    void AddStep(uint8_t Mode, double Factor) { m_steps.emplace_back(Mode, Factor); }
    // The view takes the next step, when there is one.
    void StepForward();
    size_t Position() const { return m_position; }

private:
    TScreenView& m_view;
    std::vector<std::pair<uint8_t, double>> m_steps;
    size_t m_position = 0;
};

} // namespace vantu::designer
