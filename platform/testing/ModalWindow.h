#pragma once

#include <QWidget>

#include <functional>

// Answers a window the code under test shows with exec(): the test cannot act once the nested
// event loop runs, so the step waits in that loop for the window.
namespace vantu::testing {

// Runs Step on the modal window of that object name once it shows (one that opens when another
// closes is waited for); a test failure when it has not shown after Tries turns of the loop.
void onModal(const char* ObjectName, std::function<void(QWidget&)> Step, int Tries = 50);

} // namespace vantu::testing
