#pragma once

#include <QString>

// SANE's own test scanner as the only scanner of a test program. SANE reads its configuration
// from a folder of the program's own, which it takes once per process, so every test rewrites
// the same files.
namespace vantu::testing {

// The folder (SANE_CONFIG_DIR is set to it on the first call).
QString saneConfigFolder();

// The test scanner at 25 dpi with the options of "test.conf" given, lines separated by ';'
// ("mode Color;test-picture \"Color pattern\""); without Scanner, no scanner at all.
void configureSaneTestScanner(const QString& Options, bool Scanner = true);

// Has scanimage scan from that scanner into the PNM file File.
void scanimageScan(const QString& File);

} // namespace vantu::testing
