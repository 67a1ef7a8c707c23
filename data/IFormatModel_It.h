#pragma once

#include "platform/com/Interface.h"

#include <QStringList>

class QWidget;

namespace vantu {

// The date and time model designers of the Data library, for a component that keeps a model's
// parts in its own settings instead of choosing a named model of "Data.ini".
class IFormatModel_It : public IInterface {
public:
    VANTU_INTERFACE(IFormatModel_It, IInterface, "{C182DF63-BFB1-4BA2-BC80-3B119AB96636}");

    // Opens the date designer (Time false) or the time designer modally over Parent on Parts,
    // with an empty model name; true on OK, Parts then holding the edited parts. As from the
    // field dialogs, OK also keeps the model in "Data.ini" under the name the designer shows.
    virtual bool EditParts(bool Time, QStringList& Parts, QWidget* Parent) = 0;
};

inline constexpr TGUID CLASS_FormatModel = TGUID::literal("{C441CEF0-6819-448D-B9E4-ED0682B6BCEC}");

} // namespace vantu
