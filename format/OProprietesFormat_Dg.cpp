/*
 * Shows the properties of a label format on three tabs and leaves the rules to
 * TProprietesFormatModel. A user action goes round in one direction: a handler set up in wire
 * calls the model, which changes the format and its view, and sync then copies that view back to
 * the widgets. While sync runs, m_syncing keeps its own writes from being taken for user input.
 * The spin edits are made before the model, which works on their cores, and the model before the
 * layout tab, which asks it where the edits belong.
 */
#include "format/OProprietesFormat_Dg.h"

#include "common/controls/SpinPub.h"
#include "common/zUtils.h"
#include "format/OFormatForms.h"
#include "format/OOptionsFormat_Dg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu::format {

namespace {

struct TSpinEntry {
    TPropEdit edit;
    const char* name;
    const char* caption;
    TValueType type;
    TSpinEnum tag;
};

// Needs one row for each TPropEdit, since the constructor and sync use every slot of m_spins. The
// tags start again at seAA for the layout tab, so a tag alone does not identify an edit.
constexpr TSpinEntry Spins[] = {
    {peLabWidth, "spLabWidth", "Width:", vtFloat, seAA},
    {peLabHeight, "spLabHeight", "Height:", vtFloat, seAB},
    {peXRadius, "spXRadius", "X radius:", vtFloat, seAC},
    {peYRadius, "spYRadius", "Y radius:", vtFloat, seAD},
    {pePgWidth, "spPgWidth", "Width:", vtFloat, seAA},
    {pePgHeight, "spPgHeight", "Height:", vtFloat, seAB},
    {peLMargin, "spLMargin", "Left margin:", vtFloat, seAC},
    {peTMargin, "spTMargin", "Top margin:", vtFloat, seAD},
    {peHGap, "spHGap", "H Gap:", vtFloat, seAE},
    {peVGap, "spVGap", "V Gap:", vtFloat, seAF},
    {peLabAcross, "spLabAcross", "Label across:", vtInt, seAG},
    {peLabDown, "spLabDown", "Label down:", vtInt, seAH},
    {peXOffset, "spXOffset", "X offset:", vtFloat, seAI},
    {peYOffset, "spYOffset", "Y offset:", vtFloat, seAJ},
};

const QColor HotColour(0xFF, 0xFF, 0xE1);

// A column of captioned edits, top to bottom, the rest of the height left free.
QVBoxLayout* column(const QList<QWidget*>& Widgets) {
    auto* box = new QVBoxLayout;
    for (QWidget* w : Widgets)
        box->addWidget(w);
    box->addStretch(1);
    return box;
}

int32_t helpTopic(uint8_t Kind) {
    switch (Kind) {
    case fkSimple:
        return 2913;
    case fkMultiple:
        return 2914;
    case fkPage:
        return 2915;
    default:
        return 2916;
    }
}

} // namespace

TProprietesFormatDlg::TProprietesFormatDlg(QWidget* Owner, bool IsNew, const QStringList& Names,
                                           TFormatGen& Format)
    : QDialog(Owner) {
    setObjectName(QStringLiteral("ProprietesFormatDlg"));
    resize(568, 507);
    TProprietesFormatModel::TEdits cores{};
    for (const TSpinEntry& s : Spins) {
        m_spins[s.edit] = MakeSpin(nullptr, s.name, s.type, s.tag);
        m_captions[s.edit] = MakeCaption(QLatin1String(s.caption), m_spins[s.edit]);
        cores[s.edit] = &m_spins[s.edit]->core();
    }
    spLabWidth = m_spins[peLabWidth];
    spLabHeight = m_spins[peLabHeight];
    spXRadius = m_spins[peXRadius];
    spYRadius = m_spins[peYRadius];
    spPgWidth = m_spins[pePgWidth];
    spPgHeight = m_spins[pePgHeight];
    spLMargin = m_spins[peLMargin];
    spTMargin = m_spins[peTMargin];
    spHGap = m_spins[peHGap];
    spVGap = m_spins[peVGap];
    spLabAcross = m_spins[peLabAcross];
    spLabDown = m_spins[peLabDown];
    spXOffset = m_spins[peXOffset];
    spYOffset = m_spins[peYOffset];
    // The model fills the edits here, before wire hooks OnChange, so loading the format does not
    // come back as user changes.
    m_model = std::make_unique<TProprietesFormatModel>(cores, IsNew, Names, Format);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of these three calls gives the tab numbers, which must match TPropTab: label 0,
    // layout 1, parameters 2.
    buildLabelTab();
    buildLayoutTab();
    buildParametersTab();

    btChangeUnit = new QPushButton;
    btChangeUnit->setObjectName(QStringLiteral("btChangeUnit"));
    btOk = new QPushButton(TranslateText(QStringLiteral("OK")));
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // In a QDialog, Enter presses an auto-default button. Without this, Enter after a typed
    // picture path could also press one of these.
    for (QPushButton* b : {btChangeUnit, btOk, btCancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btChangeUnit);
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);

    wire();
    sync();
}

// The members, the model among them, go before the QWidget base deletes the child edits, so the
// model does not outlive the cores it points to.
TProprietesFormatDlg::~TProprietesFormatDlg() = default;

void TProprietesFormatDlg::buildLabelTab() {
    tsLabel = new QWidget;
    tsLabel->setObjectName(QStringLiteral("tsLabel"));
    VisuLabel = new TPictureBox("VisuLabel", QSize(LabelPictureWidth, LabelPictureHeight));
    chCircular = new QCheckBox(TranslateText(QStringLiteral("Circular or oval")));
    chCircular->setObjectName(QStringLiteral("chCircular"));
    cbImage = new QComboBox;
    cbImage->setObjectName(QStringLiteral("cbImage"));
    cbImage->setEditable(true);
    // The list belongs to the model. If the combo added a typed path itself, sync would find a
    // difference and fill the list again.
    cbImage->setInsertPolicy(QComboBox::NoInsert);
    cbImage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbImage->setMinimumContentsLength(20);
    SpeedButton1 = new QPushButton(QStringLiteral("..."));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    chbPrintBackground = new QCheckBox(TranslateText(QStringLiteral("Print Background")));
    chbPrintBackground->setObjectName(QStringLiteral("chbPrintBackground"));
    chbPrintBackground->hide();

    // The arrows of the label picture point left to the sizes and right to the radii.
    auto* grid = new QGridLayout(tsLabel);
    grid->addLayout(
        column({m_captions[peLabWidth], spLabWidth, m_captions[peLabHeight], spLabHeight}), 0, 0);
    grid->addWidget(VisuLabel, 0, 1);
    grid->addLayout(column({m_captions[peXRadius], spXRadius, m_captions[peYRadius], spYRadius}), 0,
                    2);
    auto* image = new QHBoxLayout;
    image->addWidget(MakeCaption(QStringLiteral("Image:"), cbImage));
    image->addWidget(cbImage, 1);
    image->addWidget(SpeedButton1);
    grid->addWidget(chCircular, 1, 0, 1, 3);
    grid->addLayout(image, 2, 0, 1, 3);
    grid->addWidget(chbPrintBackground, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    PageControl1->addTab(tsLabel, TranslateText(QStringLiteral("Label")));
}

void TProprietesFormatDlg::buildLayoutTab() {
    tsLayout = new QWidget;
    tsLayout->setObjectName(QStringLiteral("tsLayout"));
    VisuLayout = new TPictureBox("VisuLayout", QSize(LayoutPictureWidth, LayoutPictureHeight));
    btOptions = new QPushButton(TranslateText(QStringLiteral("Options")));
    btOptions->setObjectName(QStringLiteral("btOptions"));
    btOptions->setAutoDefault(false);
    // Each kind places its edits on the side its picture's arrows point to.
    QList<QWidget*> left, right;
    for (TPropEdit e : m_model->LeftEdits())
        left << m_captions[e] << m_spins[e];
    for (TPropEdit e : m_model->RightEdits())
        right << m_captions[e] << m_spins[e];
    right << btOptions;
    auto* grid = new QGridLayout(tsLayout);
    grid->addLayout(column(left), 0, 0);
    grid->addWidget(VisuLayout, 0, 1);
    grid->addLayout(column(right), 0, 2);
    // Edits the kind does not use stay out of sight.
    for (int e = pePgWidth; e < peCount; ++e)
        if (m_spins[e]->parent() == nullptr) {
            // No parent means that neither column took this edit, which is why the columns go into
            // the grid first. Without a parent it would belong to nobody and, once shown, open as
            // a window of its own.
            m_spins[e]->setParent(tsLayout);
            m_captions[e]->setParent(tsLayout);
            m_spins[e]->hide();
            m_captions[e]->hide();
        }
    // Tab goes back and forth between the two columns instead of down one of them. Each pair
    // starts where the one before ended, so their order matters.
    if (m_model->Format().Kind() == fkMultiple)
        for (auto [a, b] : {std::pair{spXOffset, spPgWidth},
                            {spPgWidth, spYOffset},
                            {spYOffset, spVGap},
                            {spVGap, spLabAcross}})
            setTabOrder(a, b);
    // Added for every kind, so that the parameters tab keeps its number; sync hides it where it is
    // not wanted.
    PageControl1->addTab(tsLayout, TranslateText(QStringLiteral("Layout")));
}

void TProprietesFormatDlg::buildParametersTab() {
    tsParameters = new QWidget;
    tsParameters->setObjectName(QStringLiteral("tsParameters"));
    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    edDescription = new QPlainTextEdit;
    edDescription->setObjectName(QStringLiteral("edDescription"));
    auto* box = new QVBoxLayout(tsParameters);
    box->addWidget(MakeCaption(QStringLiteral("Name:"), edName));
    box->addWidget(edName);
    box->addWidget(MakeCaption(QStringLiteral("Description"), edDescription));
    box->addWidget(edDescription, 1);
    PageControl1->addTab(tsParameters, TranslateText(QStringLiteral("Parameters")));
}

void TProprietesFormatDlg::wire() {
    for (const TSpinEntry& s : Spins) {
        const TPropEdit e = s.edit;
        SpinPubCore& core = m_spins[e]->core();
        // value is a reference, so the model can correct it. The sync afterwards is needed because
        // one change may also enable or disable another edit and redraw a picture.
        core.OnChange = [this, e](SpinPubCore&, double& value, int32_t&) {
            if (e <= peYRadius)
                m_model->ValueLabChange(e, value);
            else
                m_model->ValueLayoutChange(e, value);
            sync();
        };
        core.OnMouseMove = [this, e](SpinPubCore&) {
            m_model->MoveOverEdit(e);
            sync();
        };
        m_spins[e]->editBox()->installEventFilter(this);
    }
    for (QWidget* w :
         {tsLabel, tsLayout, static_cast<QWidget*>(VisuLabel), static_cast<QWidget*>(VisuLayout)}) {
        // Without tracking, Qt reports moves only while a button is held, and a highlight would
        // stay after the mouse has left the edit.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    edDescription->installEventFilter(this);
    // clicked comes from the user and not from setChecked in sync, so it needs no guard. The same
    // holds for activated on the combo and textEdited on the name.
    connect(chCircular, &QCheckBox::clicked, this, [this](bool on) {
        m_model->CircularClick(on);
        sync();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        m_model->ChooseImage();
        sync();
    });
    connect(cbImage, &QComboBox::activated, this, [this](int index) {
        m_model->ImageChosen(index);
        sync();
    });
    connect(cbImage->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        m_model->ImageEntered(cbImage->currentText());
        sync();
    });
    // currentChanged also fires when sync sets the tab, hence the guard.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (m_syncing)
            return;
        m_model->TabShown(tab);
        sync();
    });
    connect(edName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_model->NameChanged(text); });
    // setPlainText raises this signal too, so without the guard sync would feed its own text back.
    // The model drops a pasted line break, and the edit shows the joined text after the next sync.
    connect(edDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_syncing)
            m_model->DescriptionChanged(edDescription->toPlainText().split(QLatin1Char('\n')));
    });
    connect(btChangeUnit, &QPushButton::clicked, this, [this] {
        m_model->UnitClick();
        sync();
    });
    // The options dialog works on the same format and asks for a redraw through the callback. show
    // returns at once, so the dialog lives on the heap with this one as its parent.
    connect(btOptions, &QPushButton::clicked, this, [this] {
        auto* options = new TOptionsFormatDlg(this, m_model->Format(), [this] { RefreshLayout(); });
        options->move(pos() + QPoint(250, 250));
        options->show();
    });
    // sync runs even when the checks fail, since it brings up the tab and the focus the model
    // asked for.
    connect(btOk, &QPushButton::clicked, this, [this] {
        const bool ok = m_model->Ok();
        sync();
        if (ok)
            accept();
    });
    // The format has been changed in place all along and is not put back here; the caller learns
    // of the cancel from the dialog's result.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TProprietesFormatDlg::RefreshLayout() {
    m_model->RefreshLayout();
    sync();
}

// Copies from the view to the widgets, not the other way. The values of the spin edits are missing
// here because the model writes them to the cores directly.
void TProprietesFormatDlg::sync() {
    m_syncing = true;
    const TProprietesFormatModel::TView& v = m_model->View();
    setWindowTitle(v.Caption);
    for (int e = 0; e < peCount; ++e) {
        m_spins[e]->setVisible(v.EditVisible[e]);
        m_captions[e]->setVisible(v.EditVisible[e]);
        m_spins[e]->setEnabled(v.EditEnabled[e]);
        m_spins[e]->setColor(e == v.HotEdit ? HotColour : palette().color(QPalette::Base));
    }
    PageControl1->setTabVisible(ptLayout, v.LayoutTabVisible);
    PageControl1->setCurrentIndex(v.ActiveTab);
    btOptions->setVisible(v.OptionsVisible);
    chCircular->setChecked(v.Circular);
    QStringList items;
    for (int i = 0; i < cbImage->count(); ++i)
        items << cbImage->itemText(i);
    if (items != v.Images) {
        cbImage->clear();
        cbImage->addItems(v.Images);
    }
    // Selecting an item puts its text in the edit, so ImageText must come second: it may be a
    // typed path outside the list, or empty after a path that names no file.
    cbImage->setCurrentIndex(v.ImageIndex);
    if (cbImage->currentText() != v.ImageText)
        cbImage->setEditText(v.ImageText);
    // Writing the same text again would move the cursor while the user types. The description is
    // compared first for the same reason.
    if (edName->text() != v.Name)
        edName->setText(v.Name);
    if (edDescription->toPlainText() != v.Description)
        edDescription->setPlainText(v.Description);
    btChangeUnit->setText(v.UnitCaption);
    VisuLabel->setImage(m_model->LabelPicture());
    VisuLayout->setImage(m_model->LayoutPicture());
    // Comes after the tab switch, so the name is on screen when it takes the focus. The request is
    // cleared at once, or each later sync would pull the focus back here.
    if (v.FocusName) {
        edName->setFocus();
        m_model->NameFocused();
    }
    m_syncing = false;
}

// A move over a tab or its picture means the mouse is off the edits, so the highlight goes out.
// Such moves are still passed on; Enter in the description is swallowed by returning true.
bool TProprietesFormatDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseMove && (Watched == tsLabel || Watched == tsLayout ||
                                               Watched == VisuLabel || Watched == VisuLayout)) {
        m_model->MoveOverPage();
        sync();
    } else if (Event->type() == QEvent::KeyPress && Watched == edDescription) {
        // The description is one line: Enter types no line break.
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TProprietesFormatDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowFormatHelp(helpTopic(m_model->Format().Kind()));
        return;
    }
    if (Event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::format
