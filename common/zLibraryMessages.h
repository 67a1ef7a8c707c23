#pragma once

// The message start-up of a component library or plug-in. Libraries are built with hidden
// symbols, so each holds its own message service and its own error-log sink: what the program
// switches on at its start reaches none of them.
namespace vantu {

// Called as the library loads or makes its first object (again later does no harm): its boxes
// and file dialogs show on a screen while someone sees it (useInteractiveMessages), and what it
// shows unattended goes into the error log (InstallErrorLogSink). A widget program calls it at
// its start for its own code.
void useLibraryMessages();

} // namespace vantu
