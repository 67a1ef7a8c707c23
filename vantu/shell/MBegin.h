#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// What the splash window shows while the program starts: the step under way, followed by one
// dot per piece of work done.
namespace vantu::shell {

class TBeginProgress {
public:
    // TextWidth measures a text in the splash's label font; WindowWidth is the splash's width.
    TBeginProgress(std::function<int32_t(const QString&)> TextWidth, int32_t WindowWidth);

    // The step texts, translated, in the order the start-up reaches them.
    void FillSteps();
    // The next step's text; past the last step the label stays.
    void NextStep();
    // One more dot; when the label would reach within 10 pixels of the window's right edge,
    // the dots start over.
    void AdvanceProgress();

    const QStringList& Steps() const { return m_steps; }
    int32_t StepIndex() const { return m_stepIndex; }
    const QString& label() const { return m_label; }

private:
    std::function<int32_t(const QString&)> m_textWidth;
    int32_t m_windowWidth;
    QStringList m_steps;
    int32_t m_stepIndex = -1;
    QString m_label;
};

} // namespace vantu::shell
