#pragma once

// The general initialisation every deliverable that reads the program settings runs first:
// the program paths, the settings file, the configured label-format library and the branding.
namespace vantu {

// Sets ApplicationDir, ApplicationIniFile, DlgDesktopIniFile and SamplesDir, notes a missing
// settings file in the error log (each accessor answers its default then, and the file comes
// into being with the first value written), makes sure a format library is configured
// (CheckLabelsLibrary) and reads the product name and address of the branding file
// "System/Oem/Oem.ini". Always true.
bool GeneralInit();

// When "Labels Library Name" of [Labels Library] is missing or names a file whose folder does
// not exist, the formats folder ([Directories] "Formats", written as the samples folder's
// "Format" when missing) is created and the setting becomes that folder's "Labels.fmt"; when
// the folder cannot be created the program folder takes its place. A configured library whose
// file is missing is only noted: the format plug-in creates it when it first opens it.
// Settings go through the shared settings-file server and are flushed.
void CheckLabelsLibrary();

} // namespace vantu
