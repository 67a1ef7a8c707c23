#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The program's printer lists in the data root: the native printers "Printers.nat", one line
// "name;port;model;library;manufacturer;type;instance number" per printer, and the extra ports
// "Ports.Lst", one network printer per line. Both are text with CR LF line ends, read and
// written whole: Windows-1252 while the code page holds the names, else UTF-8 behind its
// byte-order mark. And the rules that keep the native printers' names and instance
// numbers unique.
namespace vantu {

QString PrintersNatFile();
QString PortsLstFile();

// The lines of a list file, for showing them; a missing or unreadable file has none.
QStringList ReadListFile(const QString& File);
// The lines of a list file that is to be written back: a missing file has none. A file that
// exists but cannot be read answers nothing, with the words "Cannot read "<file>": <reason>"
// in Failure, so that no write puts the few lines of a change in the place of its lines.
std::optional<QStringList> ReadListFileToChange(const QString& File, QString& Failure);
// Replaces the file with the lines, each ended by CR LF. False when it cannot be written, with
// the words "Cannot write "<file>": <reason>" in Failure when given; the file is then as it
// was.
bool WriteListFile(const QString& File, const QStringList& Lines, QString* Failure = nullptr);
// Creates the file empty when it is missing.
void EnsureListFile(const QString& File);

// Field n (from 1) of a line of "Printers.nat": the text before the n-th ";"; for the last
// field (7), the text after the sixth. Empty when the line has too few separators.
QString NativeField(const QString& Line, int n);

// The fields of a new line.
struct TNativePrinter {
    QString Name;
    QString Port;
    QString Model;
    QString Library;
    QString Factory;
    QString Type;
    int32_t Number = 0;
};
QString NativeLine(const TNativePrinter& Printer);

// A name is taken when field 1 of a line equals it, letter case ignored; the line Except
// (an index) does not count.
bool IsNativeNameTaken(const QStringList& Lines, const QString& Name, int Except = -1);
// The name of a new printer of Model: the model name, or while that is taken the part before
// its first "#" followed by "#2", "#3" ...
QString NewNativePrinterName(const QStringList& Lines, const QString& Model);
// The smallest number from 1 that no printer of Model (field 3) uses as its field 7.
int32_t NewInstanceNumber(const QStringList& Lines, const QString& Model);
// The name a printer renamed to NewName takes: NewName, or while that is taken by another
// line NewName + "#2", "#3" ...
QString RenamedNativePrinterName(const QStringList& Lines, const QString& NewName, int Line);
// The first line whose field 1 is Name (compared with case); -1 when none.
int FindNativeLine(const QStringList& Lines, const QString& Name);

// Whether a name or port can stand in a line: neither ";" nor control characters.
bool IsValidNativeText(const QString& Text);
// The message that refuses one that cannot.
QString InvalidNativeTextMessage(const QString& Text);

} // namespace vantu
