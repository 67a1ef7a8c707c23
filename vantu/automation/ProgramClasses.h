#pragma once

// The classes the running program serves from its process-local class table to the print
// engine and the drivers it loads: the document drawing service "GDI_It", the automation
// documents service "GDIOle_It", the preview service "Preview_It" and the print elements. Their
// objects work with the program's own state (printer holder, settings, text factory), so they
// are created in the program, never in a library of their own. The document classes their
// services read are registered with them.
namespace vantu::automation {

// At start-up, before a job can ask for them.
void RegisterProgramClasses();
void RevokeProgramClasses();

} // namespace vantu::automation
