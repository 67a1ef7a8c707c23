#pragma once

#include <cstdint>

class QWidget;

// The dialogs of the Options and About commands.
namespace vantu {

// Shows "Options" modally over Parent. True on OK, with the number of last opened files the
// main window's recent documents then show.
bool ShowOptionsDialog(QWidget* Parent, int32_t& LastOpenedFiles);

// Shows "About" modally over Parent.
void ShowAboutDialog(QWidget* Parent);

} // namespace vantu
