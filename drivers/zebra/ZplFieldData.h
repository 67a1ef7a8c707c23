#pragma once

#include <QByteArray>
#include <QString>

// What a ZPL command takes from outside text: the data of ^FD, ^FV and ^SN, which must never
// act as a command, and the names under which formats and pictures are stored in the printer.
namespace vantu::zebra {

// Field data as the printer must receive it. Data holding the format or control prefix (the
// configured ones, or '^' and '~') goes under ^FH, every such character and the hexadecimal
// indicator '_' written as '_' and two hexadecimal digits; other data is kept byte for byte.
struct TZplData {
    bool Hex = false;
    QByteArray Text;
};
TZplData zplData(const QByteArray& Data, char FormatPrefix, char ControlPrefix);

// The data command Command ("FD", "FV" or "SN") with its data, preceded by ^FH when the data
// needs it: prefix + ["FH" prefix] + Command + data.
QByteArray dataCommand(const QByteArray& Prefix, const char* Command, const TZplData& Data);

// The file-name part of a job name (after the last '/', '\' or ':'), keeping only letters,
// digits, '_' and '.'. When that drops a character or leaves no name before the extension, the
// name ends in '_' and eight hexadecimal digits of a hash of the whole job name (the hash alone
// for an empty name), so two documents never share a stored name by their cleaning.
QByteArray storedName(const QString& JobName);
// Name with its extension replaced by Extension (".GRF", ".ZPL"), or Extension added when it
// has none.
QByteArray withExtension(const QByteArray& Name, const char* Extension);

} // namespace vantu::zebra
