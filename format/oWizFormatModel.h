#pragma once

#include "common/controls/SpinPubCore.h"
#include "common/zConvert.h"
#include "format/OFormatGen.h"
#include "format/OFormatSettings.h"

#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <vector>

// The new-format wizard without its widgets: the pages it walks through by the chosen kind,
// the values it remembers per kind while the user goes back and forth, the checks that refuse
// a layout that does not fit, the summary, and the format it builds at the end.
namespace vantu::format {

// The spin edits of the wizard, by page.
enum TWizEdit {
    weLabelWidth, // page 4
    weLabelHeight,
    weSupportWidth, // page 6
    weSupportHeight,
    weLabelAcross, // page 7
    weLabelDown,
    weHGap,
    weVGap,
    wePageTopMargin, // page 8
    wePageLeftMargin,
    wePageSupportWidth, // page 9, whole millimetres
    wePageSupportHeight,
    weCardWidth, // page 10
    weCardHeight,
    weCount
};

// The pages, in page-book order.
enum TWizPage {
    wpWelcome,
    wpFormatName,
    wpFormatType,
    wpLabelFormat,
    wpLabelSize,
    wpLabelDescription,
    wpLabelSupport,
    wpMultiRowsPage,
    wpPageMargins,
    wpPageSupport,
    wpCardSize,
    wpCardDescription,
    wpFieldFinish,
    wpCount
};

// The papers the user-defined size answers to.
inline constexpr int16_t UserDefinedPaper = 580;

class TWizardFormatModel {
public:
    using TEdits = std::array<SpinPubCore*, weCount>;
    // The three description memos.
    enum TMemo { mmLabel, mmPage, mmCard };

    struct TView {
        QString Name;
        bool FocusName = false;
        int TypeIndex = 0;   // label roll, label page, plastic card
        int LayoutIndex = 0; // one column, several columns
        QString LabelSizeTitle;
        bool Circular = false;
        QStringList Images; // "<None>" first
        int ImageIndex = 0;
        QString ImageText;
        QStringList LabelDescription;
        QString SupportTitle;
        QString SupportHeightCaption;
        QString SupportHeightHint;
        bool SupportHeightVisible = true;
        QString ApplyLayoutHint;
        QString RowsPrompt;
        bool LabelDownVisible = true;
        QStringList PageDescription;
        QStringList Papers;
        int PaperIndex = -1;
        bool DeviceOnly = false;
        bool Personalize = false;
        bool RectoVerso = false;
        QStringList CardImages;
        int CardImageIndex = 0;
        QString CardImageText;
        QStringList CardDescription;
        QStringList Summary;
        std::array<bool, weCount> EditEnabled{};
    };

    // DevicePapers: the papers of the current printer, in its order (empty without one).
    TWizardFormatModel(const TEdits& Edits, const QStringList& Names,
                       std::vector<TPaperSize> DevicePapers);

    const TView& View() const { return m_view; }
    // The width of a text as the summary memo shows it; the summary pads its captions.
    std::function<int(const QString&)> TextWidth;

    // The wizard is shown: the check boxes as restored, then the paper list.
    void FormShow(bool DeviceOnly, bool Personalize, bool RectoVerso);
    // A move from Current: Direction 0 next, 1 back; NewPage is the page to show.
    void PageChanging(int Current, int Direction, int& NewPage);
    void PageChanged(int Page);
    // The third button on Page: mrOk on the summary (the paper and pictures are stored then),
    // mrCancel elsewhere.
    int EndClick(int Page);
    uint8_t GetKind() const { return FKind; }
    void BuildFormat(TFormatGen& Format);
    int Result() const { return FResult; }

    void NameChanged(const QString& Text) { m_view.Name = Text; }
    void NameFocused() { m_view.FocusName = false; }
    void TypeChosen(int Index) { m_view.TypeIndex = Index; }
    void LayoutChosen(int Index) { m_view.LayoutIndex = Index; }
    void CircularChanged(bool Checked) { m_view.Circular = Checked; }
    void ImageChosen(int Index);
    void CardImageChosen(int Index);
    void ImageEdited(const QString& Text) { m_view.ImageText = Text; }
    void CardImageEdited(const QString& Text) { m_view.CardImageText = Text; }
    void ChooseLayoutImage();
    void ChooseCardImage();
    void MemoChanged(TMemo Memo, const QStringList& Lines);
    void LabelAcrossChange(double Value);
    void LabelDownChange(double Value);
    void ApplyLayoutClick();
    void PaperChosen(int Index);
    void DeviceOnlyClick(bool Checked);
    void PersonalizeClick(bool Checked);
    void RectoVersoClick(bool Checked) { m_view.RectoVerso = Checked; }

private:
    struct TLabelMemory {
        double Width = 0, Height = 0;
        bool Circular = false;
        int ImageIndex = 0;
        QStringList Images;
    };
    struct TRowsMemory {
        double Across = 0, Down = 0, HGap = 0, VGap = 0;
    };

    SpinPubCore& edit(TWizEdit e) { return *m_edits[e]; }
    double shown(TWizEdit e) { return m_edits[e]->FloatValue(); }
    void setShown(TWizEdit e, double v) { m_edits[e]->setFloatValue(v); }
    void toMillimetres(std::initializer_list<TWizEdit> Edits);
    void toWorkUnit(std::initializer_list<TWizEdit> Edits);
    int& visits(int Page, uint8_t Kind) { return FVisits[{Page, Kind}]; }
    bool firstVisit(int Page, uint8_t Kind) { return visits(Page, Kind) < 0; }
    void message(const char* Text);
    bool leave(int Page, int& NewPage);
    void save(int Page);
    bool pageFits();
    void enterLabelSize();
    void enterSupport();
    void enterRows();
    void fillPapers();
    void applyPaper();
    const std::vector<TPaperSize>& shownPapers() const;
    void buildSummary();
    QString summaryLine(const QString& Caption, const QString& Value) const;
    QString wholeNumber(TWizEdit Edit);
    QString imageOf(const QString& ComboText) const;

    TEdits m_edits;
    TView m_view;
    std::vector<int> FPageStack;
    int FResult;
    TMetricsUnit FWorkUnit;
    std::map<std::pair<int, uint8_t>, int> FVisits;
    QStringList FNames;
    QString FName;
    uint8_t FKind = fkSimple;
    QString FDescription;
    int16_t FSavedPaper;
    int FImageIndex = 0;
    QStringList FImages;
    std::vector<TPaperSize> FPapers;
    std::vector<TPaperSize> FDevicePapers;
    int FPaperIndex = 0;
    int FDevicePaperIndex = 0;
    std::map<uint8_t, TLabelMemory> FLabels;         // kinds 1, 2, 3
    std::map<uint8_t, QStringList> FDescriptions;    // kinds 1, 2
    double FSimpleSupportWidth = 0, FSimpleVGap = 0; // kind 1
    double FMultipleSupportWidth = 0;                // kind 2
    std::map<uint8_t, TRowsMemory> FRows;            // kinds 2, 3
};

} // namespace vantu::format
