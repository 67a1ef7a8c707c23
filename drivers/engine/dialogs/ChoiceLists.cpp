/*
 * Fills combo boxes from coded or plain choices and reads the selection back, with each issue
 * mode's code travelling as the entry's item data.
 */
#include "drivers/engine/dialogs/ChoiceLists.h"

#include "common/zUtils.h"

#include <QComboBox>

namespace vantu::drvdialogs {

void fillIssueModes(QComboBox& List, const QList<TIssueChoice>& Modes, char Code, int Fallback) {
    List.clear();
    int selected = -1;
    for (const TIssueChoice& mode : Modes) {
        // The first match wins when two modes share a code: codes A, B, B with Code B select index
        // 1.
        if (mode.Code == Code && selected < 0)
            selected = List.count();
        List.addItem(TranslateText(mode.Name), QVariant(static_cast<int>(mode.Code)));
    }
    List.setCurrentIndex(selected >= 0 ? selected : (Fallback < List.count() ? Fallback : -1));
}

char selectedIssueMode(const QComboBox& List) {
    const QVariant code = List.currentData();
    return code.isValid() ? static_cast<char>(code.toInt()) : 0;
}

void fillList(QComboBox& List, const QStringList& Items) {
    const QString text = List.currentText();
    List.clear();
    List.addItems(Items);
    if (List.isEditable())
        List.setEditText(text);
}

void selectStoredText(QComboBox& List, int Fallback) {
    // The text is read before the list stops being editable, because a drop-down list shows only
    // its entries and typed text without a matching entry would be lost.
    const QString text = List.currentText();
    const int at = List.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    List.setEditable(false);
    List.setCurrentIndex(at >= 0 ? at : (Fallback < List.count() ? Fallback : -1));
}

} // namespace vantu::drvdialogs
