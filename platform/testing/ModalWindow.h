#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers a window the code under test shows with exec(): the test cannot act once the nested
// event loop runs, so the step waits in that loop for the window.
namespace vantu::testing {

// Runs Step on the modal window of that object name once it shows (one that opens when another
// closes is waited for); a test failure when it has not shown after Tries turns of the loop.
void onModal(const char* ObjectName, std::function<void(QWidget&)> Step, int Tries = 50);

// A person at the file dialogs the code under test shows, for as long as it lives: types the
// names in turn into a dialog's name field, each followed by Enter, and closes each box that
// shows meanwhile with OK, noting its text. A dialog that shows again after a box once no name
// is left is cancelled, so that a refused name ends the wait.
class TFileDialogTypist {
public:
    explicit TFileDialogTypist(QStringList Names);

    // The text of each box closed, in order.
    QStringList Boxes;

private:
    void look();

    QStringList m_names;
    // A name was typed into the dialog shown, which has not answered it yet.
    bool m_typed = false;
    QTimer m_timer;
};

} // namespace vantu::testing
