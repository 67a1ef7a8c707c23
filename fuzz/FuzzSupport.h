#pragma once
// What every harness shares: a scratch file per process for the readers that take a path,
// a data root of its own, and messages that go nowhere.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace vantu::fuzz {

// The input as bytes (no copy: valid while the input is).
QByteArray inputBytes(const uint8_t* data, size_t size);

// A file of this process's scratch folder; the folder is made on the first call.
QString scratchPath(const QString& name);
// Puts bytes into a scratch file and gives its path.
QString writeScratch(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A fresh data root (VANTU_HOME), an unattended message service whose log goes nowhere, and,
// with gui, a Qt application on the offscreen platform for fonts, images and widgets.
void setUpProcess(bool gui);

// Loads a library of the program folder (the Data library, whose settings server the readers
// of settings files go through; the evaluator), as the program has it loaded; stops the
// harness when it cannot.
void* loadProgramLibrary(const char* name);

} // namespace vantu::fuzz
