#pragma once

#include "common/zConvert.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// The Options dialog without its widgets: the measurement unit, the recent documents, the
// start-up choices and the ten default folders with their lists of recent folders, as read
// when the dialog opens and written on OK.
namespace vantu {

// One row of the "Directories" page: its tag (1 to 10), label, the section of its recent list
// in "DlgDesktop.Ini" (also the key of its setting in [Directories]), the folders listed and
// the one selected.
struct TDirectoryRow {
    int32_t Tag = 0;
    QString Label;
    QString Section;
    QStringList Items;
    int32_t Selected = -1;
    QString SelectedFolder() const {
        return Selected >= 0 && Selected < Items.size() ? Items.at(Selected) : QString();
    }
};

// Recent folders of a section of "DlgDesktop.Ini": the values of "Item0" to "Item9", each
// folder once (letter case ignored), empty ones left out.
QStringList LoadRecentFolders(const QString& Section);
// Replaces the section: "Selected Item" = 0, then "Item0" onwards for the first ten folders.
void SaveRecentFolders(const QString& Section, const QStringList& Folders);

class TOptionIconModel {
public:
    static constexpr int32_t DirectoryCount = 10;
    static constexpr int32_t MinLastOpened = 1;
    static constexpr int32_t MaxLastOpened = 9;

    // Reads the settings.
    TOptionIconModel();
    // Writes the settings file to disk.
    ~TOptionIconModel();
    TOptionIconModel(const TOptionIconModel&) = delete;
    TOptionIconModel& operator=(const TOptionIconModel&) = delete;

    // The unit checked on the "General" page; dots checks none (and is saved as millimetres).
    TMetricsUnit Unit = muMillimeters;
    // "Number of last opened files :" and its spin edit.
    bool LastOpenedChecked = true;
    bool OpenLastDoc = false;
    bool OpenLastModule = false;
    std::array<TDirectoryRow, DirectoryCount> Rows;

    // The check box: checked, the spin edit gets the last value the user chose and is
    // enabled; clear, it shows its minimum and is disabled.
    void SetLastOpenedChecked(bool Checked);
    // The user chose a value in the spin edit.
    void SetLastOpenedValue(int32_t Value);
    int32_t LastOpenedValue() const;
    bool LastOpenedEnabled() const { return LastOpenedChecked; }

    // "..." of a row chose Folder: it joins the row's list once (the oldest is dropped from a
    // list of ten) and is selected.
    void FolderChosen(int32_t Row, const QString& Folder);
    // The row of a tag.
    TDirectoryRow& Row(int32_t Tag) { return Rows.at(Tag - 1); }

    // Called when a folder check needs the "Directories" page in front.
    std::function<void()> ShowDirectoriesPage;
    // OK: checks the folders, asking to create a missing one; false keeps the dialog open.
    // Otherwise writes every setting: grid snap and display go off when the unit changes
    // between inches and a metric unit. Then the settings file: when it cannot be written the
    // person is told which and why, the settings and the designer's switches keep their former
    // values, and the answer is false.
    bool Ok();

private:
    bool checkFolder(const TDirectoryRow& Row);

    TMetricsUnit m_storedUnit = muMillimeters;
    int32_t m_lastOpened = 4;
};

} // namespace vantu
