/*
 * Runs the format wizard behind its window: it decides which page follows which, checks what was
 * typed, and turns the answers into a TFormatGen. A step forward goes through PageChanging, which
 * has leave check and save the page; PageChanged then fills the page entered from what is
 * remembered. Label sizes, rows and descriptions are remembered per format kind, so a change of
 * kind does not mix them up. What the window shows sits in m_view and the spin edits. The finish
 * page must be entered before EndClick, as its summary also settles the pictures that EndClick
 * saves.
 */
#include "format/oWizFormatModel.h"

#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "format/OFileFormat.h"
#include "format/OProprietesFormatModel.h"
#include "format/OSpinUnits.h"
#include "platform/numeric/Rounding.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>
#include <limits>

namespace vantu::format {

namespace {

// The edits that hold a length and so carry a unit suffix. The label counts across and down are
// left out, as a unit switch would convert them like lengths.
constexpr TWizEdit LengthEdits[] = {weLabelWidth,        weLabelHeight,    weSupportWidth,
                                    weSupportHeight,     weHGap,           weVGap,
                                    wePageTopMargin,     wePageLeftMargin, wePageSupportWidth,
                                    wePageSupportHeight, weCardWidth,      weCardHeight};

// Stands first in the picture lists and doubles as the value for no picture: BuildFormat compares
// the chosen text with it, so choosePicture must put in the same text.
QString none() {
    return TranslateText(QStringLiteral("<None>"));
}

QString tr(const char* Text) {
    return TranslateText(QLatin1String(Text));
}

// How many whole things of a size fit a length; a size of nothing fits without end.
double fitting(double Length, double Size) {
    // Dividing by a size of 0 would give infinity or NaN; the largest double lets the counts pass
    // the comparison in pageFits. Otherwise 200 over 55 gives 3. A negative length, from a margin
    // larger than the page, gives at most 0, so a count of 1 is refused.
    if (Size == 0)
        return std::numeric_limits<double>::max();
    return std::trunc(Length / Size);
}

} // namespace

// Sets the limits and suffixes in millimetres first, then the defaults, and only then switches to
// the work unit, since a switch converts what the edit holds at that moment. The result stays
// mrCancel until EndClick is called on the finish page.
TWizardFormatModel::TWizardFormatModel(const TEdits& Edits, const QStringList& Names,
                                       std::vector<TPaperSize> DevicePapers)
    : m_edits(Edits), FResult(mrCancel), FNames(Names), FDevicePapers(std::move(DevicePapers)) {
    m_view.EditEnabled.fill(true);
    m_view.LabelSizeTitle = tr("Label description");
    m_view.SupportTitle = tr("Backing paper");
    m_view.RowsPrompt = tr("Indicate the number of columns and rows contained in the page");
    for (int n = 1;; ++n) {
        const QString proposal = QStringLiteral("Format%1").arg(n);
        // The first free number wins: with Format1 and format2 taken, the proposal is Format3.
        // Case is ignored as in the check that leave makes, so the proposal passes it.
        if (!FNames.contains(proposal, Qt::CaseInsensitive)) {
            m_view.Name = proposal;
            break;
        }
    }
    // The counts start at -1 and save adds one, so 0 means saved once for that kind.
    for (uint8_t kind : {1, 2, 3})
        for (int page : {4, 5, 6, 7})
            visits(page, kind) = -1;

    const auto limits = [this](TWizEdit e, TValueType type, double minimum, double maximum) {
        edit(e).setValueType(type);
        edit(e).setMinValue(minimum);
        edit(e).setMaxValue(maximum);
    };
    limits(weLabelWidth, vtFloat, 1, 1000);
    limits(weLabelHeight, vtFloat, 1, 1000);
    limits(weSupportWidth, vtFloat, 0, 1000);
    limits(weSupportHeight, vtFloat, 0, 1000);
    limits(weLabelAcross, vtInt, 1, 1000);
    limits(weLabelDown, vtInt, 1, 1000);
    limits(weHGap, vtFloat, 0, 297);
    limits(weVGap, vtFloat, 0, 297);
    limits(wePageTopMargin, vtFloat, 0, 1000);
    limits(wePageLeftMargin, vtFloat, 0, 1000);
    limits(wePageSupportWidth, vtInt, 0, 1000);
    limits(wePageSupportHeight, vtInt, 0, 1000);
    limits(weCardWidth, vtFloat, 0, 1000);
    limits(weCardHeight, vtFloat, 0, 1000);
    for (TWizEdit e : LengthEdits)
        SetSpinSuffix(edit(e), muMillimeters);

    FWorkUnit = GetMetricsUnits();
    FSavedPaper = static_cast<int16_t>(GetDefaultPaper());
    setShown(weCardWidth, ReadLabelDefault(QStringLiteral("Width"), 86));
    setShown(weCardHeight, ReadLabelDefault(QStringLiteral("Height"), 54));
    LoadWizardImages(FImages, FImageIndex);
    setShown(wePageTopMargin, ReadLabelDefault(QStringLiteral("Top margin"), 1));
    setShown(wePageLeftMargin, ReadLabelDefault(QStringLiteral("Left margin"), 1));
    FPapers = ReadPaperSizes();
    // These are converted here because PageChanged does not load their pages from memory. The
    // label, gap and support edits change unit on the first entry to their page, and the page size
    // edits stay in millimetres.
    toWorkUnit({weCardWidth, weCardHeight, wePageTopMargin, wePageLeftMargin});

    m_view.CardImages = QStringList{none()} + FImages;
    // The index counts <None> as 0, so 1 is the first picture of FImages; an index outside the
    // list falls back to <None>.
    m_view.CardImageIndex =
        FImageIndex >= 0 && FImageIndex < m_view.CardImages.size() ? FImageIndex : 0;
    m_view.CardImageText = m_view.CardImages[m_view.CardImageIndex];
    m_view.EditEnabled[weCardWidth] = m_view.EditEnabled[weCardHeight] = false;
}

void TWizardFormatModel::toMillimetres(std::initializer_list<TWizEdit> Edits) {
    for (TWizEdit e : Edits)
        ChangeSpinUnit(edit(e), muMillimeters, 2);
}

void TWizardFormatModel::toWorkUnit(std::initializer_list<TWizEdit> Edits) {
    for (TWizEdit e : Edits)
        ChangeSpinUnit(edit(e), FWorkUnit, 2);
}

void TWizardFormatModel::message(const char* Text) {
    messages().messageBox(tr(Text), QString(), mtWarning, mbOK);
}

// ---- papers ---------------------------------------------------------------------------------

const std::vector<TPaperSize>& TWizardFormatModel::shownPapers() const {
    // DeviceOnly picks the list, so it must be set before this is called, and a paper index means
    // something only together with it.
    return m_view.DeviceOnly ? FDevicePapers : FPapers;
}

void TWizardFormatModel::fillPapers() {
    m_view.Papers.clear();
    for (const TPaperSize& paper : shownPapers())
        m_view.Papers << paper.Name;
}

void TWizardFormatModel::FormShow(bool DeviceOnly, bool Personalize, bool RectoVerso) {
    m_view.DeviceOnly = DeviceOnly;
    m_view.RectoVerso = RectoVerso;
    PersonalizeClick(Personalize);
    fillPapers();
    const std::vector<TPaperSize>& papers = shownPapers();
    // Without a match for the saved paper the last one of the list is selected; an empty list
    // gives -1, which applyPaper takes as nothing selected.
    int index = static_cast<int>(papers.size()) - 1;
    for (size_t i = 0; i < papers.size(); ++i)
        if (papers[i].Code == FSavedPaper) {
            index = static_cast<int>(i);
            break;
        }
    m_view.PaperIndex = index;
    (DeviceOnly ? FDevicePaperIndex : FPaperIndex) = index;
    applyPaper();
}

// A user-defined paper opens the size edits with the stored support size; any other paper locks
// them and shows its own size. With nothing selected they are locked and keep their numbers.
void TWizardFormatModel::applyPaper() {
    const std::vector<TPaperSize>& papers = shownPapers();
    const int index = m_view.PaperIndex;
    const bool selected = index >= 0 && index < static_cast<int>(papers.size());
    if (selected && papers[index].Code == UserDefinedPaper) {
        m_view.EditEnabled[wePageSupportWidth] = m_view.EditEnabled[wePageSupportHeight] = true;
        setShown(wePageSupportWidth, GetSupportWidth());
        setShown(wePageSupportHeight, GetSupportHeight());
        return;
    }
    m_view.EditEnabled[wePageSupportWidth] = m_view.EditEnabled[wePageSupportHeight] = false;
    if (selected) {
        setShown(wePageSupportWidth, papers[index].Width);
        setShown(wePageSupportHeight, papers[index].Height);
    }
}

void TWizardFormatModel::PaperChosen(int Index) {
    m_view.PaperIndex = Index;
    (m_view.DeviceOnly ? FDevicePaperIndex : FPaperIndex) = Index;
    applyPaper();
}

void TWizardFormatModel::DeviceOnlyClick(bool Checked) {
    m_view.DeviceOnly = Checked;
    fillPapers();
    const int kept = Checked ? FDevicePaperIndex : FPaperIndex;
    // Each list remembers its own choice, so switching back and forth restores it; an index past
    // the end of the list just filled becomes no selection.
    m_view.PaperIndex = kept < m_view.Papers.size() ? kept : -1;
    applyPaper();
}

void TWizardFormatModel::PersonalizeClick(bool Checked) {
    m_view.Personalize = Checked;
    m_view.EditEnabled[weCardWidth] = m_view.EditEnabled[weCardHeight] = Checked;
}

// ---- pictures, memos and counts -------------------------------------------------------------

void TWizardFormatModel::ImageChosen(int Index) {
    if (Index < 0 || Index >= m_view.Images.size())
        return;
    m_view.ImageIndex = Index;
    m_view.ImageText = m_view.Images[Index];
}

void TWizardFormatModel::CardImageChosen(int Index) {
    if (Index < 0 || Index >= m_view.CardImages.size())
        return;
    m_view.CardImageIndex = Index;
    m_view.CardImageText = m_view.CardImages[Index];
}

namespace {

// "...": a picture chosen from the folder of the selected one joins the recent ones, after
// "<None>", and is selected.
void choosePicture(QStringList& Items, int& Index, QString& Text) {
    const QString current = Index > 0 && Index < Items.size() ? Items[Index] : QString();
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString file = messages().openFileName(TranslateText(QStringLiteral("Background image")),
                                                 folder, PictureFilter);
    if (file.isEmpty())
        return;
    QStringList pictures = Items.mid(1);
    AddRecentItem(pictures, file);
    Items = QStringList{TranslateText(QStringLiteral("<None>"))} + pictures;
    // The place of the file is looked up rather than assumed, as AddRecentItem decides the order.
    // Entry 0 is <None> and is skipped.
    for (int i = 1; i < Items.size(); ++i)
        if (Items[i].compare(file, Qt::CaseInsensitive) == 0)
            Index = i;
    Text = Items[Index];
}

} // namespace

void TWizardFormatModel::ChooseLayoutImage() {
    choosePicture(m_view.Images, m_view.ImageIndex, m_view.ImageText);
}

void TWizardFormatModel::ChooseCardImage() {
    choosePicture(m_view.CardImages, m_view.CardImageIndex, m_view.CardImageText);
}

void TWizardFormatModel::MemoChanged(TMemo Memo, const QStringList& Lines) {
    switch (Memo) {
    case mmLabel:
        m_view.LabelDescription = Lines;
        break;
    case mmPage:
        m_view.PageDescription = Lines;
        break;
    case mmCard:
        m_view.CardDescription = Lines;
        break;
    }
    // The lines are joined with nothing between them. The three memos share this one field, so the
    // memo changed last gives the description of the format.
    FDescription = Lines.join(QString());
}

// A count of 0 leaves no gap to set, so the edit is locked at 0. A count above 0 brings back the
// gap remembered for this kind; FRows.count is asked first because FRows[FKind] would add an
// entry.
void TWizardFormatModel::LabelAcrossChange(double Value) {
    const bool on = Value > 0;
    m_view.EditEnabled[weHGap] = on;
    setShown(weHGap, on && FRows.count(FKind) ? FRows[FKind].HGap : 0);
}

void TWizardFormatModel::LabelDownChange(double Value) {
    const bool on = Value > 0;
    m_view.EditEnabled[weVGap] = on;
    setShown(weVGap, on && FRows.count(FKind) ? FRows[FKind].VGap : 0);
}

// With 3 across, a width of 50 and a gap of 5, several labels get a support of 3 * 55 = 165. The
// gap after the last label is counted too, which the check in leave does not ask for.
void TWizardFormatModel::ApplyLayoutClick() {
    if (FKind == fkSimple)
        setShown(weSupportWidth, edit(weLabelWidth).IntValue());
    else if (FKind == fkMultiple)
        setShown(weSupportWidth, edit(weLabelAcross).IntValue() *
                                     (edit(weLabelWidth).IntValue() + edit(weHGap).IntValue()));
}

// ---- navigation -----------------------------------------------------------------------------

void TWizardFormatModel::PageChanging(int Current, int Direction, int& NewPage) {
    // Going back never checks the page. The stack holds the pages entered going forward, the
    // current one on top: after welcome, name and type it holds name and type, so one step back
    // takes off type and returns name, and another empties it and returns welcome.
    if (Direction == 1) {
        if (Current >= wpLabelSize && Current <= wpMultiRowsPage)
            save(Current);
        if (!FPageStack.empty())
            FPageStack.pop_back();
        NewPage = FPageStack.empty() ? wpWelcome : FPageStack.back();
        return;
    }
    int next = Current;
    if (leave(Current, next) && next != Current)
        FPageStack.push_back(next);
    NewPage = next;
}

// Checks one page and picks its successor by FKind. After the description a simple label goes
// straight to the support, while a multiple one passes through the rows page first. A page format
// goes from label size through margins and rows to the page support, and a card from its size to
// its own description. On refusal NewPage is left untouched, so PageChanging stays on the page and
// pushes nothing.
bool TWizardFormatModel::leave(int Page, int& NewPage) {
    switch (Page) {
    case wpWelcome:
        NewPage = wpFormatName;
        return true;
    case wpFormatName:
        if (FNames.contains(m_view.Name, Qt::CaseInsensitive)) {
            message("This name already exists");
            m_view.FocusName = true;
            return false;
        }
        if (m_view.Name.isEmpty()) {
            message("Please enter a name.");
            m_view.FocusName = true;
            return false;
        }
        if (!FormatNameFits(m_view.Name)) {
            message(SFormatNameDoesNotFit);
            m_view.FocusName = true;
            return false;
        }
        FName = m_view.Name;
        NewPage = wpFormatType;
        return true;
    case wpFormatType:
        if (m_view.TypeIndex == 1) {
            FKind = fkPage;
            m_view.LabelSizeTitle = tr("Label size for page support");
            NewPage = wpLabelSize;
        } else if (m_view.TypeIndex == 2) {
            FKind = fkCard;
            NewPage = wpCardSize;
        } else {
            FKind = fkSimple;
            m_view.LabelSizeTitle = tr("Label description");
            NewPage = wpLabelFormat;
        }
        return true;
    case wpLabelFormat:
        if (m_view.LayoutIndex == 0) {
            FKind = fkSimple;
            // For a simple label the support height edit serves as the vertical gap, hence the new
            // caption; save and BuildFormat read it as such.
            m_view.SupportHeightCaption = tr("Vertical Gap") + QLatin1Char(':');
            m_view.SupportHeightHint =
                QLatin1Char('\n') +
                tr("Indicate vertical gap between two labels in the following area") +
                QLatin1Char(':');
            m_view.SupportHeightVisible = true;
            m_view.ApplyLayoutHint = tr("This button allows you to fit automatically label "
                                        "support to label width and height") +
                                     QLatin1Char('.');
        } else {
            FKind = fkMultiple;
            m_view.SupportHeightVisible = false;
            m_view.ApplyLayoutHint = tr("This button allows you to fit automatically label "
                                        "support to label width multiplied by the number of "
                                        "front labels") +
                                     QLatin1Char('.');
        }
        NewPage = wpLabelSize;
        return true;
    case wpLabelSize:
        save(wpLabelSize);
        NewPage = FKind == fkPage ? wpPageMargins : wpLabelDescription;
        return true;
    case wpLabelDescription:
        save(wpLabelDescription);
        NewPage = FKind == fkSimple ? wpLabelSupport : wpMultiRowsPage;
        return true;
    case wpLabelSupport: {
        const double width = shown(weLabelWidth), support = shown(weSupportWidth);
        const double across = shown(weLabelAcross), gap = shown(weHGap);
        // The lengths are all in the work unit, so they compare without conversion. The last of
        // several labels needs no gap after it: 3 labels of 50 with a gap of 5 need 55 * 3 - 5 =
        // 160, so a support of 159 is refused.
        const bool tooWide =
            FKind == fkSimple ? width > support : support < (gap + width) * across - gap;
        if (tooWide) {
            message("Label width is too hight for this support");
            return false;
        }
        save(wpLabelSupport);
        NewPage = wpFieldFinish;
        return true;
    }
    case wpMultiRowsPage:
        save(wpMultiRowsPage);
        if (FKind == fkPage) {
            NewPage = wpPageSupport;
        } else {
            m_view.SupportTitle = tr("Page adjustment");
            NewPage = wpLabelSupport;
        }
        return true;
    case wpPageMargins:
        NewPage = wpMultiRowsPage;
        return true;
    case wpPageSupport:
        if (!pageFits())
            return false;
        NewPage = wpFieldFinish;
        return true;
    case wpCardSize:
        NewPage = wpCardDescription;
        return true;
    case wpCardDescription:
        NewPage = wpFieldFinish;
        return true;
    default:
        message("Index unknown");
        return false;
    }
}

// Expects the label, margin and gap edits in FWorkUnit, as the constructor and the page entries
// leave them. The count down is judged apart from the gap and the count across, so two messages
// can come up for one page.
bool TWizardFormatModel::pageFits() {
    // The page size is in whole millimetres; every other value is brought there first.
    const auto mm = [this](TWizEdit e) {
        return ConvertMetrics(FWorkUnit, muMillimeters, shown(e));
    };
    const double pageWidth = shown(wePageSupportWidth), pageHeight = shown(wePageSupportHeight);
    const double top = mm(wePageTopMargin), left = mm(wePageLeftMargin);
    const double width = mm(weLabelWidth), height = mm(weLabelHeight);
    const double hGap = mm(weHGap), vGap = mm(weVGap);
    const double across = shown(weLabelAcross), down = shown(weLabelDown);
    // Each label counts with the gap after it. On a page 210 wide with a left margin of 10, labels
    // of 50 and a gap of 5, 200 / 55 lets 3 across fit.
    const double fitDown = fitting(pageHeight - top, height + vGap);
    const double fitAcross = fitting(pageWidth - left, width + hGap);
    // With the same page, 3 across give 200 / 3 - 50, cut to 16, as the widest gap, so a gap of 5
    // passes. With 4 across the widest gap is 0, and the gap is reported before the count is
    // looked at.
    const double widestGap = across == 0
                                 ? std::numeric_limits<double>::max()
                                 : std::abs(std::trunc((pageWidth - left) / across - width));
    bool fits = true;
    if (m_view.LabelDownVisible && down > fitDown) {
        message("You have too many label down");
        fits = false;
    }
    if (hGap > widestGap) {
        message("Horizontal gap is too hight");
        fits = false;
    } else if (across > fitAcross) {
        message("You have too many label across");
        fits = false;
    }
    return fits;
}

// Copies the edits into the memory of the current kind. A page or kind without memory returns
// early and so skips the visit count at the end, which means that only real saves are counted.
void TWizardFormatModel::save(int Page) {
    switch (Page) {
    case wpLabelSize: {
        if (FKind < fkSimple || FKind > fkPage)
            return;
        TLabelMemory& memory = FLabels[FKind];
        memory.Width = shown(weLabelWidth);
        memory.Height = shown(weLabelHeight);
        memory.Circular = m_view.Circular;
        memory.ImageIndex = m_view.ImageIndex;
        // The list is stored without <None>, yet ImageIndex still counts it; enterLabelSize puts
        // the entry back before it uses the index.
        memory.Images = m_view.Images.mid(1);
        break;
    }
    case wpLabelDescription:
        if (FKind != fkSimple && FKind != fkMultiple)
            return;
        FDescriptions[FKind] = m_view.LabelDescription;
        break;
    case wpLabelSupport:
        if (FKind == fkSimple) {
            FSimpleSupportWidth = shown(weSupportWidth);
            FSimpleVGap = shown(weSupportHeight);
        } else if (FKind == fkMultiple) {
            FMultipleSupportWidth = shown(weSupportWidth);
        } else {
            return;
        }
        break;
    case wpMultiRowsPage: {
        if (FKind != fkMultiple && FKind != fkPage)
            return;
        TRowsMemory& rows = FRows[FKind];
        rows.Across = shown(weLabelAcross);
        // At a count of 0 the locked edit shows 0, which must not replace the remembered gap;
        // LabelAcrossChange brings that gap back when the count rises.
        if (rows.Across >= 1)
            rows.HGap = shown(weHGap);
        if (FKind == fkMultiple) {
            rows.VGap = shown(weVGap);
        } else {
            rows.Down = shown(weLabelDown);
            if (rows.Down >= 1)
                rows.VGap = shown(weVGap);
        }
        break;
    }
    default:
        return;
    }
    ++visits(Page, FKind);
}

// Loads the page just entered, whether it was reached forwards or backwards. The card size page
// only gets its locks again, and the summary is built anew on each entry to the finish page.
void TWizardFormatModel::PageChanged(int Page) {
    switch (Page) {
    case wpLabelSize:
        enterLabelSize();
        break;
    case wpLabelDescription:
        if (!firstVisit(wpLabelDescription, FKind))
            m_view.LabelDescription = FDescriptions[FKind];
        break;
    case wpLabelSupport:
        enterSupport();
        break;
    case wpMultiRowsPage:
        enterRows();
        break;
    case wpCardSize:
        PersonalizeClick(m_view.Personalize);
        break;
    case wpFieldFinish:
        buildSummary();
        break;
    default:
        break;
    }
}

void TWizardFormatModel::enterLabelSize() {
    const bool first = firstVisit(wpLabelSize, FKind);
    TLabelMemory& memory = FLabels[FKind];
    if (first) {
        // The same edits serve several kinds, so an earlier kind may have left them in the work
        // unit. They go back to millimetres first, because the defaults put in below are
        // millimetres.
        toMillimetres({weLabelWidth, weLabelHeight});
        const double width[] = {80, 50, 95}, height[] = {60, 40, 60};
        // Kinds 1, 2 and 3 hand ReadLabelDefault 80 x 60, 50 x 40 and 95 x 60; the clamp keeps any
        // other value inside the arrays.
        const int k = std::clamp<int>(FKind, 1, 3) - 1;
        memory.Width = ReadLabelDefault(QStringLiteral("Width"), width[k]);
        memory.Height = ReadLabelDefault(QStringLiteral("Height"), height[k]);
        memory.Images = FImages;
        memory.ImageIndex = FImageIndex;
    }
    m_view.Images = QStringList{none()} + memory.Images;
    setShown(weLabelWidth, memory.Width);
    setShown(weLabelHeight, memory.Height);
    m_view.Circular = memory.Circular;
    m_view.ImageIndex =
        memory.ImageIndex >= 0 && memory.ImageIndex < m_view.Images.size() ? memory.ImageIndex : 0;
    m_view.ImageText = m_view.Images[m_view.ImageIndex];
    if (first) {
        toWorkUnit({weLabelWidth, weLabelHeight});
        // What the page remembers is in the unit it shows.
        memory.Width = shown(weLabelWidth);
        memory.Height = shown(weLabelHeight);
    }
}

// Simple labels use this page for the support width and the vertical gap, multiple ones for the
// width alone. On the first visit the defaults pass through the edits in millimetres and are read
// back in the work unit, so that later entries can show the memory as it is.
void TWizardFormatModel::enterSupport() {
    const bool first = firstVisit(wpLabelSupport, FKind);
    if (first) {
        toMillimetres({weSupportWidth, weSupportHeight});
        if (FKind == fkSimple) {
            FSimpleSupportWidth = ReadLabelDefault(QStringLiteral("Support Width"), 210);
            FSimpleVGap = ReadLabelDefault(QStringLiteral("Vertical gap"), 2);
        } else {
            FMultipleSupportWidth = ReadLabelDefault(QStringLiteral("Support Width"), 210);
            // The gap typed on the rows page, when it was left, is not taken back.
            if (firstVisit(wpMultiRowsPage, fkMultiple))
                FRows[fkMultiple].VGap = ConvertMetrics(
                    muMillimeters, FWorkUnit, ReadLabelDefault(QStringLiteral("Vertical gap"), 10));
        }
    }
    if (FKind == fkSimple) {
        setShown(weSupportWidth, FSimpleSupportWidth);
        setShown(weSupportHeight, FSimpleVGap);
    } else {
        setShown(weSupportWidth, FMultipleSupportWidth);
    }
    if (first) {
        toWorkUnit({weSupportWidth, weSupportHeight});
        (FKind == fkSimple ? FSimpleSupportWidth : FMultipleSupportWidth) = shown(weSupportWidth);
        if (FKind == fkSimple)
            FSimpleVGap = shown(weSupportHeight);
    }
}

void TWizardFormatModel::enterRows() {
    const bool first = firstVisit(wpMultiRowsPage, FKind);
    TRowsMemory& rows = FRows[FKind];
    const bool multiple = FKind == fkMultiple;
    // Page and multiple labels share the gap edits; the defaults below are millimetres, so the
    // edits must be too before they take them.
    if (first)
        toMillimetres({weHGap, weVGap});
    if (multiple) {
        m_view.RowsPrompt = tr("Indicate the number of columns contained in page width");
        m_view.LabelDownVisible = false;
        if (first) {
            rows.VGap = ReadLabelDefault(QStringLiteral("Vertical gap"), 10);
            rows.HGap = ReadLabelDefault(QStringLiteral("Horizontal gap"), 10);
            rows.Across = GetMultipleAcross();
        }
    } else {
        m_view.RowsPrompt = tr("Indicate the number of columns and rows contained in the page");
        m_view.LabelDownVisible = true;
        if (first) {
            rows.VGap = ReadLabelDefault(QStringLiteral("Vertical gap"), 14);
            rows.HGap = ReadLabelDefault(QStringLiteral("Horizontal gap"), 6);
            rows.Across = GetPageAcross();
            rows.Down = GetPageDown();
        }
    }
    setShown(weLabelAcross, rows.Across);
    if (!multiple)
        setShown(weLabelDown, rows.Down);
    const bool hOn = rows.Across >= 1;
    // For multiple labels the count down is hidden and not read, so the vertical gap is always
    // open; for a page it needs a count of at least 1. A closed gap shows 0 while its memory keeps
    // the number.
    const bool vOn = multiple || rows.Down >= 1;
    setShown(weHGap, hOn ? rows.HGap : 0);
    setShown(weVGap, vOn ? rows.VGap : 0);
    m_view.EditEnabled[weHGap] = hOn;
    m_view.EditEnabled[weVGap] = vOn;
    if (first) {
        toWorkUnit({weHGap, weVGap});
        // The remembered gaps follow the edits into the unit they show, so a count change
        // shows them right.
        if (hOn)
            rows.HGap = shown(weHGap);
        if (vOn)
            rows.VGap = shown(weVGap);
    }
}

// ---- the end --------------------------------------------------------------------------------

QString TWizardFormatModel::wholeNumber(TWizEdit Edit) {
    // Rounds for display only: a width of 80.4 reads 80 in the summary, while BuildFormat takes
    // the edit itself.
    return QString::number(RoundToInt(shown(Edit)));
}

QString TWizardFormatModel::imageOf(const QString& ComboText) const {
    return QFileInfo(ComboText).fileName();
}

// Lines the values up by padding the caption with spaces to the width of the support width
// caption; a longer caption gets no padding and its value stands further right. The measure must
// give a space some width, or the loop would not end.
QString TWizardFormatModel::summaryLine(const QString& Caption, const QString& Value) const {
    const auto width = [this](const QString& text) {
        return TextWidth ? TextWidth(text)
                         : QFontMetrics(QGuiApplication::font()).horizontalAdvance(text);
    };
    const int reference = width(QLatin1Char(' ') + tr("Support Width") + QStringLiteral(": "));
    QString line = QLatin1Char(' ') + tr(Caption.toLatin1().constData());
    while (width(line) < reference)
        line += QLatin1Char(' ');
    return line + QStringLiteral(": ") + Value;
}

// Rebuilds the text from the edits and the view, so it stays right after a step back and a change.
// Cards leave out the description and take their size and picture from their own edits and combo.
void TWizardFormatModel::buildSummary() {
    QStringList& s = m_view.Summary;
    s.clear();
    s << tr("You have chosen the following properties for your format:");
    const auto add = [&](const char* caption, const QString& value) {
        s << summaryLine(QLatin1String(caption), value);
    };
    const bool card = FKind == fkCard;
    const QString imageText = card ? m_view.CardImageText : m_view.ImageText;
    add("Name", FName);
    add("Type", tr(DefaultKindText(FKind).toLatin1().constData()));
    if (!card && !FDescription.isEmpty())
        add("Description", FDescription);
    switch (FKind) {
    case fkSimple:
        add("Support Width", wholeNumber(weSupportWidth));
        add("Vertical Gap", wholeNumber(weSupportHeight));
        break;
    case fkMultiple:
        add("Support Width", wholeNumber(weSupportWidth));
        break;
    case fkPage: {
        const std::vector<TPaperSize>& papers = shownPapers();
        const int index = m_view.PaperIndex;
        QString paper;
        if (index >= 0 && index < static_cast<int>(papers.size()))
            paper = papers[index].Code == UserDefinedPaper ? tr("User define") : papers[index].Name;
        add("Paper Format", paper);
        add("Support Width", wholeNumber(wePageSupportWidth));
        add("Support Height", wholeNumber(wePageSupportHeight));
        break;
    }
    default:
        break;
    }
    add("Label Height", wholeNumber(card ? weCardHeight : weLabelHeight));
    add("Label Width", wholeNumber(card ? weCardWidth : weLabelWidth));
    if (m_view.Circular)
        add("a circular label", tr("True"));
    if (!imageText.isEmpty())
        add("Image", imageOf(imageText));
    if (FKind == fkMultiple || FKind == fkPage) {
        add("Horizontal Gap", wholeNumber(weHGap));
        add("Vertical Gap", wholeNumber(weVGap));
        add("Label across", wholeNumber(weLabelAcross));
    }
    if (FKind == fkPage) {
        add("Label Down", wholeNumber(weLabelDown));
        add("Page left margin", wholeNumber(wePageLeftMargin));
        add("Page top margin", wholeNumber(wePageTopMargin));
    }
    // The pictures of the shown combo are the ones remembered for the next run.
    FImages = card ? m_view.CardImages.mid(1) : m_view.Images.mid(1);
    // The index goes with the list just stored and still counts <None>. A kind whose label size
    // page is first entered later starts from both.
    FImageIndex = card ? m_view.CardImageIndex : m_view.ImageIndex;
}

int TWizardFormatModel::EndClick(int Page) {
    if (Page != wpFieldFinish) {
        FResult = mrCancel;
        return FResult;
    }
    FResult = mrOk;
    const std::vector<TPaperSize>& papers = shownPapers();
    if (m_view.PaperIndex >= 0 && m_view.PaperIndex < static_cast<int>(papers.size())) {
        // The code is stored rather than the index, as an index means nothing in the other paper
        // list. The constructor reads it back as FSavedPaper and FormShow looks it up.
        SetDefaultPaper(papers[m_view.PaperIndex].Code);
        UpdateProgramSettings();
    }
    SaveWizardImages(FImages, FImageIndex);
    return FResult;
}

// Leaves the edits in millimetres while pageFits goes on reading them as FWorkUnit, so call it
// once the pages are done. Settings of Format that the kind does not use keep what the caller
// passed in: a card, for one, does not touch the support, the gaps or the counts.
void TWizardFormatModel::BuildFormat(TFormatGen& Format) {
    Format.Name = FName;
    Format.Description = FDescription;
    TLabelFormat& shape = Format.LabelShape;
    shape.Circular = m_view.Circular;
    // Must run before tenths is used. A width entered as 3.15 in becomes 80.01 mm and then 800
    // tenths.
    for (TWizEdit e : LengthEdits)
        ChangeSpinUnit(edit(e), muMillimeters, 2);
    // Tenths of a millimetre, as the edits now show millimetres.
    const auto tenths = [this](TWizEdit e) { return RoundToInt(shown(e) * 10); };
    QString background = m_view.ImageText;
    switch (FKind) {
    case fkSimple:
        Format.SetSupWidth(tenths(weSupportWidth));
        shape.LabHeight = tenths(weLabelHeight);
        shape.LabWidth = tenths(weLabelWidth);
        Format.SetVGap(tenths(weSupportHeight));
        break;
    case fkMultiple:
        Format.SetSupWidth(tenths(weSupportWidth));
        shape.LabHeight = tenths(weLabelHeight);
        shape.LabWidth = tenths(weLabelWidth);
        Format.SetHGap(tenths(weHGap));
        Format.SetVGap(tenths(weVGap));
        Format.SetLabAccross(edit(weLabelAcross).IntValue());
        break;
    case fkPage:
        Format.SetSupWidth(tenths(wePageSupportWidth));
        Format.SetSupHeight(tenths(wePageSupportHeight));
        shape.LabHeight = tenths(weLabelHeight);
        shape.LabWidth = tenths(weLabelWidth);
        Format.SetHGap(tenths(weHGap));
        Format.SetVGap(tenths(weVGap));
        Format.SetLabAccross(edit(weLabelAcross).IntValue());
        Format.SetLabDown(edit(weLabelDown).IntValue());
        Format.SetLeftMargin(tenths(wePageLeftMargin));
        Format.SetTopMargin(tenths(wePageTopMargin));
        break;
    case fkCard:
        shape.LabHeight = tenths(weCardHeight);
        shape.LabWidth = tenths(weCardWidth);
        background = m_view.CardImageText;
        break;
    default:
        break;
    }
    // <None> is a list entry and not a file name, so it must not reach the shape; the background
    // passed in then stays.
    if (!background.isEmpty() && background != none())
        shape.SetBackground(background);
}

} // namespace vantu::format
