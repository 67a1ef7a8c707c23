#pragma once

#include <QStringList>

// The program on the running application: the error log's sink, message boxes for people in
// front of a screen, the program's own classes, then the start-up with Arguments (those after
// the program's name) until the main window or the automation service ends. Answers the
// program's exit code.
namespace vantu {

int RunVantu(const QStringList& Arguments);

} // namespace vantu
