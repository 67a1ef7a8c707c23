/*
 * Holds what the Options dialog edits, reads it on construction and writes it in Ok. Two stores
 * are involved: the desktop ini file keeps the recent folder lists and the state of the "last
 * opened" box, while the program settings keep the unit, the folders and the start-up choices. Ok
 * works in a fixed order: folder checks, desktop file, program settings, and last the live
 * designer values, with a failed check or save ending it early. The RowSpecs table links each
 * folder row to its getter and setter.
 */
#include "vantu/shell/options/MOptionIconModel.h"

#include "common/VantuInterface.h"
#include "common/controls/ControlSettings.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/DesignerValues.h"

#include <QFileInfo>

namespace vantu {

namespace {

const QString OptionsSection = QStringLiteral("Options");
const QString LastOpenedKey = QStringLiteral("ckbLastOpenedFile");
const QString SelectedItem = QStringLiteral("Selected Item");

// Describes one folder row. Entry i serves the row with tag i + 1, both when reading and when
// writing, so moving an entry also changes which folders the numbers in CheckedTags mean.
struct TRowSpec {
    const char* label;
    const char* section;
    QString (*get)();
    void (*set)(const QString&);
};

// By tag, from 1.
const TRowSpec RowSpecs[TOptionIconModel::DirectoryCount] = {
    {"Documents:", "Documents", GetDocumentsDirectory, SetDocumentsDirectory},
    {"Forms:", "Forms", GetFormsDirectory, SetFormsDirectory},
    {"Images:", "Images", GetImagesDirectory, SetImagesDirectory},
    {"Formats:", "Formats", GetFormatsDirectory, SetFormatsDirectory},
    {"Variable fields:", "Variable Fields", GetVariableFieldsDirectory, SetVariableFieldsDirectory},
    {"Text catalog:", "TextCatalog", GetTextCatalogDirectory, SetTextCatalogDirectory},
    {"Database:", "Database", GetDatabaseDirectory, SetDatabaseDirectory},
    {"Audit Report :", "AuditReport", GetAuditReportDirectory, SetAuditReportDirectory},
    {"Backup:", "Backup", GetBackupDirectory, SetBackupDirectory},
    {"Batch :", "Batch", GetBatchDirectory, SetBatchDirectory},
};

// The folders OK checks, in this order; the formats folder is not checked.
constexpr int32_t CheckedTags[] = {1, 7, 3, 2, 10, 5, 8, 9, 6};

// Returns the first match with letter case ignored, or -1, so "C:\Docs" and "c:\docs" count as one
// folder.
int32_t indexOf(const QStringList& Items, const QString& Item) {
    for (int32_t i = 0; i < Items.size(); ++i)
        if (Items.at(i).compare(Item, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool isInches(TMetricsUnit Unit) {
    return Unit == muInches;
}

bool isMetric(TMetricsUnit Unit) {
    return Unit == muCentimeters || Unit == muMillimeters;
}

} // namespace

QStringList LoadRecentFolders(const QString& Section) {
    IControlSettings& settings = defaultControlSettings();
    QStringList folders;
    // All ten keys are read even if some are empty. Values "A", "", "a", "B" give the list "A",
    // "B".
    for (int i = 0; i < 10; ++i) {
        const QString folder = settings.readString(programState().DlgDesktopIniFile, Section,
                                                   QStringLiteral("Item%1").arg(i), QString());
        if (!folder.isEmpty() && indexOf(folders, folder) < 0)
            folders.append(folder);
    }
    return folders;
}

void SaveRecentFolders(const QString& Section, const QStringList& Folders) {
    IControlSettings& settings = defaultControlSettings();
    // Clearing the section first removes leftovers: after ten folders, saving three would
    // otherwise keep the old "Item3" to "Item9".
    settings.eraseSection(programState().DlgDesktopIniFile, Section);
    // Loading does not read this key; the constructor derives the selection from the folder
    // setting instead.
    settings.writeString(programState().DlgDesktopIniFile, Section, SelectedItem,
                         QStringLiteral("0"));
    for (int i = 0; i < Folders.size() && i < 10; ++i)
        settings.writeString(programState().DlgDesktopIniFile, Section,
                             QStringLiteral("Item%1").arg(i), Folders.at(i));
}

TOptionIconModel::TOptionIconModel() {
    // Kept unchanged beside Unit so that Ok can tell whether the kind of unit has changed.
    m_storedUnit = GetMetricsUnits();
    Unit = m_storedUnit;
    for (int32_t i = 0; i < DirectoryCount; ++i) {
        TDirectoryRow& row = Rows.at(i);
        row.Tag = i + 1;
        row.Label = TranslateText(QString::fromLatin1(RowSpecs[i].label));
        row.Section = QString::fromLatin1(RowSpecs[i].section);
        row.Items = LoadRecentFolders(row.Section);
        const QString current = RowSpecs[i].get();
        // The folder in force may be missing from the recent list, so it is added before its index
        // is looked up. The lookup comes second because adding can shift positions.
        AddRecentItem(row.Items, current);
        row.Selected = indexOf(row.Items, current);
    }
    OpenLastDoc = GetOpenLastDoc();
    OpenLastModule = GetOpenLastModule();
    m_lastOpened = qBound(MinLastOpened, GetVisibleLastOpened(), MaxLastOpened);
    // A missing key reads as "1", so the box starts checked; text that is not a number converts to
    // 0 and clears it.
    LastOpenedChecked = defaultControlSettings()
                            .readString(programState().DlgDesktopIniFile, OptionsSection,
                                        LastOpenedKey, QStringLiteral("1"))
                            .toInt() != 0;
}

// Runs however the dialog ended, whether or not Ok was called.
TOptionIconModel::~TOptionIconModel() {
    UpdateProgramIniFile();
}

// Leaves m_lastOpened alone, so the user's number survives clearing the box. With 6 chosen,
// LastOpenedValue gives 1 while the box is clear and 6 once it is checked again.
void TOptionIconModel::SetLastOpenedChecked(bool Checked) {
    LastOpenedChecked = Checked;
}

void TOptionIconModel::SetLastOpenedValue(int32_t Value) {
    m_lastOpened = qBound(MinLastOpened, Value, MaxLastOpened);
}

int32_t TOptionIconModel::LastOpenedValue() const {
    return LastOpenedChecked ? m_lastOpened : MinLastOpened;
}

// Row is a position from 0, not a tag from 1. An empty Folder or a position outside the table
// changes nothing.
void TOptionIconModel::FolderChosen(int32_t Row, const QString& Folder) {
    if (Row < 0 || Row >= DirectoryCount || Folder.isEmpty())
        return;
    TDirectoryRow& row = Rows.at(Row);
    AddRecentItem(row.Items, Folder);
    row.Selected = indexOf(row.Items, Folder);
}

// True when the folder exists or has just been created. Refusing to create it, or failing to,
// gives false and so stops Ok.
bool TOptionIconModel::checkFolder(const TDirectoryRow& Row) {
    const QString path = Row.SelectedFolder();
    // The setting holds the path in its stored form, which has to be converted before the file
    // system is asked.
    if (!path.isEmpty() && QFileInfo(fromStoredPath(path)).isDir())
        return true;
    if (ShowDirectoriesPage)
        ShowDirectoriesPage();
    const int answer = messages().messageBox(
        path + u'\n' +
            TranslateText(
                QStringLiteral("This Directorie does not exist. Do you want to create now?")),
        TranslateText(QStringLiteral("Confirm")), mtConfirmation, mbYesNo);
    // An empty path brings up the question too, but there is nothing to create, so even Yes ends
    // in false.
    if (answer != mrYes || path.isEmpty())
        return false;
    if (CreatePath(path))
        return true;
    messages().messageBox(TranslateText(QStringLiteral("Impossible to create : ")) + path,
                          TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
    return false;
}

bool TOptionIconModel::Ok() {
    // Stops at the first folder that fails, before any setting is written. Folders created for
    // earlier tags remain.
    for (const int32_t tag : CheckedTags)
        if (!checkFolder(Row(tag)))
            return false;
    defaultControlSettings().writeString(
        programState().DlgDesktopIniFile, OptionsSection, LastOpenedKey,
        LastOpenedChecked ? QStringLiteral("1") : QStringLiteral("0"));
    for (const TDirectoryRow& row : Rows)
        SaveRecentFolders(row.Section, row.Items);

    const TMetricsUnit unit = Unit == muDots ? muMillimeters : Unit;
    // True only when crossing between inches and something else. Inches to centimetres counts,
    // centimetres to millimetres does not; from stored dots, inches count but millimetres do not.
    const bool unitKindChanged =
        (isInches(unit) && !isInches(m_storedUnit)) || (isMetric(unit) && isInches(m_storedUnit));
    // Options that other programs and the next start would not see are told, taken back, and
    // the dialog stays open.
    if (!SaveProgramSettings([&] {
            // The setters run inside the callback so that the whole group is saved, or taken back,
            // together.
            for (int32_t i = 0; i < DirectoryCount; ++i)
                RowSpecs[i].set(Rows.at(i).SelectedFolder());
            if (unitKindChanged) {
                SetGridActivate(false);
                SetGridShow(false);
            }
            SetMetricsUnits(unit);
            // With the box clear, the stored number stays as it was instead of being replaced by
            // the displayed minimum of 1.
            if (LastOpenedChecked)
                SetVisibleLastOpened(m_lastOpened);
            SetOpenLastDoc(OpenLastDoc);
            SetOpenLastModule(OpenLastModule);
        }))
        return false;
    // The running designer follows only after the save has succeeded, which keeps its switches in
    // step with the stored grid settings.
    if (unitKindChanged) {
        document::designerValues().SnapToGrid = false;
        document::designerValues().ShowGrid = false;
    }
    return true;
}

} // namespace vantu
