/*
 * Holds the state and the actions behind the formats dialog: the formats of the open library, the
 * default format, the user's rights and the view data the dialog shows. FormCreate loads the
 * library, finds the default, fills the grid and applies the rights, in that order. Each action
 * then changes FFormats, marks the library as modified where needed and rebuilds the rows in
 * m_view from it, so the rows are copies and never the source. Editing works through the
 * EditFormat and RunWizard callbacks, and saving through the library manager, which may ask the
 * user and may change the format list. Lengths are tenths of a millimetre here and become
 * millimetres for display and settings.
 */
#include "format/OFormatsModel.h"

#include "accesscontrol/IRights_IT.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "format/OFormatKeys.h"
#include "format/OFormatSettings.h"
#include "platform/com/ComError.h"
#include "platform/com/ComObj.h"
#include "platform/text/DelphiFormat.h"
#include "platform/ui/MessageService.h"

#include <algorithm>

namespace vantu::format {

namespace {

// Marks that there is no usable default format. The code compares FDefaultName with this text, so
// it must not be translated or changed in one place alone.
const QString Unknown = QStringLiteral("Unknown");

// Dividing by 10.0 keeps the tenth: 605 becomes 60.5, where an integer division would give 60.
QString millimetres(int32_t Tenths) {
    return FloatToStr(Tenths / 10.0) + QStringLiteral("  mm");
}

bool sameName(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The read-only rights object of the connected user. While its class is not registered (the
// rights library is not installed) every right is held.
TFormatsModel::TIsAuthorize rightsObject() {
    void* object = nullptr;
    const HRESULT hr =
        CoCreateInstance(CLASS_RightsReadOnly, nullptr, IRightsReadOnly_IT::IID, &object);
    // Only a class that is not registered grants every right. Any other failure throws, so a
    // broken rights object does not pass for a missing one.
    if (hr == REGDB_E_CLASSNOTREG)
        return [](int32_t) { return true; };
    if (Failed(hr))
        throw EOleSysError(comErrorMessage(hr), hr);
    // attach takes over the reference that CoCreateInstance returned, without adding another. The
    // returned function holds a copy of the pointer, which keeps the rights object alive as long
    // as the function is.
    auto rights = ComPtr<IRightsReadOnly_IT>::attach(static_cast<IRightsReadOnly_IT*>(object));
    return [rights](int32_t Action) { return rights->IsAuthorize(Action); };
}

} // namespace

TFormatsModel::TFormatsModel(const QString& LibraryFile) : FLibraryFile(LibraryFile) {}

QStringList TFormatsModel::names() const {
    QStringList list;
    for (const TFormatEntry& entry : FFormats)
        list << entry.Name;
    return list;
}

// Starting values for a new format, in tenths of a millimetre, chosen so that the labels fit their
// support. For two across, 2 x 540 plus a gap of 20 fills the width of 1100. On the page, 4 x 600
// plus 3 x 140 plus the top margin of 100 makes 2920 of 2970. A change to one value needs the same
// sum again.
void TFormatsModel::SetKindDefaults(TFormatGen& F) {
    TLabelFormat& shape = F.LabelShape;
    switch (F.Kind()) {
    case fkSimple:
        F.SetSupWidth(800);
        F.SetXOffset(0);
        F.SetYOffset(0);
        F.SetVGap(20);
        shape.LabWidth = 800;
        shape.LabHeight = 600;
        shape.XRadius = shape.YRadius = 50;
        break;
    case fkMultiple:
        F.SetSupWidth(1100);
        F.SetXOffset(0);
        F.SetYOffset(0);
        F.SetVGap(30);
        F.SetHGap(20);
        F.SetLabAccross(2);
        shape.LabWidth = 540;
        shape.LabHeight = 400;
        shape.XRadius = shape.YRadius = 50;
        break;
    case fkPage:
        F.SetSupWidth(2100);
        F.SetVGap(140);
        F.SetHGap(60);
        F.SetLabAccross(2);
        F.SetSupHeight(2970);
        F.SetLeftMargin(100);
        F.SetTopMargin(100);
        F.SetLabDown(4);
        shape.LabWidth = 950;
        shape.LabHeight = 600;
        shape.XRadius = 470;
        shape.YRadius = 300;
        break;
    case fkCard:
        shape.LabWidth = 860;
        shape.LabHeight = 540;
        shape.XRadius = shape.YRadius = 30;
        break;
    default:
        break;
    }
}

// ---- opening and the grid -------------------------------------------------------------------

void TFormatsModel::FormCreate() {
    FLibrary = std::make_unique<TLibrary_Mg>(FLibraryFile);
    showLibraryStatus();
    try {
        FLibrary->LoadFormats(FFormats);
    } catch (const EVantuError& e) {
        // The dialog opens all the same, empty, so that another library can be opened or
        // made; without it the configured library could never be changed.
        FFormats.clear();
        ShowError(e);
    }
    // The default must be known before the grid is filled, because row() puts the star beside it.
    readDefaultName();
    m_view.ActiveTab = tabAll;
    fillGrid(tabAll);
    // Without a usable default the first row of the sorted grid becomes it. This also writes the
    // program settings, so merely opening the dialog can change them.
    if (FDefaultName == Unknown)
        makeFirstRowDefault();
    applyRights();
    FOpening = false;
}

void TFormatsModel::FormActivate() {
    if (FChosenName.isEmpty())
        return;
    // The name comes from the caller and is matched by prefix, while the actions below select a
    // name they know exactly.
    m_view.SelectName = FChosenName;
    m_view.SelectByPrefix = true;
}

void TFormatsModel::readDefaultName() {
    FDefaultName = GetDefaultFormatName();
    // A stored default that this library does not hold counts as none, which happens when the
    // library has been changed.
    if (FDefaultName.isEmpty() || FindFormat(FFormats, FDefaultName) < 0)
        FDefaultName = Unknown;
}

TFormatRow TFormatsModel::row(const TFormatGen& F) const {
    TFormatRow r;
    r.Name = F.Name;
    r.Kind = F.Kind();
    r.Type = FormatKindName(F.Kind());
    // The first test keeps a format that is really called "Unknown" from getting the star when
    // there is no default.
    r.Default =
        FDefaultName != Unknown && sameName(FDefaultName, F.Name) ? QStringLiteral("*") : QString();
    r.Width = millimetres(F.LabelShape.LabWidth);
    r.Height = millimetres(F.LabelShape.LabHeight);
    r.Description = F.Description;
    return r;
}

// Tab numbers other than tabAll are format kinds, so the tab can be compared with the kind
// directly. Sorting touches the rows alone; FFormats keeps its own order, and a row's position is
// therefore no index into it. Rows have to be looked up by name.
void TFormatsModel::fillGrid(int Kind) {
    m_view.Rows.clear();
    for (const TFormatEntry& entry : FFormats)
        if (Kind == tabAll || entry.Format->Kind() == Kind)
            m_view.Rows.push_back(row(*entry.Format));
    std::stable_sort(m_view.Rows.begin(), m_view.Rows.end(),
                     [](const TFormatRow& a, const TFormatRow& b) {
                         return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
                     });
    m_view.EditButtonsEnabled = !m_view.Rows.empty();
}

void TFormatsModel::TabShown(int Tab) {
    m_view.ActiveTab = Tab;
    fillGrid(Tab);
}

// Keeps a newly added format visible. With the tab of simple formats open, a new page format
// switches to the page tab; the tab of all formats stays, as it shows every kind.
void TFormatsModel::bringIntoView(uint8_t Kind) {
    if (m_view.ActiveTab != tabAll)
        m_view.ActiveTab = Kind;
    fillGrid(m_view.ActiveTab);
}

// ---- adding and editing ---------------------------------------------------------------------

void TFormatsModel::addFormat(std::unique_ptr<TFormatGen> Format) {
    // Name and kind are taken out first because the format is moved into the list and the pointer
    // is empty afterwards.
    const QString name = Format->Name;
    const uint8_t kind = Format->Kind();
    FFormats.push_back({name, std::move(Format)});
    markModified();
    bringIntoView(kind);
    m_view.SelectName = name;
    m_view.SelectByPrefix = false;
}

void TFormatsModel::editNewFormat(std::unique_ptr<TFormatGen> Format) {
    // When the editor is cancelled, or none is set, the new format is simply destroyed and the
    // library stays unmodified.
    if (EditFormat && EditFormat(*Format, true, names()))
        addFormat(std::move(Format));
}

void TFormatsModel::AddByKind(uint8_t Kind) {
    if (!FCanEdit)
        return;
    std::unique_ptr<TFormatGen> format = CreateFormat(Kind);
    if (!format)
        return;
    SetKindDefaults(*format);
    editNewFormat(std::move(format));
    m_view.EditButtonsEnabled = !m_view.Rows.empty();
}

void TFormatsModel::AddByWizard() {
    if (!FCanEdit || !RunWizard)
        return;
    // The wizard's own values are kept: no preset of the kind is applied.
    if (std::unique_ptr<TFormatGen> format = RunWizard(names()))
        addFormat(std::move(format));
}

// Copies the keys that belong to the source's kind, then the name, description and shape. The
// destination should be of the same kind, as it is in both calls from Properties.
void TFormatsModel::copyFormat(TFormatGen& Destination, const TFormatGen& Source,
                               bool MarkChanges) {
    // The comparison has to come before the copying; afterwards the two would agree and the change
    // would go unmarked.
    if (MarkChanges && Source.Differs(Destination))
        markModified();
    for (TFormatKey key : KindKeys(Source.Kind()))
        SetKeyValue(Destination, key, GetKeyValue(Source, key));
    Destination.Name = Source.Name;
    Destination.Description = Source.Description;
    TLabelFormat& shape = Destination.LabelShape;
    shape.LabHeight = Source.LabelShape.LabHeight;
    shape.LabWidth = Source.LabelShape.LabWidth;
    shape.XRadius = Source.LabelShape.XRadius;
    shape.YRadius = Source.LabelShape.YRadius;
    shape.SetBackground(Source.LabelShape.Background);
    shape.Circular = Source.LabelShape.Circular;
}

void TFormatsModel::Properties(const QString& Focused) {
    if (!FCanEdit || Focused.isEmpty() || !EditFormat)
        return;
    const int index = FindFormat(FFormats, Focused);
    if (index < 0)
        return;
    TFormatGen& original = *FFormats[index].Format;
    // Noted before the edit, because a rename changes original.Name and the format would no longer
    // match the default.
    const bool wasDefault = sameName(original.Name, FDefaultName);
    // The editor works on a copy, so cancelling leaves the library's format untouched.
    std::unique_ptr<TFormatGen> copy = CreateFormat(original.Kind());
    copyFormat(*copy, original, false);
    if (!EditFormat(*copy, false, names()))
        return;
    const int at = FindFormat(FFormats, original.Name);
    TFormatGen& target = *FFormats[at].Format;
    copyFormat(target, *copy, true);
    // The list entry carries its own copy of the name, which must follow a rename or later lookups
    // by name would miss the format.
    FFormats[at].Name = target.Name;
    if (wasDefault) {
        FDefaultName = target.Name;
        // The settings hold the default's name and measures, so an edit of the default has to be
        // written there too, even when the name stays the same.
        storeDefaultFormat(target);
    }
    fillGrid(m_view.ActiveTab);
    m_view.SelectName = target.Name;
    m_view.SelectByPrefix = false;
}

void TFormatsModel::Delete(const QString& Focused) {
    if (Focused.isEmpty())
        return;
    const int index = FindFormat(FFormats, Focused);
    if (index < 0)
        return;
    if (FFormats.size() < 2) {
        messages().messageBox(TranslateText(QStringLiteral("You can't delete the last format.")),
                              QString(), mtWarning, mbOK);
        return;
    }
    // A copy, since the entry itself is erased before the function ends.
    const QString name = FFormats[index].Name;
    const QString question = TranslateText(QStringLiteral("Delete Format")) +
                             QStringLiteral(":\"") + name + QLatin1Char('"');
    if (messages().messageBox(question, QString(), mtConfirmation, mbYesNo) == mrYes) {
        const bool wasDefault = FDefaultName != Unknown && sameName(FDefaultName, name);
        FFormats.erase(FFormats.begin() + index);
        markModified();
        // The rows must be rebuilt before a new default is chosen: makeFirstRowDefault takes the
        // first row, which could otherwise still be the deleted format.
        fillGrid(m_view.ActiveTab);
        if (wasDefault)
            makeFirstRowDefault();
    }
    m_view.EditButtonsEnabled = !m_view.Rows.empty();
}

// ---- the default format ---------------------------------------------------------------------

void TFormatsModel::MakeDefault(const QString& Focused) {
    const int index = Focused.isEmpty() ? -1 : FindFormat(FFormats, Focused);
    if (index < 0)
        return;
    FDefaultName = Focused;
    storeDefaultFormat(*FFormats[index].Format);
    fillGrid(m_view.ActiveTab);
    m_view.SelectName = Focused;
    m_view.SelectByPrefix = false;
}

void TFormatsModel::makeFirstRowDefault() {
    if (m_view.Rows.empty())
        return;
    const int index = FindFormat(FFormats, m_view.Rows.front().Name);
    if (index < 0)
        return;
    FDefaultName = m_view.Rows.front().Name;
    storeDefaultFormat(*FFormats[index].Format);
    // Filled a second time so that the star appears beside the new default; the rows were built
    // before it was chosen.
    fillGrid(m_view.ActiveTab);
}

void TFormatsModel::storeDefaultFormat(const TFormatGen& F) {
    // These are the values the new-format wizard proposes next; the wizard's paper goes too.
    EraseIniSection(QStringLiteral("Label default"));
    const auto mm = [](int32_t Tenths) { return Tenths / 10.0; };
    // Each kind stores only the measures it uses, and the section was emptied above, so none of an
    // earlier kind's values remain. A card has just the width and height written below for all
    // kinds.
    switch (F.Kind()) {
    case fkSimple:
        SetDefaultSupportWidth(mm(F.GetSupWidth()));
        SetDefaultVGap(mm(F.GetVGap()));
        break;
    case fkMultiple:
        SetDefaultAcross(F.GetLabAccross());
        SetDefaultVGap(mm(F.GetVGap()));
        SetDefaultHGap(mm(F.GetHGap()));
        SetDefaultSupportWidth(mm(F.GetSupWidth()));
        break;
    case fkPage:
        SetDefaultSupportHeight(mm(F.GetSupHeight()));
        SetDefaultLeftMargin(mm(F.GetLeftMargin()));
        SetDefaultTopMargin(mm(F.GetTopMargin()));
        SetDefaultHGap(mm(F.GetHGap()));
        SetDefaultAcross(F.GetLabAccross());
        SetDefaultDown(F.GetLabDown());
        SetDefaultSupportWidth(mm(F.GetSupWidth()));
        SetDefaultVGap(mm(F.GetVGap()));
        break;
    default:
        break;
    }
    SetDefaultFormatName(F.Name);
    // The getters for a kind answer stored values only while this key names their kind, so it must
    // be written along with the measures.
    SetDefaultFormatKind(F.Kind());
    SetDefaultWidth(mm(F.LabelShape.LabWidth));
    SetDefaultHeight(mm(F.LabelShape.LabHeight));
    UpdateProgramSettings();
}

// ---- rights ---------------------------------------------------------------------------------

void TFormatsModel::applyRights() {
    // A function set beforehand is kept; the rights object is created only when there is none.
    if (!IsAuthorize)
        IsAuthorize = rightsObject();
    // FCanEdit guards adding, editing and the library commands, while the other right decides
    // whether a format can be applied.
    FCanEdit = IsAuthorize(arFileFormat);
    m_view.CanEdit = FCanEdit;
    m_view.ApplyVisible = IsAuthorize(arDocFormat);
}

// ---- libraries ------------------------------------------------------------------------------

void TFormatsModel::markModified() {
    FLibrary->SetModified();
    showLibraryStatus();
}

void TFormatsModel::showLibraryStatus() {
    const int32_t status = FLibrary->GetStatus();
    m_view.LibraryText =
        TranslateText(QStringLiteral("Library")) + QStringLiteral(": ") + FLibraryFile;
    // New and modified are separate bits of the status, so both texts can show at once.
    m_view.NewText = status & TLibrary_Mg::stNew ? TranslateText(QStringLiteral("New")) : QString();
    m_view.ModifiedText =
        status & TLibrary_Mg::stModified ? TranslateText(QStringLiteral("Modified")) : QString();
}

// Replaces the formats by those of another file; false means the user's changes were not settled
// and nothing was switched. FLibraryFile is left to the callers, who set it after a true answer.
bool TFormatsModel::switchLibrary(const QString& FileName) {
    bool settled = true;
    // OpenLibrary sets FOpening because it has already asked about saving; without the flag the
    // user would be asked twice.
    if (!FOpening)
        settled = FLibrary->SaveIfNeeded(FFormats);
    FOpening = false;
    if (!settled)
        return false;
    // Read aside first: a library that cannot be read leaves the formats in the dialog.
    TFormatList formats;
    FLibrary->Load(FileName, formats);
    FFormats = std::move(formats);
    readDefaultName();
    m_view.ActiveTab = tabAll;
    fillGrid(tabAll);
    if (FDefaultName == Unknown)
        makeFirstRowDefault();
    return true;
}

void TFormatsModel::NewLibrary() {
    if (!FCanEdit)
        return;
    QString name;
    FLibrary->NewLibrary(name);
    if (switchLibrary(name))
        FLibraryFile = name;
    showLibraryStatus();
}

void TFormatsModel::OpenLibrary() {
    if (!FCanEdit)
        return;
    FOpening = true;
    struct TOpening {
        // The destructor clears the flag on every way out, including the early return and an
        // exception. A flag left set would make the next switch skip its question about saving.
        bool& Flag;
        ~TOpening() { Flag = false; }
    } opening{FOpening};
    // Unsaved changes are settled before a file is chosen. Saving can alter the list, hence the
    // refill, and a cancelled question ends the command with the current library still open.
    FLibrary->SaveIfNeeded(FFormats);
    fillGrid(m_view.ActiveTab);
    if (FLibrary->GetLastAnswer() == TLibrary_Mg::laCancelled) {
        showLibraryStatus();
        return;
    }
    QString chosen;
    FLibrary->OpenLibrary(FLibraryFile, chosen);
    // Choosing the library that is already open loads nothing again.
    if (chosen != FLibraryFile && switchLibrary(chosen))
        FLibraryFile = chosen;
    showLibraryStatus();
}

void TFormatsModel::SaveLibrary() {
    if (!FCanEdit)
        return;
    // The request comes first so that SaveIfNeeded has a save to carry out; the file name is read
    // back afterwards, as the manager holds the current one.
    FLibrary->RequestSave();
    FLibrary->SaveIfNeeded(FFormats);
    FLibraryFile = FLibrary->GetFileName();
    // The save may have brought in what another program wrote to the library meanwhile.
    fillGrid(m_view.ActiveTab);
    showLibraryStatus();
}

void TFormatsModel::SaveLibraryAs() {
    if (!FCanEdit)
        return;
    QString name;
    FLibrary->SaveLibraryAs(FFormats, name);
    FLibraryFile = name;
    fillGrid(m_view.ActiveTab);
    showLibraryStatus();
}

// ---- leaving --------------------------------------------------------------------------------

void TFormatsModel::Apply(const QString& Focused) {
    // ChooseFormat hands this name to its caller, but only when Done becomes mrYes. If closing is
    // not confirmed, Done is not set and the dialog stays open.
    FChosenName = Focused;
    if (FLibrary->ConfirmClose(FFormats))
        m_view.Done = mrYes;
    showLibraryStatus();
}

void TFormatsModel::Close() {
    // Leaving this way ends with mrNo, so the caller's format name is not replaced, although
    // changes to the library may still be saved.
    if (FLibrary->ConfirmClose(FFormats))
        m_view.Done = mrNo;
    showLibraryStatus();
}

} // namespace vantu::format
