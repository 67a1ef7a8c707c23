#pragma once

#include "common/zDictionary.h"

#include <QString>

#include <memory>

// The general initialisation every deliverable that reads the program settings runs first
// (the main program at start-up, the Data and Tablestore libraries when their component
// object is made): the program paths, the settings file, the configured label-format library,
// the branding and the language dictionary.
namespace vantu {

// Sets the paths of the program state in use (ApplicationDir, ApplicationIniFile,
// DlgDesktopIniFile, SamplesDir), notes a missing settings file in the error log (each
// accessor answers its default then, and the file comes into being with the first value
// written), makes sure a format library is configured (CheckLabelsLibrary) and reads the
// product name and address of the branding file "Oem.ini" in OemDir into the state. Always
// true.
bool GeneralInit();

// When "Labels Library Name" of [Labels Library] is missing or names a file whose folder does
// not exist, the formats folder ([Directories] "Formats", written as the samples folder's
// "Format" when missing) is created and the setting becomes that folder's "Labels.fmt"; when
// the folder cannot be created the data root takes its place. A configured library whose file
// is missing is only noted: the format plug-in creates it when it first opens it. Settings go
// through the shared settings-file server and are flushed.
void CheckLabelsLibrary();

// The branding folder: "System/Oem/" in the data root. It may hold "Icon.ico", "Splash.bmp",
// "Main.bmp" and "Oem.ini".
QString OemDir();

// The dictionary DictionaryName of the dictionary file DictionaryFile of the program folder,
// opened in the interface language of the registry; the first dictionary of the library
// takes the same language. A dictionary that cannot be loaded is logged and returned without
// translations. The caller owns the dictionary.
std::unique_ptr<TDictionary> InitLanguage(const QString& DictionaryFile,
                                          const QString& DictionaryName);

} // namespace vantu
