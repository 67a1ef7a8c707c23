#pragma once

#include <QString>
#include <QStringList>

// Printer commands sent to a printer unchanged, and kept in files.
namespace vantu::printengine {

// The queue that takes raw output for Port: the queue named Port when portsList (the lines
// of "Ports.Lst") lists it, else the port's pass-through queue when it is installed, else
// Fallback.
QString rawOutputQueue(const QString& Port, const QStringList& portsList, const QString& Fallback);

// Copies FileName to Queue as one raw job in 4096-byte blocks (an empty file makes an empty
// job). True only when CUPS took every byte; otherwise Error holds CUPS's text. A file that
// cannot be read fails with its error.
bool sendRawFile(const QString& Queue, const QString& Title, const QString& FileName,
                 QString& Error);

// Appends the bytes of Source to Target, byte for byte (Target is created when missing). The
// whole result replaces Target in one rename: when the append fails, Target is as it was.
bool appendRawFile(const QString& Source, const QString& Target);

} // namespace vantu::printengine
