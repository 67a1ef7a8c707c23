/*
 * Stores and reads back one recent list through the shared ini functions, which work on the file
 * named by programState().CurrentIniFileName. Both functions therefore let useDialogFile point
 * that name at the dialog settings file first, and give up without touching their arguments when
 * it is empty. The name stays changed after they return, so code that goes on with another
 * settings file has to set it again.
 */
#include "vantu/shell/startup/zRecentList.h"

#include "common/VantuInterface.h"
#include "common/zAppIniFile_Ge.h"
#include "platform/error/EVantuError.h"

namespace vantu {

namespace {

const QString SelectedItem = QStringLiteral("Selected Item");

bool useDialogFile() {
    if (programState().DlgDesktopIniFile.isEmpty())
        return false;
    programState().CurrentIniFileName = programState().DlgDesktopIniFile;
    return true;
}

} // namespace

void SaveRecentList(const QString& Section, const QStringList& Strings, int32_t Selected) {
    if (!useDialogFile())
        return;
    WriteIniInteger(Section, SelectedItem, Selected);
    for (int32_t i = 0; i < Strings.size() && i < RecentListSize; ++i)
        WriteIniString(Section, QStringLiteral("Item%1").arg(i), Strings[i]);
    try {
        UpdateIniFile();
    } catch (const EVantuError&) {
        // The list stays in the shared copy and reaches the file when it is released.
    }
}

void LoadRecentList(const QString& Section, QStringList& Strings, int32_t& Selected) {
    if (!useDialogFile())
        return;
    QStringList lines;
    ReadIniSectionValues(Section, lines);
    for (qsizetype i = 0; i < lines.size() && i < RecentListSize; ++i) {
        const qsizetype equal = lines[i].indexOf(QLatin1Char('='));
        if (equal < 0)
            continue;
        if (lines[i].left(equal).compare(SelectedItem, Qt::CaseInsensitive) == 0)
            continue;
        // The first "=" ends the key, so a value holding one itself, as in "Item0=a=b", comes back
        // whole as "a=b".
        const QString value = lines[i].mid(equal + 1);
        if (!Strings.contains(value, Qt::CaseInsensitive))
            Strings.append(value);
    }
    programState().CurrentIniFileName = programState().DlgDesktopIniFile;
    Selected = ReadIniInteger(Section, SelectedItem, 0);
}

} // namespace vantu
