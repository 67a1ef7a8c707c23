#pragma once

#include <QString>

// Texts as a settings file (IniFile) keeps them: its names and the values that must read back
// whole.
namespace vantu {

// Whether a settings file takes two section names or keys for one: letter case ignored in every
// script ("Été" and "été", "Склад" and "СКЛАД"). Whoever keeps apart names that go into such a
// file as sections compares them with this.
bool SameIniName(const QString& a, const QString& b);

// The text to write for Value so that ReadString, then IniValueOfCoded, give Value back with
// its line breaks, which a line of the file cannot hold (WriteString alone writes a blank for
// each): a value holding one is written in its coded form, "%%" and then the value with "%",
// CR and LF as "%25", "%0D" and "%0A"; so is a value that itself begins with "%%". Any other
// value stands as it is. (A file of the Profile syntax also trims a value and takes it out of
// its quotes: the caller quotes what must keep its outer blanks.)
QString IniCodedValue(const QString& Value);
// The value the text ReadString gave stands for: the value of a coded form, exactly as
// IniCodedValue writes it, and any other text as it stands (so the values of files written
// before read as they always did, but for a text that is, to the letter, the coded form of a
// value with a line break or one that begins with "%%").
QString IniValueOfCoded(const QString& Stored);

} // namespace vantu
