#pragma once

#include "platform/com/Guid.h"

#include <QList>
#include <QString>

// The component classes a print needs, from the program's own class table or the libraries of
// the program folder: a missing one stops every print, so the program names it at start-up and
// the automation object before a client's session begins.
namespace vantu::automation {

struct TPrintClass {
    TGUID ClassID;
    QString Name;
};

// Those of the document print with a data-entry form (the Design module's Print and Preview).
QList<TPrintClass> documentPrintClasses();
// Those of the automation session.
QList<TPrintClass> sessionClasses();

// The names of Classes whose class object cannot be had, in order; empty when all can.
QStringList uncreatableClasses(const QList<TPrintClass>& Classes);

} // namespace vantu::automation
