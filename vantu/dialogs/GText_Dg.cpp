/*
 * Lets the user choose face, style and size by typing or from a list, plus a colour, and paints a
 * sample of the result. Showing the form loads the faces from the font source, then
 * UpdateComponent fits the sizes and styles to the face and DrawText paints. Clicks and typed
 * matches lead to DrawText, which reads FaceInForce, SizeInForce and the current row of the style
 * list rather than the boxes, so those must be up to date before it runs. OK and Preview first
 * pass through CorrectBoxes, so what they hand on has been checked against the lists.
 */
#include "vantu/dialogs/GText_Dg.h"

#include "common/controls/FormLayout.h"
#include "vantu/dialogs/gDlgMediator.h"
#include "vantu/dialogs/gDlgParts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantu::dialogs {

namespace {

constexpr int kSampleWidth = 300, kSampleHeight = 60;

// Sorting is off by default because sizes and styles must keep the order they are added in:
// DrawText uses the style row as an index.
QListWidget* list(const char* Name, bool Sorted = false) {
    auto* l = named(new QListWidget, Name);
    l->setSortingEnabled(Sorted);
    l->setMinimumHeight(110);
    return l;
}

// The parts become children of the new widget at once, while the widget itself gets its parent
// when the caller's layout is installed. Spare height goes to the list, which alone has a stretch
// factor.
QWidget* column(QWidget* Caption, QWidget* Edit, QWidget* List) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Caption);
    v->addWidget(Edit);
    v->addWidget(List, 1);
    return w;
}

// Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor qcolor(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The marks before a scalable face and before a printer's own font.
QIcon fontMark(bool TrueType) {
    QPixmap mark(14, 12);
    mark.fill(Qt::transparent);
    QPainter g(&mark);
    // The grey T is drawn first and the black one four pixels further right, so the black overlaps
    // the grey.
    if (TrueType) {
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(11);
        g.setFont(f);
        g.setPen(QColor(0x80, 0x80, 0x80));
        g.drawText(QRect(0, 0, 9, 12), Qt::AlignCenter, QStringLiteral("T"));
        g.setPen(Qt::black);
        g.drawText(QRect(4, 0, 10, 12), Qt::AlignCenter, QStringLiteral("T"));
    } else {
        g.setPen(Qt::black);
        g.setBrush(QColor(0xC0, 0xC0, 0xC0));
        g.drawRect(1, 4, 12, 6);
        g.drawRect(4, 1, 6, 3);
        g.fillRect(4, 10, 6, 2, Qt::white);
    }
    return QIcon(mark);
}

} // namespace

// Fonts is kept by reference and asked again at each showing and face change, so it must outlive
// the dialog.
TTextDlg::TTextDlg(QWidget* Owner, uint8_t Kind, IDlgFonts& Fonts)
    : TZForm(Owner, Kind), m_fonts(Fonts) {
    setObjectName(QStringLiteral("TextDlg"));
    setWindowTitle(tr_("Font properties"));
    keepPlacement(QStringLiteral("TextDlg"));

    edFontName = edit("edFontName");
    EdFontStyle = edit("EdFontStyle");
    edFontHeight = edit("edFontHeight");
    lbFontName = list("lbFontName", true);
    LbFontStyle = list("LbFontStyle");
    // The row order matters: while the font source has given no styles, DrawText derives bold and
    // italic from the row number.
    LbFontStyle->addItems({tr_("Normal"), tr_("Italic"), tr_("Bold"), tr_("Bold Italic")});
    lbFontHeight = list("lbFontHeight");
    // These sizes stand until the first showing, when UpdateComponent replaces them with those of
    // the face.
    for (int s :
         {8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 54, 60, 66, 72, 80, 88, 96})
        lbFontHeight->addItem(QString::number(s));
    acFontColor = colourPicker("acFontColor", "Automatic");
    imgFontSample = named(new QLabel, "imgFontSample");
    imgFontSample->setFixedSize(kSampleWidth, kSampleHeight);

    // Kept for the wrappers only; the form shows none of them.
    auto* graphic = named(new QRadioButton, "rbGraphicFont");
    auto* printer = named(new QRadioButton, "rbPrinterFont");
    auto* underline = combo("cbUnderlineType");
    auto* underlineColour = colourPicker("acUnderLineColor", "Automatic");
    // Parenting them to the form gives them an owner, since no layout takes them in.
    for (QWidget* w : {static_cast<QWidget*>(graphic), static_cast<QWidget*>(printer),
                       static_cast<QWidget*>(underline), static_cast<QWidget*>(underlineColour)}) {
        w->setParent(this);
        w->hide();
    }

    auto* lists = new QHBoxLayout;
    lists->addWidget(column(label("Label2", "Font name:"), edFontName, lbFontName), 3);
    lists->addWidget(column(label("Label7", "Style:"), EdFontStyle, LbFontStyle), 2);
    lists->addWidget(column(label("Label8", "Size:"), edFontHeight, lbFontHeight), 1);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(label("Label1", "Font color:"));
    colourRow->addWidget(acFontColor);
    colourRow->addStretch(1);
    auto* sample = named(new QGroupBox(tr_("Sample")), "GroupBox1");
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(imgFontSample, 0, Qt::AlignCenter);

    btnOk = button("btnOk", "OK");
    btnOk->setDefault(true);
    bttnCancel = button("bttnCancel", "Cancel");
    DefaultBtn = button("DefaultBtn", "Preview");
    m_preview = DefaultBtn;
    auto* main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addLayout(colourRow);
    main->addWidget(sample);
    main->addLayout(dialogButtonRow({btnOk, bttnCancel, DefaultBtn}));

    // The form filters the events of the three boxes itself, for type-ahead on key release and for
    // a redraw when focus leaves.
    for (QWidget* w : {static_cast<QWidget*>(edFontName), static_cast<QWidget*>(EdFontStyle),
                       static_cast<QWidget*>(edFontHeight)}) {
        watch(w);
        w->installEventFilter(this);
    }
    acFontColor->core().OnChange = [this] {
        DrawText();
        Changed(acFontColor);
    };
    // UpdateComponent may rewrite the size and style boxes and SizeInForce, so it runs before the
    // redraw.
    connect(lbFontName, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        UpdateComponent(item->text());
        edFontName->setText(item->text());
        FaceInForce = item->text();
        DrawText();
    });
    // The click has already made the item current, and DrawText takes the style from that row, not
    // from the box.
    connect(LbFontStyle, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        EdFontStyle->setText(item->text());
        DrawText();
    });
    connect(lbFontHeight, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        edFontHeight->setText(item->text());
        SizeInForce = item->text().toInt();
        DrawText();
    });
    connect(btnOk, &QPushButton::clicked, this, &TTextDlg::btnOkClick);
    connect(DefaultBtn, &QPushButton::clicked, this, &TTextDlg::DefaultBtnClick);
    connect(bttnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

bool TTextDlg::isTrueType(const QString& Face) const {
    return IsTrueTypeFont(m_fontList, Face);
}

// Runs at each showing, so the face list is read afresh and the sample matches what the boxes hold
// by then.
void TTextDlg::showEvent(QShowEvent* Event) {
    TZForm::showEvent(Event);
    restorePlacement();
    // Remembers whether a load was already under way. EndLoad below is called just when none was,
    // so a load begun by the caller stays in force.
    const bool loading = Loading();
    BeginLoad();
    lbFontName->clear();
    m_fontList = m_fonts.Fonts();
    for (const TFontTypeEntry& f : m_fontList) {
        // The TrueType bit of the flags picks the mark, and the full flags stay with the item as
        // user data. The list sorts itself, so its rows need not match the indexes of m_fontList.
        auto* item = new QListWidgetItem(fontMark((f.FontType & TrueTypeFontType) != 0), f.Name);
        item->setData(Qt::UserRole, f.FontType);
        lbFontName->addItem(item);
    }
    // With no face in the box, Arial serves for the sample and the lists, and the box itself stays
    // empty.
    FaceInForce = edFontName->text().isEmpty() ? QStringLiteral("Arial") : edFontName->text();
    // MatchFixedString ignores case, so "arial" finds "Arial". A face that is not listed leaves no
    // current row.
    const auto faces = lbFontName->findItems(FaceInForce, Qt::MatchFixedString);
    lbFontName->setCurrentItem(faces.isEmpty() ? nullptr : faces.front());
    bool ok = false;
    const int size = edFontHeight->text().toInt(&ok);
    // A box that is empty or holds no number gives a sample of 10 points.
    SizeInForce = ok ? size : 10;
    if (EdFontStyle->text().isEmpty() && LbFontStyle->count() > 0)
        LbFontStyle->setCurrentRow(0);
    UpdateComponent(FaceInForce);
    DrawText();
    if (!loading)
        EndLoad();
    m_okClose = false;
    btnOk->setFocus();
}

void TTextDlg::FormClose() {
    savePlacement();
}

// Refills both lists for the face and then reconciles each box with its list. The size is settled
// first, and SizeInForce is then read back from the box, so it also picks up a size substituted
// here. The caller redraws.
void TTextDlg::UpdateComponent(const QString& Face) {
    lbFontHeight->clear();
    lbFontHeight->addItems(m_fonts.Sizes(m_fontList, Face));
    const auto sizes = lbFontHeight->findItems(edFontHeight->text(), Qt::MatchExactly);
    if (!sizes.isEmpty()) {
        // A size the face offers is selected. Otherwise a face that is not TrueType takes its
        // first listed size, while a TrueType face keeps the typed one with no row selected. With
        // 10 and 12 listed and 13 typed, the former changes the box to 10 and the latter leaves
        // 13.
        lbFontHeight->setCurrentItem(sizes.front());
    } else if (!isTrueType(Face) && lbFontHeight->count() > 0) {
        lbFontHeight->setCurrentRow(0);
        edFontHeight->setText(lbFontHeight->item(0)->text());
    } else {
        lbFontHeight->setCurrentRow(-1);
    }
    bool ok = false;
    const int size = edFontHeight->text().toInt(&ok);
    // Text that is no number leaves the previous size in force.
    if (ok)
        SizeInForce = size;
    m_styles = m_fonts.Styles(Face);
    // A face reporting no styles leaves the rows as they are. Otherwise rows and m_styles are
    // filled in the same order, which lets DrawText index one by the other.
    if (!m_styles.isEmpty()) {
        LbFontStyle->clear();
        for (const TFontStyleEntry& s : m_styles)
            LbFontStyle->addItem(s.Name);
    }
    // Clearing the list dropped its current row, so the style is looked up again by name. If the
    // new face lacks it, the first style takes over in the list and the box.
    const auto styles = LbFontStyle->findItems(EdFontStyle->text(), Qt::MatchFixedString);
    if (!styles.isEmpty()) {
        LbFontStyle->setCurrentItem(styles.front());
    } else if (LbFontStyle->count() > 0) {
        LbFontStyle->setCurrentRow(0);
        EdFontStyle->setText(LbFontStyle->item(0)->text());
    }
}

// Paints into an image of fixed size and hands it to the label. The face name is its own sample
// text, centred, with a black rule at mid-height on either side where there is room.
void TTextDlg::DrawText() {
    QImage image(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Base));
    QPainter g(&image);
    QFont font(FaceInForce);
    // Qt rejects point sizes of zero or less, so the size is held at 1 or more.
    font.setPointSize(std::max(1, SizeInForce));
    // The style's code: 1 bold, 2 italic, 3 both; the design-time list goes by position.
    int code = LbFontStyle->currentRow();
    // With styles from the font source, the row indexes m_styles. Otherwise rows 1 (Italic) and 2
    // (Bold) swap to codes 2 and 1, while 0 and 3 already agree. No current row gives -1, which is
    // neither bold nor italic.
    if (code >= 0 && code < m_styles.size())
        code = m_styles[code].Code;
    else
        code = code == 1 ? 2 : code == 2 ? 1 : code;
    font.setBold(code == 1 || code == 3);
    font.setItalic(code == 2 || code == 3);
    g.setFont(font);
    // The automatic colour is drawn as 0, which is black.
    const int32_t colour =
        acFontColor->core().ChoiceState == ccDefault ? 0 : acFontColor->SelectionColor();
    g.setPen(qcolor(colour));
    const QFontMetrics fm(font);
    const int tw = fm.horizontalAdvance(font.family()), th = fm.height();
    // A name 100 wide starts at x = 150 - 50 = 100, so the rules run from 0 to 90 and from 210 to
    // 300. At a width of 290, x is 5 and both rules are dropped.
    const int x = kSampleWidth / 2 - tw / 2, y = kSampleHeight / 2 - th / 2;
    g.drawText(QRect(x, y, tw, th), Qt::AlignLeft | Qt::AlignTop, font.family());
    g.setPen(Qt::black);
    if (x - 10 > 0)
        g.drawLine(0, kSampleHeight / 2, x - 10, kSampleHeight / 2);
    if (x + tw + 10 < kSampleWidth)
        g.drawLine(x + tw + 10, kSampleHeight / 2, kSampleWidth, kSampleHeight / 2);
    // Painting must be finished before the image is turned into a pixmap.
    g.end();
    imgFontSample->setPixmap(QPixmap::fromImage(image));
}

// Called on key release, when the box already holds the typed character. Down moves into the list;
// other keys scroll it to the first item that starts with the text.
void TTextDlg::typeAhead(QLineEdit* Edit, QListWidget* List, int Key) {
    if (Key == Qt::Key_Down) {
        // The item at the viewport's top corner is the one earlier typing scrolled there, so Down
        // accepts the match in view. If nothing lies at that point, the first item is used.
        const QListWidgetItem* top = List->itemAt(2, 2);
        if (!top && List->count() > 0)
            top = List->item(0);
        if (!top)
            return;
        Edit->setText(top->text());
        Edit->selectAll();
        List->setCurrentItem(const_cast<QListWidgetItem*>(top));
        // Moving the focus sends FocusOut to the box, and for the size box eventFilter then reads
        // SizeInForce from it. The text therefore has to be set before this call.
        List->setFocus();
        if (Edit == edFontName) {
            FaceInForce = top->text();
            UpdateComponent(FaceInForce);
        }
        DrawText();
        return;
    }
    if (Edit->text().isEmpty() && List->count() > 0)
        List->scrollToItem(List->item(0), QAbstractItemView::PositionAtTop);
    for (int i = 0; i < List->count(); ++i) {
        QListWidgetItem* item = List->item(i);
        // The search stops at the first item with this prefix. Typing "ari" merely scrolls to
        // "Arial", while "arial" also makes it current and redraws, since case is ignored.
        if (item->text().startsWith(Edit->text(), Qt::CaseInsensitive)) {
            List->scrollToItem(item, QAbstractItemView::PositionAtTop);
            if (item->text().compare(Edit->text(), Qt::CaseInsensitive) == 0) {
                List->setCurrentItem(item);
                if (Edit == edFontName)
                    FaceInForce = item->text();
                DrawText();
            }
            break;
        }
    }
}

// Watches without consuming: the base class decides what becomes of the event.
bool TTextDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (Watched == edFontName)
            typeAhead(edFontName, lbFontName, key);
        else if (Watched == EdFontStyle)
            typeAhead(EdFontStyle, LbFontStyle, key);
        else if (Watched == edFontHeight)
            typeAhead(edFontHeight, lbFontHeight, key);
    } else if (Event->type() == QEvent::FocusOut) {
        // A typed size takes effect when the box loses focus. An empty box falls back to the
        // selected row, and other text that is no number keeps the size in force.
        if (Watched == edFontHeight) {
            bool ok = false;
            const int size = edFontHeight->text().toInt(&ok);
            if (ok)
                SizeInForce = size;
            else if (edFontHeight->text().isEmpty() && lbFontHeight->currentItem())
                SizeInForce = lbFontHeight->currentItem()->text().toInt();
            DrawText();
        } else if (Watched == EdFontStyle) {
            DrawText();
        }
    }
    return TZForm::eventFilter(Watched, Event);
}

// Face and style must be listed names, or they are replaced by the top visible row. A size may be
// unlisted as long as it is a number, and is raised to at least 4.
void TTextDlg::CorrectBoxes() {
    auto topVisible = [](QListWidget* l) -> QString {
        const QListWidgetItem* top = l->itemAt(2, 2);
        if (!top && l->count() > 0)
            top = l->item(0);
        return top ? top->text() : QString();
    };
    // An empty box is no typed value: the objects keep theirs (a face or size that differs
    // between the runs of a text stays as it is).
    if (!edFontName->text().isEmpty() && lbFontName->count() > 0 &&
        lbFontName->findItems(edFontName->text(), Qt::MatchFixedString).isEmpty())
        edFontName->setText(topVisible(lbFontName));
    if (!EdFontStyle->text().isEmpty() && LbFontStyle->count() > 0 &&
        LbFontStyle->findItems(EdFontStyle->text(), Qt::MatchFixedString).isEmpty())
        EdFontStyle->setText(topVisible(LbFontStyle));
    if (!edFontHeight->text().isEmpty() &&
        lbFontHeight->findItems(edFontHeight->text(), Qt::MatchExactly).isEmpty()) {
        bool ok = false;
        // toShort also fails beyond 32767, so "40000" is treated like text: the top visible size
        // replaces it, or 8 if the list has none.
        int size = static_cast<int16_t>(edFontHeight->text().toShort(&ok));
        if (!ok) {
            size = topVisible(lbFontHeight).toShort(&ok);
            if (!ok)
                size = 8;
        }
        // An unlisted 13 stays 13, while 2 or -5 becomes 4.
        edFontHeight->setText(size > 3 ? QString::number(size) : QStringLiteral("4"));
    }
}

// The boxes are corrected before confirmByOk, so the confirmed values are the corrected ones.
void TTextDlg::btnOkClick() {
    CorrectBoxes();
    confirmByOk();
    savePlacement();
}

// Applies without closing. With no mediator, the boxes are still corrected and the button
// disabled, but nothing is applied.
void TTextDlg::DefaultBtnClick() {
    CorrectBoxes();
    DefaultBtn->setEnabled(false);
    if (TDlgMediator_Ge* m = Mediator())
        m->Apply();
}

} // namespace vantu::dialogs
