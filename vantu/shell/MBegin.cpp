/*
 * Builds a progress label from translated step texts, adding dots until the measured width is used
 * up. FillSteps has to run first: with an empty list NextStep does nothing.
 */
#include "vantu/shell/MBegin.h"

#include "common/zUtils.h"

namespace vantu::shell {

TBeginProgress::TBeginProgress(std::function<int32_t(const QString&)> TextWidth,
                               int32_t WindowWidth)
    : m_textWidth(std::move(TextWidth)), m_windowWidth(WindowWidth) {}

void TBeginProgress::FillSteps() {
    static const char* const steps[] = {"Registring DLLs...",    "Initializing Application...",
                                        "Creating SID...",       "Creating interface...",
                                        "Creating SID Form...",  "Creating Main Form...",
                                        "Creating Commons Forms"};
    m_steps.clear();
    for (const char* step : steps)
        m_steps.append(TranslateText(QString::fromLatin1(step)));
}

void TBeginProgress::NextStep() {
    if (m_stepIndex + 1 >= m_steps.size())
        return;
    ++m_stepIndex;
    m_label = m_steps[m_stepIndex];
}

void TBeginProgress::AdvanceProgress() {
    m_label += u'.';
    // With a width of 257, a label measuring 248 passes the limit of 247 and drops back to the
    // bare step text; at index -1 there is no step to drop back to.
    if (m_stepIndex >= 0 && m_textWidth(m_label) > m_windowWidth - 10)
        m_label = m_steps[m_stepIndex];
}

} // namespace vantu::shell
