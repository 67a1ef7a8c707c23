#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Recent lists of the dialog settings file "DlgDesktop.Ini" (DlgDesktopIniFile): one section
// per list, "Selected Item" and the keys "Item0" to "Item9". Nothing happens while the
// dialog settings file name is not set.
namespace vantu {

inline constexpr int32_t RecentListSize = 10;

// Writes "Selected Item" = Selected, then "Item0" onwards for the first ten strings.
void SaveRecentList(const QString& Section, const QStringList& Strings, int32_t Selected);

// Looks at the first ten lines of the section, skips "Selected Item", and appends to Strings,
// in order, every value Strings does not hold yet. Selected gets the stored "Selected Item"
// (0 when missing).
void LoadRecentList(const QString& Section, QStringList& Strings, int32_t& Selected);

} // namespace vantu
