#pragma once

#include "format/OFileFormat.h"
#include "format/OLibrary_Mg.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The formats dialog without its widgets: the formats of one library file, adding (by kind or
// through the wizard), editing, deleting, the default format, the library commands, and the
// choice of one format for the caller.
namespace vantu::format {

// One row of the formats grid.
struct TFormatRow {
    QString Name;
    QString Type;    // "Simple", "Multiple", "Page", "Card"
    QString Default; // "*" for the default format
    QString Width;   // "95  mm"
    QString Height;
    QString Description;
    uint8_t Kind = 0;
};

class TFormatsModel {
public:
    // Edits a format in the properties dialog; true when it ended with OK.
    using TEditFormat =
        std::function<bool(TFormatGen& Format, bool IsNew, const QStringList& Names)>;
    // Runs the new-format wizard; the new format, or null when it was cancelled.
    using TRunWizard = std::function<std::unique_ptr<TFormatGen>(const QStringList& Names)>;
    // Whether the connected user may perform an action.
    using TIsAuthorize = std::function<bool(int32_t Action)>;

    // The tabs: all formats, then one per kind.
    enum TTab { tabAll = 0, tabSimple, tabMultiple, tabPage, tabCard };

    struct TView {
        int ActiveTab = tabAll;
        std::vector<TFormatRow> Rows; // sorted by name
        QString SelectName;           // the row to focus after a command; empty: none
        bool SelectByPrefix = false;  // SelectName is the start of a name
        bool EditButtonsEnabled = false;
        bool CanEdit = true;
        bool ApplyVisible = true;
        QString LibraryText;
        QString NewText;
        QString ModifiedText;
        int Done = 0; // the modal result the dialog ends with; 0 while it stays open
    };

    explicit TFormatsModel(const QString& LibraryFile);

    TEditFormat EditFormat;
    TRunWizard RunWizard;
    // Unset: the read-only rights object, created by class identifier; while that class is
    // not registered every right is held.
    TIsAuthorize IsAuthorize;

    // On entry, the name to select; after Apply, the name chosen.
    QString FChosenName;

    // Opening: the library's formats, the default format and the rights. Raises when the
    // rights object cannot be created.
    void FormCreate();
    void FormActivate();
    void TabShown(int Tab);
    void AddByKind(uint8_t Kind);
    void AddByWizard();
    // Commands on the focused row; an empty name stands for no focused row.
    void Properties(const QString& Focused);
    void Delete(const QString& Focused);
    void MakeDefault(const QString& Focused);
    void NewLibrary();
    void OpenLibrary();
    void SaveLibrary();
    void SaveLibraryAs();
    void Apply(const QString& Focused);
    void Close();

    const TView& View() const { return m_view; }
    void SelectionShown() { m_view.SelectName.clear(); }
    const TFormatList& Formats() const { return FFormats; }
    const QString& DefaultName() const { return FDefaultName; }
    const QString& LibraryFile() const { return FLibraryFile; }
    TLibrary_Mg& Library() { return *FLibrary; }

    // The preset values of a format added by kind.
    static void SetKindDefaults(TFormatGen& Format);

private:
    QStringList names() const;
    void fillGrid(int Kind);
    TFormatRow row(const TFormatGen& Format) const;
    void copyFormat(TFormatGen& Destination, const TFormatGen& Source, bool MarkChanges);
    void editNewFormat(std::unique_ptr<TFormatGen> Format);
    void addFormat(std::unique_ptr<TFormatGen> Format);
    void bringIntoView(uint8_t Kind);
    void storeDefaultFormat(const TFormatGen& Format);
    void makeFirstRowDefault();
    void readDefaultName();
    void applyRights();
    bool switchLibrary(const QString& FileName);
    void markModified();
    void showLibraryStatus();

    TFormatList FFormats;
    std::unique_ptr<TLibrary_Mg> FLibrary;
    QString FLibraryFile;
    QString FDefaultName;
    bool FCanEdit = true;
    bool FOpening = false;
    TView m_view;
};

} // namespace vantu::format
