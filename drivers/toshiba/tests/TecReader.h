#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>
#include <vector>

// A reader of TEC printer command streams, written from the published TEC command reference for
// the tests of the TEC driver. It accepts both framings (ESC ... LF with a closing NUL, or their
// printable stand-ins '{' '|' '}'), with or without CR LF after each command, splits the stream
// into commands, reads the fields of the label, bar code, line, graphic and issue commands,
// pairs every data command with the format it names and decodes pictures back to bits. What
// does not follow the reference is listed in Errors.
namespace vantu::toshiba::testing {

struct TTecCommand {
    QByteArray Name;          // "D", "AX", "PC", "RC", "XB", "RB", "LC", "SG", "XS" ...; "%" or
                              // "!" for the B-30 family's binary (DLE) graphic
    int32_t Number = -1;      // the area number of PC, RC, XB, RB; -1 for none
    QList<QByteArray> Fields; // what follows ';' (or the name), split at ','
    QByteArray Data;          // RC, RB: the data, as sent; the DLE graphic: its rows
    QByteArray Raw;           // the command between its prefix and its terminator
};

// One field of a label as the printer would fill it: a format and the data sent for it.
struct TTecField {
    QByteArray Kind; // "C" text, "B" bar code
    int32_t Number = 0;
    QList<QByteArray> Format;
    QByteArray Data;
};

// Everything between two issue commands.
struct TTecLabel {
    QList<TTecCommand> Commands;
    QList<TTecField> Fields;
    QList<TTecCommand> Lines; // LC
    QList<QImage> Pictures;
    QList<QByteArray> Issue; // the fields of the XS command
    int32_t Quantity = 0;
};

struct TTecStream {
    bool Braces = false;
    QList<TTecCommand> Commands;
    std::vector<TTecLabel> Labels;
    QStringList Errors;
};

TTecStream readTec(const QByteArray& Stream);

// The commands only, for a file of one group.
QList<TTecCommand> splitTec(const QByteArray& Stream, QStringList* Errors = nullptr);

} // namespace vantu::toshiba::testing
