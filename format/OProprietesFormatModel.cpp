/*
 * Edits one label format in place behind a set of spin edits and keeps a label and a layout
 * preview of it drawn. A changed edit arrives in ValueLabChange or ValueLayoutChange, which stores
 * the value in FFormat in tenths of a millimetre, adjusts the edits that depend on it and redraws
 * the preview. What the edits do not hold themselves goes into m_view, which the dialog reads
 * through View. Construction sets the limits and then loads the format, all in millimetres. Ok is
 * the last gate: first the name, then whether the labels fit on the sheet.
 */
#include "format/OProprietesFormatModel.h"

#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "format/OFileFormat.h"
#include "format/OFormatSettings.h"
#include "format/OSpinUnits.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace vantu::format {

namespace {

// The edits that hold a length. The two label counts are left out, so no unit suffix or unit
// change reaches them.
constexpr TPropEdit LengthEdits[] = {peLabWidth, peLabHeight, peXRadius, peYRadius,
                                     pePgWidth,  pePgHeight,  peLMargin, peTMargin,
                                     peHGap,     peVGap,      peXOffset, peYOffset};

QString none() {
    return TranslateText(QStringLiteral("<None>"));
}

// Half a length in whole millimetres, as the limits take it (805 tenths give 40).
double halfInMillimetres(int32_t Tenths) {
    return Tenths / 20;
}

} // namespace

extern const QString PictureFilter =
    QStringLiteral("Pictures (*.bmp;*.png;*.jpg;*.jpeg;*.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif");

uint8_t TProprietesFormatModel::HighlightOf(TPropEdit Edit) {
    switch (Edit) {
    case peLabWidth:
        return hlLabelWidth;
    case peLabHeight:
        return hlLabelHeight;
    case peXRadius:
        return hlXRadius;
    case peYRadius:
        return hlYRadius;
    case pePgWidth:
        return hlSupWidth;
    case pePgHeight:
        return hlSupHeight;
    case peLMargin:
        return hlLeftMargin;
    case peTMargin:
        return hlTopMargin;
    case peXOffset:
        return hlXOffset;
    case peYOffset:
        return hlYOffset;
    case peVGap:
        return hlVGap;
    case peHGap:
        return hlHGap;
    default:
        return hlNone;
    }
}

// The views draw from the format through the pointers given here, so a value written to FFormat
// shows at the next Draw. Format must outlive this object, and the cores in Edits must stay valid
// while it is used. FOriginalName keeps the name as it was on entry, because Ok overwrites
// FFormat.Name.
TProprietesFormatModel::TProprietesFormatModel(const TEdits& Edits, bool IsNew,
                                               const QStringList& Names, TFormatGen& Format)
    : m_edits(Edits), FFormat(Format), FNames(Names), FIsNew(IsNew), FOriginalName(Format.Name),
      m_labelPicture(LabelPictureWidth, LabelPictureHeight, QImage::Format_RGB32),
      m_layoutPicture(LayoutPictureWidth, LayoutPictureHeight, QImage::Format_RGB32),
      FLabelGroup(&Format.LabelShape), FLabelView(&m_labelPicture, &FLabelGroup),
      FLayoutView(TAfficheLayout::Create(&m_layoutPicture, &Format, &FLabelGroup)) {
    m_labelPicture.fill(Qt::white);
    m_layoutPicture.fill(Qt::white);
    m_view.EditVisible.fill(true);
    m_view.EditEnabled.fill(true);
    m_view.UnitCaption = GetMetricsSuffix(FUnit);

    QStringList pictures;
    int32_t selected = 0;
    LoadPropertiesImages(pictures, selected);
    m_view.Images = QStringList{none()} + pictures;
    // The index counts "<None>" as 0, as Ok stores it, so it is checked against the list with that
    // entry added: with 3 pictures, 0 to 3 pass and anything else becomes 0. loadFormat then
    // selects the format's own background.
    m_view.ImageIndex = selected >= 0 && selected < m_view.Images.size() ? selected : 0;
    m_view.ImageText = m_view.Images[m_view.ImageIndex];

    // The limits are worked out in millimetres, which fits only while FUnit still has its starting
    // value. Later unit changes go through ChangeSpinUnit.
    setLimits();
    for (TPropEdit e : LengthEdits)
        SetSpinSuffix(edit(e), muMillimeters);
    loadFormat();
    if (!FIsNew)
        m_view.Caption = QLatin1Char('"') + FFormat.Name + QStringLiteral("\" ") +
                         TranslateText(QStringLiteral("properties"));
}

// Label sizes, radii, offsets and sheet width get limits for every kind; the gaps, counts and
// sheet height just where the kind has them. An offset may reach half a label either way: a width
// of 805 tenths allows -40 to 40.
void TProprietesFormatModel::setLimits() {
    const auto limits = [this](TPropEdit e, double minimum, double maximum) {
        edit(e).setMinValue(minimum);
        edit(e).setMaxValue(maximum);
    };
    const TLabelFormat& shape = FFormat.LabelShape;
    limits(peLabWidth, 1, 1000);
    limits(peLabHeight, 1, 1000);
    limits(pePgWidth, 1, 1001);
    const double halfWidth = halfInMillimetres(shape.LabWidth);
    const double halfHeight = halfInMillimetres(shape.LabHeight);
    limits(peXOffset, -halfWidth, halfWidth);
    limits(peYOffset, -halfHeight, halfHeight);
    edit(peXRadius).setMinValue(0);
    // A label under 2 mm gives a half of 0, equal to the minimum. The maximum then stays as it was
    // instead of closing the range.
    if (halfWidth != edit(peXRadius).MinValue())
        edit(peXRadius).setMaxValue(halfWidth);
    edit(peYRadius).setMinValue(0);
    if (halfHeight != edit(peYRadius).MinValue())
        edit(peYRadius).setMaxValue(halfHeight);
    const uint8_t kind = FFormat.Kind();
    if (kind == fkPage)
        limits(pePgHeight, 1, 1001);
    if (kind != fkCard)
        limits(peVGap, 0, 100);
    if (kind == fkMultiple || kind == fkPage) {
        limits(peHGap, 0, 100);
        limits(peLabAcross, 1, 1000);
    }
    if (kind == fkPage)
        limits(peLabDown, 1, 1000);
}

// The order counts. arrangeLayout puts a proposed name in the view, which the format's own name
// then replaces, and showLabelSizes must fill the sizes before CircularClick halves them.
void TProprietesFormatModel::loadFormat() {
    auto& visible = m_view.EditVisible;
    switch (FFormat.Kind()) {
    case fkSimple:
        for (TPropEdit e : {peLabAcross, peHGap, pePgHeight, peLMargin, peTMargin, peLabDown})
            visible[e] = false;
        m_view.OptionsVisible = false;
        break;
    case fkMultiple:
        for (TPropEdit e : {pePgHeight, peLMargin, peTMargin, peLabDown})
            visible[e] = false;
        break;
    case fkPage:
        visible[peXOffset] = visible[peYOffset] = false;
        break;
    default:
        m_view.LayoutTabVisible = false;
        m_view.OptionsVisible = false;
        for (int e = pePgWidth; e < peCount; ++e)
            visible[e] = false;
    }
    arrangeLayout();

    m_view.Circular = FFormat.LabelShape.Circular;
    if (!FFormat.LabelShape.Background.isEmpty())
        addRecentImage(FFormat.LabelShape.Background);
    else
        m_view.ImageIndex = 0;
    m_view.ImageText = m_view.Images[m_view.ImageIndex];

    if (!FFormat.Name.isEmpty())
        m_view.Name = FFormat.Name;
    m_view.Description = FFormat.Description;

    showLabelSizes();
    // Brings the radii of an oval label to half its sizes, in the edits and in the format,
    // whatever radii were stored.
    if (m_view.Circular)
        CircularClick(true);
    drawLabel();
    drawLayout();
}

void TProprietesFormatModel::arrangeLayout() {
    const TFormatGen& f = FFormat;
    const uint8_t kind = f.Kind();
    switch (kind) {
    case fkSimple:
        m_left = {peXOffset, peYOffset};
        m_right = {pePgWidth, peVGap};
        break;
    case fkMultiple:
        m_left = {peXOffset, peYOffset, peLabAcross};
        m_right = {pePgWidth, peVGap, peHGap};
        break;
    case fkPage:
        m_left = {pePgWidth, pePgHeight, peLMargin, peTMargin};
        m_right = {peHGap, peVGap, peLabAcross, peLabDown};
        break;
    default:
        break;
    }
    showLayoutLengths();
    if (kind == fkMultiple || kind == fkPage) {
        setShown(peLabAcross, f.GetLabAccross());
        // With one column the gap edit starts disabled. Its value is remembered so that
        // ValueLayoutChange can bring it back with a second column.
        FSavedHGap = shown(peHGap);
        m_view.EditEnabled[peHGap] = f.GetLabAccross() > 1;
    }
    if (kind == fkPage) {
        setShown(peLabDown, f.GetLabDown());
        FSavedVGap = shown(peVGap);
        m_view.EditEnabled[peVGap] = f.GetLabDown() > 1;
    }

    // The first "Format<n>" no format of the library is named.
    for (int n = 1;; ++n) {
        // Case is ignored: with "format1" and "Format2" taken, the proposal is "Format3". The loop
        // ends because the list of names is finite.
        const QString proposal = QStringLiteral("Format%1").arg(n);
        if (!FNames.contains(proposal, Qt::CaseInsensitive)) {
            m_view.Name = proposal;
            break;
        }
    }
    if (FIsNew)
        m_view.Caption = QLatin1Char('"') + m_view.Name + QStringLiteral("\" ") +
                         TranslateText(QStringLiteral("properties"));
}

// Goes through millimetres whatever the unit: 8.05 cm is 80.5 mm and gives 805.
int32_t TProprietesFormatModel::Tenths(double Shown) const {
    return RoundToInt(ConvertMetrics(FUnit, muMillimeters, Shown) * FScale);
}

// Value is passed by reference, so a correction made here goes back to the caller. Limits and
// other edits take the working unit; the format takes tenths, worked out from m.
void TProprietesFormatModel::ValueLabChange(TPropEdit Edit, double& Value) {
    const double m = ConvertMetrics(FUnit, muMillimeters, Value);
    TLabelFormat& shape = FFormat.LabelShape;
    switch (Edit) {
    case peLabWidth:
    case peLabHeight: {
        const bool width = Edit == peLabWidth;
        if (!width && Value != edit(pePgHeight).MaxValue())
            edit(pePgHeight).setMinValue(Value);
        const TPropEdit radius = width ? peXRadius : peYRadius;
        const TPropEdit offset = width ? peXOffset : peYOffset;
        // A width of 80 mm gives a radius of at most 40, an offset from -40 to 40 and 800 tenths.
        // On an oval label the X radius follows to 40, stored as 400.
        const double half = Value / 2;
        if (half != edit(radius).MinValue())
            edit(radius).setMaxValue(half);
        edit(offset).setMinValue(-half);
        edit(offset).setMaxValue(half);
        (width ? shape.LabWidth : shape.LabHeight) = RoundToInt(m * FScale);
        if (m_view.Circular) {
            (width ? FSavedXRadius : FSavedYRadius) = shown(radius);
            setShown(radius, half);
            (width ? shape.XRadius : shape.YRadius) = RoundToInt(m / 2 * FScale);
        }
        break;
    }
    case peXRadius:
    case peYRadius: {
        const bool x = Edit == peXRadius;
        const TPropEdit size = x ? peLabWidth : peLabHeight;
        // On an oval label radius and size move together: a radius of 30 mm shows a width of 60
        // and stores 600 tenths.
        if (m_view.Circular) {
            (x ? FSavedLabWidth : FSavedLabHeight) = shown(size);
            setShown(size, 2 * Value);
            (x ? shape.LabWidth : shape.LabHeight) = RoundToInt(m * FScale * 2);
        } else if (Value > shown(size) / 2) {
            // The radius may not pass half the label: with a width of 50 mm, 30 comes back as 25.
            // m was taken before this, so the radius is stored from the corrected Value, as 250.
            Value = shown(size) / 2;
        }
        (x ? shape.XRadius : shape.YRadius) = Tenths(Value);
        break;
    }
    default:
        break;
    }
    drawLabel();
}

void TProprietesFormatModel::ValueLayoutChange(TPropEdit Edit, double& Value) {
    const int32_t tenths = Tenths(Value);
    TFormatGen& f = FFormat;
    switch (Edit) {
    case pePgWidth:
        f.SetSupWidth(tenths);
        break;
    case pePgHeight:
        if (Value != edit(peTMargin).MinValue())
            edit(peTMargin).setMaxValue(Value);
        f.SetSupHeight(tenths);
        break;
    case peLMargin:
        f.SetLeftMargin(tenths);
        break;
    case peTMargin:
        f.SetTopMargin(tenths);
        break;
    case peHGap:
        f.SetHGap(tenths);
        break;
    case peVGap:
        f.SetVGap(tenths);
        break;
    case peXOffset:
        f.SetXOffset(tenths);
        break;
    case peYOffset:
        f.SetYOffset(tenths);
        break;
    case peLabAcross:
    case peLabDown: {
        // One column (row) has no gap: the gap is put aside and comes back with a second
        // one. A gap the user typed while there were several stays as it is.
        const bool across = Edit == peLabAcross;
        const TPropEdit gap = across ? peHGap : peVGap;
        double& saved = across ? FSavedHGap : FSavedVGap;
        // The enabled flag also tells whether the gap is put aside. Going from 4 labels to 1 with
        // a gap of 3 mm saves 3 and stores 0; another value below 2 finds the flag off and does
        // not save the 0. Back at 2 labels the edit shows 3 and the format gets 30.
        bool& enabled = m_view.EditEnabled[gap];
        if (Value < 2) {
            if (enabled)
                saved = shown(gap);
            enabled = false;
            setShown(gap, 0);
            across ? f.SetHGap(0) : f.SetVGap(0);
        } else if (!enabled) {
            enabled = true;
            setShown(gap, saved);
            across ? f.SetHGap(Tenths(saved)) : f.SetVGap(Tenths(saved));
        }
        const int32_t count = RoundToInt(Value);
        across ? f.SetLabAccross(count) : f.SetLabDown(count);
        break;
    }
    default:
        break;
    }
    drawLayout();
}

// Mouse moves come in a stream, so the same edit is let through just once to avoid needless
// drawing. The test against peYRadius relies on the label edits coming first in TPropEdit.
void TProprietesFormatModel::MoveOverEdit(TPropEdit Edit) {
    if (m_view.HotEdit == Edit)
        return;
    m_view.HotEdit = Edit;
    if (Edit <= peYRadius) {
        FLabelView.Highlight = HighlightOf(Edit);
        drawLabel();
    } else if (FLayoutView) {
        FLayoutView->Highlight = HighlightOf(Edit);
        drawLayout();
    }
}

void TProprietesFormatModel::MoveOverPage() {
    if (m_view.HotEdit < 0 && FLabelView.Highlight == hlNone &&
        (!FLayoutView || FLayoutView->Highlight == hlNone))
        return;
    m_view.HotEdit = -1;
    FLabelView.Highlight = hlNone;
    if (FLayoutView)
        FLayoutView->Highlight = hlNone;
    drawLabel();
    drawLayout();
}

// Ticking puts the two radii aside before setting them to half the sizes; unticking shows the
// saved pair again. A label of 80 by 50 mm gets radii of 40 and 25, stored as 400 and 250.
void TProprietesFormatModel::CircularClick(bool Checked) {
    TLabelFormat& shape = FFormat.LabelShape;
    shape.Circular = Checked;
    m_view.Circular = Checked;
    if (Checked) {
        FSavedXRadius = shown(peXRadius);
        FSavedYRadius = shown(peYRadius);
        setShown(peXRadius, shown(peLabWidth) / 2);
        setShown(peYRadius, shown(peLabHeight) / 2);
    } else {
        setShown(peXRadius, FSavedXRadius);
        setShown(peYRadius, FSavedYRadius);
    }
    shape.XRadius = Tenths(shown(peXRadius));
    shape.YRadius = Tenths(shown(peYRadius));
    drawLabel();
}

void TProprietesFormatModel::addRecentImage(const QString& File) {
    QStringList pictures = m_view.Images.mid(1);
    // "<None>" stays first: only the pictures take part in the recent-list rule.
    AddRecentItem(pictures, File);
    m_view.Images = QStringList{none()} + pictures;
    // AddRecentItem decides where the file lands, so its place is looked up afterwards, ignoring
    // case. If it is not found the index stays 0.
    m_view.ImageIndex = 0;
    for (int i = 1; i < m_view.Images.size(); ++i)
        if (m_view.Images[i].compare(File, Qt::CaseInsensitive) == 0)
            m_view.ImageIndex = i;
    m_view.ImageText = m_view.Images[m_view.ImageIndex];
}

void TProprietesFormatModel::ChooseImage() {
    const QString file = messages().openFileName(TranslateText(QStringLiteral("Background image")),
                                                 GetImagesDirectoryOnDisk(), PictureFilter);
    if (file.isEmpty())
        return;
    FFormat.LabelShape.SetBackground(file);
    addRecentImage(file);
    drawLabel();
}

void TProprietesFormatModel::ImageChosen(int Index) {
    if (Index < 0 || Index >= m_view.Images.size())
        return;
    m_view.ImageIndex = Index;
    m_view.ImageText = m_view.Images[Index];
    // "<None>" is an entry of the list and not a file, so it becomes an empty background.
    FFormat.LabelShape.SetBackground(m_view.ImageText == none() ? QString() : m_view.ImageText);
    drawLabel();
}

// The path is resolved just to see that the file exists; the format gets the text as typed. A text
// that names no file empties the shown text but leaves the format's background as it was. Neither
// case touches the list or ImageIndex.
void TProprietesFormatModel::ImageEntered(const QString& Text) {
    if (!Text.isEmpty() && QFileInfo(resolveCaseInsensitive(fromStoredPath(Text))).isFile()) {
        FFormat.LabelShape.SetBackground(Text);
        m_view.ImageText = Text;
        drawLabel();
    } else {
        m_view.ImageText.clear();
    }
}

void TProprietesFormatModel::DescriptionChanged(const QStringList& Lines) {
    // Nothing is put between the lines: "ab" and "cd" become "abcd".
    m_view.Description = Lines.join(QString());
    FFormat.Description = m_view.Description;
}

void TProprietesFormatModel::TabShown(int Tab) {
    m_view.ActiveTab = Tab;
    if (Tab == ptLabel)
        drawLabel();
    else if (Tab == ptLayout)
        drawLayout();
}

// Writes millimetres: 805 tenths give 80.5, the cast keeping the part that integer division would
// drop. The edits must therefore be in millimetres when this runs, as they are at construction and
// in the middle of UnitClick.
void TProprietesFormatModel::showLayoutLengths() {
    const TFormatGen& f = FFormat;
    const uint8_t kind = f.Kind();
    if (kind != fkCard) {
        setShown(pePgWidth, double(f.GetSupWidth()) / FScale);
        setShown(peVGap, double(f.GetVGap()) / FScale);
    }
    if (kind == fkSimple || kind == fkMultiple) {
        setShown(peXOffset, double(f.GetXOffset()) / FScale);
        setShown(peYOffset, double(f.GetYOffset()) / FScale);
    }
    if (kind == fkMultiple || kind == fkPage)
        setShown(peHGap, double(f.GetHGap()) / FScale);
    if (kind == fkPage) {
        setShown(pePgHeight, double(f.GetSupHeight()) / FScale);
        setShown(peLMargin, double(f.GetLeftMargin()) / FScale);
        setShown(peTMargin, double(f.GetTopMargin()) / FScale);
    }
}

void TProprietesFormatModel::showLabelSizes() {
    const TLabelFormat& shape = FFormat.LabelShape;
    setShown(peLabWidth, double(shape.LabWidth) / FScale);
    setShown(peLabHeight, double(shape.LabHeight) / FScale);
    setShown(peXRadius, double(shape.XRadius) / FScale);
    setShown(peYRadius, double(shape.YRadius) / FScale);
}

// Steps through millimetres, centimetres, inches and dots, then starts again. The edits go back to
// millimetres first because the two show methods write millimetres, and only then to the new unit.
// Refilling from the format, not from the edits, starts each change from the same tenths.
void TProprietesFormatModel::UnitClick() {
    switch (FUnit) {
    case muMillimeters:
        FUnit = muCentimeters;
        break;
    case muCentimeters:
        FUnit = muInches;
        break;
    case muInches:
        FUnit = muDots;
        break;
    default:
        FUnit = muMillimeters;
    }
    FScale = 10;
    m_view.UnitCaption = GetMetricsSuffix(FUnit);
    for (TPropEdit e : LengthEdits)
        ChangeSpinUnit(edit(e), muMillimeters, 2);
    showLayoutLengths();
    showLabelSizes();
    for (TPropEdit e : LengthEdits)
        ChangeSpinUnit(edit(e), FUnit, 2);
}

bool TProprietesFormatModel::nameTaken(const QString& Name) const {
    // Renaming a format to another format's name is refused as adding one is.
    if (!FIsNew && Name.compare(FOriginalName, Qt::CaseInsensitive) == 0)
        return false;
    return FNames.contains(Name, Qt::CaseInsensitive);
}

// All lengths are tenths, and the counts are 64 bits wide so that count times size does not
// overflow. Three labels of 300 with gaps of 20 at an offset of 50 need 50 + 900 + 40 = 990 and
// fit a sheet of 1000. Height is tested for a page alone.
bool TProprietesFormatModel::coherent() const {
    const TFormatGen& f = FFormat;
    if (f.Name.isEmpty())
        return false;
    const int64_t LW = f.LabelShape.LabWidth, LH = f.LabelShape.LabHeight;
    const int64_t A = f.GetLabAccross(), D = f.GetLabDown();
    switch (f.Kind()) {
    case fkSimple:
        return f.GetXOffset() + LW <= f.GetSupWidth();
    case fkMultiple:
        return f.GetXOffset() + A * LW + f.GetHGap() * (A - 1) <= f.GetSupWidth();
    case fkPage:
        return f.GetLeftMargin() + A * LW + f.GetHGap() * (A - 1) <= f.GetSupWidth() &&
               f.GetTopMargin() + D * LH + f.GetVGap() * (D - 1) <= f.GetSupHeight();
    default:
        return true;
    }
}

// The trimmed name goes into the format before the tests, since coherent reads it there. The
// message names the first test that fails: no name, name taken, name that does not fit. A refusal
// also picks the tab to show, and FocusName asks the dialog to focus the name.
bool TProprietesFormatModel::Ok() {
    const QString trimmed = m_view.Name.trimmed();
    FFormat.Name = trimmed;
    if (m_view.Name.isEmpty() || nameTaken(trimmed) || !FormatNameFits(trimmed)) {
        messages().messageBox(
            TranslateText(m_view.Name.isEmpty() ? QStringLiteral("Please enter a name.")
                          : nameTaken(trimmed)  ? QStringLiteral("This name already exists")
                                                : QString::fromLatin1(SFormatNameDoesNotFit)),
            QString(), mtWarning, mbOK);
        m_view.ActiveTab = ptParameters;
        m_view.FocusName = true;
        return false;
    }
    if (!coherent()) {
        m_view.ActiveTab = ptLayout;
        drawLayout();
        messages().messageBox(
            TranslateText(QStringLiteral("Your format have incoherent settings!")), QString(),
            mtWarning, mbOK);
        return false;
    }
    // The recent pictures keep their place in the combo, "<None>" being first.
    SavePropertiesImages(m_view.Images.mid(1), m_view.ImageIndex);
    return true;
}

void TProprietesFormatModel::RefreshLayout() {
    drawLayout();
}

void TProprietesFormatModel::drawLabel() {
    FLabelView.Draw();
}

void TProprietesFormatModel::drawLayout() {
    if (FLayoutView)
        FLayoutView->Draw();
}

} // namespace vantu::format
