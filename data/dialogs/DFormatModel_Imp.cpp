/*
 * Lets a caller edit a list of format parts in a modal date or time designer and hands the new
 * list back when the user confirms with OK.
 */
#include "data/DFormatModel_Imp.h"

#include "common/zErrorMg.h"
#include "data/dialogs/DFormatDesign_Dg.h"

namespace vantu::data {

bool TFormatModel_Imp::EditParts(bool Time, QStringList& Parts, QWidget* Parent) {
    try {
        const std::unique_ptr<TFormatDesignDlg> designer =
            MakeFormatDesigner(Time ? TFormatKind::Time : TFormatKind::Date, Parent);
        // With no name set, the designer proposes a free one and OK saves a new model.
        designer->ModelName().clear();
        designer->SetParts(Parts);
        if (designer->exec() != QDialog::Accepted)
            return false;
        Parts = designer->core().ModelParts;
        return true;
    } catch (const std::exception& E) {
        // Nothing is raised into the calling component: the parts stay, as on Cancel.
        LogError(QStringLiteral("DFormatModel_Imp"), QStringLiteral("TFormatModel_Imp"),
                 QStringLiteral("EditParts"), QString(), &E, Continuable);
        return false;
    }
}

} // namespace vantu::data
