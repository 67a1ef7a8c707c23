#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

// Lists of the settings dialogs that stand for coded values.
namespace vantu::drvdialogs {

// An issue mode as a dialog offers it: its stored code and its (untranslated) name.
struct TIssueChoice {
    char Code;
    QString Name;
};

// Fills the list with the translated names, each carrying its code, and selects the entry of
// Code, or the entry at Fallback when no entry has it.
void fillIssueModes(QComboBox& List, const QList<TIssueChoice>& Modes, char Code, int Fallback);
// The code of the selected entry; 0 when none is selected.
char selectedIssueMode(const QComboBox& List);

// The list holds exactly Items; the text the control store restored into it stays, so that
// selectStoredText finds it later.
void fillList(QComboBox& List, const QStringList& Items);

// Selects the entry equal to the list's current text (what the control store restored), or the
// entry at Fallback; an editable list becomes a drop-down list first.
void selectStoredText(QComboBox& List, int Fallback);

} // namespace vantu::drvdialogs
