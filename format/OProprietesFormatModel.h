#pragma once

#include "common/controls/SpinPubCore.h"
#include "common/zConvert.h"
#include "format/OAfficheFormat.h"
#include "format/OFormatGen.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <memory>

// The format properties dialog without its widgets: it edits one format in place as the user
// changes the edits, keeps the two previews drawn, and checks the name and the layout before
// the dialog may end with OK. The spin edits are the widgets' own cores, handed in.
namespace vantu::format {

// The file dialogs' filter of background pictures.
extern const QString PictureFilter;

// The spin edits of the dialog: the four of the "Label" tab, then the ten of "Layout".
enum TPropEdit {
    peLabWidth,
    peLabHeight,
    peXRadius,
    peYRadius,
    pePgWidth,
    pePgHeight,
    peLMargin,
    peTMargin,
    peHGap,
    peVGap,
    peLabAcross,
    peLabDown,
    peXOffset,
    peYOffset,
    peCount
};

// Tabs of the dialog.
enum TPropTab { ptLabel = 0, ptLayout = 1, ptParameters = 2 };

class TProprietesFormatModel {
public:
    using TEdits = std::array<SpinPubCore*, peCount>;

    // What the dialog shows besides the edits' own values and limits.
    struct TView {
        QString Caption;
        int ActiveTab = ptLabel;
        bool LayoutTabVisible = true;
        bool OptionsVisible = true;
        std::array<bool, peCount> EditVisible{};
        std::array<bool, peCount> EditEnabled{};
        bool Circular = false;
        QStringList Images; // "<None>" first
        int ImageIndex = 0;
        QString ImageText;
        QString Name;
        QString Description;
        QString UnitCaption;
        int HotEdit = -1; // the edit shown highlighted under the mouse
        bool FocusName = false;
    };

    TProprietesFormatModel(const TEdits& Edits, bool IsNew, const QStringList& Names,
                           TFormatGen& Format);

    const TView& View() const { return m_view; }
    TFormatGen& Format() { return FFormat; }
    const QImage& LabelPicture() const { return m_labelPicture; }
    const QImage& LayoutPicture() const { return m_layoutPicture; }
    // The edits of the layout tab of this kind, left column then right, top to bottom.
    const QList<TPropEdit>& LeftEdits() const { return m_left; }
    const QList<TPropEdit>& RightEdits() const { return m_right; }

    // A label edit or a layout edit was changed by the user to Value (in the working unit);
    // the handler may change it.
    void ValueLabChange(TPropEdit Edit, double& Value);
    void ValueLayoutChange(TPropEdit Edit, double& Value);
    // The mouse is over an edit, or over a tab or its picture.
    void MoveOverEdit(TPropEdit Edit);
    void MoveOverPage();
    void CircularClick(bool Checked);
    // "...": a picture chosen through the file dialog.
    void ChooseImage();
    void ImageChosen(int Index);
    // Enter in the image combo with a typed path.
    void ImageEntered(const QString& Text);
    void NameChanged(const QString& Text) { m_view.Name = Text; }
    // The dialog has put the focus on the name the checks asked for.
    void NameFocused() { m_view.FocusName = false; }
    void DescriptionChanged(const QStringList& Lines);
    void TabShown(int Tab);
    void UnitClick();
    // The name and coherence checks; true when the dialog may end with OK (the recent
    // pictures are then stored).
    bool Ok();
    // Redraws the layout preview (the options dialog changed the print order).
    void RefreshLayout();

    // Tenths of a millimetre of a value shown in the working unit.
    int32_t Tenths(double Shown) const;
    TMetricsUnit Unit() const { return FUnit; }

    // Where the pictures' arrows point: the edit's highlight code in its preview.
    static uint8_t HighlightOf(TPropEdit Edit);

private:
    SpinPubCore& edit(TPropEdit e) { return *m_edits[e]; }
    double shown(TPropEdit e) { return m_edits[e]->FloatValue(); }
    void setShown(TPropEdit e, double v) { m_edits[e]->setFloatValue(v); }
    bool isLength(TPropEdit e) const { return e != peLabAcross && e != peLabDown; }
    void setLimits();
    void loadFormat();
    void arrangeLayout();
    // The kind's lengths of the layout tab, as the format holds them.
    void showLayoutLengths();
    void showLabelSizes();
    void drawLabel();
    void drawLayout();
    bool coherent() const;
    bool nameTaken(const QString& Name) const;
    void addRecentImage(const QString& File);

    TEdits m_edits;
    TView m_view;
    TFormatGen& FFormat;
    QStringList FNames;
    bool FIsNew;
    QString FOriginalName;
    TMetricsUnit FUnit = muMillimeters;
    int32_t FScale = 10;
    double FSavedVGap = 0;
    double FSavedHGap = 0;
    double FSavedXRadius = 0;
    double FSavedYRadius = 0;
    double FSavedLabWidth = 0;
    double FSavedLabHeight = 0;
    QList<TPropEdit> m_left, m_right;

    QImage m_labelPicture;
    QImage m_layoutPicture;
    TLabelGr FLabelGroup;
    TAfficheLabel FLabelView;
    std::unique_ptr<TAfficheLayout> FLayoutView;
};

} // namespace vantu::format
