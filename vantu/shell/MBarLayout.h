#pragma once

#include <QString>

// Toolbar layouts in the registry: one key per module below "Software\Morvi Systems\Vantu\Bars"
// ("Design", "Print", "DataSource", "Forms", "Admin", "PrinSvr", "FormDesigner"), one subkey
// per toolbar holding its visibility ("Visible", 0 or 1), dock side ("Dock": "Top", "Bottom",
// "Left" or "Right") and row ("Row").
namespace vantu::shell {

class TBarManager;

// "\Software\Morvi Systems\Vantu\Bars\" + Module.
QString barsKeyOf(const QString& Module);

void SaveBarLayout(const TBarManager& Bars, const QString& Key);
// A toolbar without stored values, or with values that cannot be read, keeps its layout.
void LoadBarLayout(TBarManager& Bars, const QString& Key);

// The shipped default layouts, "DefaultBars.ini" in the program's resources: one section per
// toolbar key below "Bars" ("Design\Standard"), with the values above.
QString defaultBarLayoutsFile();
// Writes every layout of the shipped file into the registry; false when the file is missing.
bool applyDefaultBarLayouts();

} // namespace vantu::shell
