#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STStringListPlus.h"

#include <QString>
#include <QStringList>

// The connection kinds a database can be made of, each with the driver that reaches it and the
// files that are its tables. The checks list them for the connection interface, and the
// session takes a kind's file mask from them.
namespace vantu::tablestore {

// One connection kind.
class TModeFunc : public TListObject {
public:
    TModeFunc(TDBTypes AKind, const QString& ADriverName, const QString& AFileMask)
        : Kind(AKind), DriverName(ADriverName), FileMask(AFileMask) {}

    TDBTypes Kind;
    QString DriverName; // empty when the kind has none
    QString FileMask;   // empty when the kind is not made of files
};

// Appends the eleven connection kinds in their order: the display name as the text, a
// TModeFunc the list owns as the object.
void AppendConnectionKinds(TStringListPlus& Kinds);
// Appends the driver names in their order.
void AppendDriverNames(TStringListPlus& Names);

// The file mask of the kind whose driver name is Driver (letter case ignored); empty when none.
QString FileMaskOfDriver(const QString& Driver);
// The file mask of a kind; empty when it is not made of files.
QString FileMaskOfKind(TDBTypes Kind);
// The driver word of a file kind as its aliases name it: "PARADOX", "DBASE", "FOXPRO",
// "ASCIIDRV"; empty for the other kinds.
QString DefaultDriverOfKind(TDBTypes Kind);

} // namespace vantu::tablestore
