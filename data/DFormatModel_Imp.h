#pragma once

#include "data/IFormatModel_It.h"
#include "platform/com/InterfacedObject.h"

// The object "FormatModel_It" of the Data library: the date and time designers for the other
// components. Defined with the designers (data/dialogs).
namespace vantu::data {

class TFormatModel_Imp : public TInterfacedObject<IFormatModel_It> {
public:
    bool EditParts(bool Time, QStringList& Parts, QWidget* Parent) override;
};

} // namespace vantu::data
