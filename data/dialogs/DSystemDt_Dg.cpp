/*
 * Builds one dialog for both the system date and the system time, with Kind choosing captions,
 * object names and units. User input goes from the widgets to the core, and the show functions
 * then copy the core's state back into the widgets. The flag m_filling is raised during that
 * copying, so the signals it causes are not taken for input. New and changed models come from a
 * modal designer, whose result passes through the core before the lists are filled again.
 */
#include "data/dialogs/DSystemDt_Dg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "data/dialogs/DFormatDesign_Dg.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace vantu::data {

namespace {

QLabel* heading(const char* Text) {
    auto* label = new QLabel(translated(Text));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The box only displays a result: it cannot be edited, and the blue text sets it apart from input
// fields.
QLineEdit* resultBox(const char* Name) {
    auto* box = named(new QLineEdit, Name);
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    box->setPalette(palette);
    return box;
}

} // namespace

TSystemFieldDlg::TSystemFieldDlg(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload,
                                 TFormatKind Kind)
    : TDefautDlg(std::make_unique<TSystemFieldCore>(Server, Mode, Reload, Kind),
                 translated(Kind == TFormatKind::Date ? "\"System date\" properties"
                                                      : "\"System time\" properties")) {
    const bool date = Kind == TFormatKind::Date;
    setObjectName(date ? QStringLiteral("TSystemFieldDtDlg") : QStringLiteral("TSystemFieldHrDlg"));
    setHelpContext(date ? 4518 : 4519);
    // The two base pages are hidden rather than removed, so their widgets live on and still take
    // up positions among the tabs. The increment page added below bears the title "Options" in
    // their place.
    for (TDlgPage hidden : {TDlgPage::Counter, TDlgPage::Options})
        Pages->setTabVisible(Pages->indexOf(pageOf(hidden)), false);

    auto* model = named(new QWidget, "tsModel");
    auto* box = new QVBoxLayout(model);
    box->addWidget(heading(date ? "Date format" : "Time format"));
    auto* select = new QLabel(
        translated(date ? "Select a date format in the list below:"
                        : "Select a time format name in the formatted data list below: "));
    select->setWordWrap(true);
    box->addWidget(select);
    auto* row = new QHBoxLayout;
    lbxFormat = named(new QListWidget, date ? "lbxDateFormat" : "lbxTimeFormat");
    // With this policy Qt builds the context menu from the list's own actions, so adding pmDelete
    // and pmModify to the widget is enough.
    lbxFormat->setContextMenuPolicy(Qt::ActionsContextMenu);
    pmDelete = named(new QAction(translated("Delete"), lbxFormat), "pmDelete");
    pmModify = named(new QAction(translated("Modify"), lbxFormat), "pmModify");
    lbxFormat->addAction(pmDelete);
    lbxFormat->addAction(pmModify);
    row->addWidget(lbxFormat, 1);
    auto* buttons = new QVBoxLayout;
    btNewFormat = named(new QPushButton(translated("New...")), "btNewFormat");
    btProperties = named(new QPushButton(translated("Properties...")), "btProperties");
    buttons->addWidget(btNewFormat);
    buttons->addWidget(btProperties);
    buttons->addStretch(1);
    row->addLayout(buttons);
    box->addLayout(row, 1);
    box->addWidget(heading("Preview"));
    edResult = resultBox(date ? "edDateResult" : "edTimeResult");
    box->addWidget(edResult);
    insertPage(1, model, translated("Model"));

    auto* options = named(new QWidget, "tsIncrement");
    auto* obox = new QVBoxLayout(options);
    obox->addWidget(heading(date ? "Date increment" : "Time increment"));
    cbIncrement = named(
        new QCheckBox(translated(date ? "Add a value to your date" : "Add a value to your time")),
        date ? "cbIncrementDate" : "cbIncrementTime");
    obox->addWidget(cbIncrement);
    auto* first =
        new QLabel(translated("First select a unit of increment and then enter a value:"));
    first->setWordWrap(true);
    obox->addWidget(first);
    auto* units = new QHBoxLayout;
    units->addWidget(new QLabel(translated(date ? "Unit:" : "Unit :")));
    lbIncrement = named(new QListWidget, date ? "lbIncDate" : "LBIncTime");
    lbIncrement->addItems(system().UnitNames());
    // Room for three rows, the longest unit list. With a row of 18 pixels and a frame of 1 this
    // gives 18 * 3 + 2 + 4 = 60. The items must be added before, since an empty list has no row
    // height to offer.
    lbIncrement->setMaximumHeight(lbIncrement->sizeHintForRow(0) * 3 +
                                  2 * lbIncrement->frameWidth() + 4);
    units->addWidget(lbIncrement, 1);
    units->addWidget(new QLabel(translated(date ? "Value:" : "Value :")));
    spIncrement = named(new QSpinBox, date ? "spIncrementValue" : "spIncrementTime");
    // A spin box starts with the range 0 to 99, which would refuse negative increments and cut
    // larger stored ones. Half the int range allows about a thousand million either way.
    spIncrement->setRange(INT_MIN / 2, INT_MAX / 2);
    units->addWidget(spIncrement);
    obox->addLayout(units);
    obox->addWidget(heading("Preview"));
    edResultView = resultBox(date ? "edDateResultView" : "SystemTimeResultView");
    obox->addWidget(edResultView);
    obox->addStretch(1);
    insertPage(2, options, translated("Options"));

    connect(lbxFormat, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (m_filling)
            return;
        system().PreviewModel(Row);
        showPreview();
    });
    connect(lbxFormat, &QListWidget::itemDoubleClicked, this, [this] { ModifyClick(); });
    connect(pmModify, &QAction::triggered, this, [this] { ModifyClick(); });
    connect(btProperties, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(pmDelete, &QAction::triggered, this, [this] { DeleteClick(); });
    connect(btNewFormat, &QPushButton::clicked, this, [this] { btNewFormatClick(); });
    // SetIncrement() resets unit and value, so the increment widgets are refreshed along with the
    // preview; this also enables or disables them.
    connect(cbIncrement, &QCheckBox::toggled, this, [this](bool On) {
        if (m_filling)
            return;
        system().SetIncrement(On);
        showIncrement();
        showPreview();
    });
    connect(lbIncrement, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (m_filling)
            return;
        // The core sets the value back to 0, and showIncrement() brings the spin box in line under
        // m_filling, so SetValue() is not called for it.
        system().SetUnit(Row);
        showIncrement();
    });
    // By default the signal comes with each keystroke: typing 12 reports 1 and then 12, and both
    // are previewed.
    connect(spIncrement, &QSpinBox::valueChanged, this, [this](int Value) {
        if (m_filling)
            return;
        // False means the moved moment is not valid. The focus stays on the spin box for a
        // correction, and the preview shown next is the last good one.
        if (!system().SetValue(Value))
            spIncrement->setFocus();
        showPreview();
    });
    // The core has already previewed a model in its constructor, so the pages can be filled now;
    // loadPages() fills them again with the field's values.
    showModels();
    showIncrement();
}

void TSystemFieldDlg::showModels() {
    // clear() and setCurrentRow() emit currentRowChanged. Unguarded, that would preview a model
    // and overwrite the default value with its text.
    m_filling = true;
    lbxFormat->clear();
    lbxFormat->addItems(system().Models);
    lbxFormat->setCurrentRow(system().Selected);
    m_filling = false;
    showPreview();
}

void TSystemFieldDlg::showPreview() {
    edResult->setText(system().Preview);
    edResultView->setText(system().Preview);
    // The default value on the base page follows the preview, because the core sets both together.
    edDefaultValue->setText(core().V.DefaultValue);
}

void TSystemFieldDlg::showIncrement() {
    // setChecked() emits toggled, and its handler would reset unit and value through
    // SetIncrement(): a stored increment of 3 months would turn into 0 days before the lines below
    // could show it.
    m_filling = true;
    const TSystemFieldCore& s = system();
    cbIncrement->setChecked(s.Increment);
    lbIncrement->setEnabled(s.Increment);
    spIncrement->setEnabled(s.Increment);
    edResultView->setEnabled(s.Increment);
    lbIncrement->setCurrentRow(s.Unit);
    spIncrement->setValue(s.Value);
    m_filling = false;
}

// Filling the lists makes no new preview, so the default value shown is the one held in V, such as
// a value stored with the field.
void TSystemFieldDlg::loadPages() {
    showModels();
    showIncrement();
    edDefaultValue->setText(core().V.DefaultValue);
}

void TSystemFieldDlg::btNewFormatClick() {
    TSystemFieldCore& s = system();
    // The designer has this dialog as owner but belongs to the unique_ptr; it is deleted on return
    // and Qt takes it off the owner's children.
    const std::unique_ptr<TFormatDesignDlg> designer = MakeFormatDesigner(s.format(), this);
    designer->core().ModelLanguage = flEnglish;
    if (designer->exec() == QDialog::Accepted)
        s.ModelAdded(designer->core().ModelName, designer->PreviewText());
    // Whatever the designer answered, the last model is shown.
    s.PreviewModel(static_cast<int>(s.Models.size()) - 1);
    showModels();
}

// Works on a core and an owner widget alone, so it needs no TSystemFieldDlg. The designer gets the
// stored name, parts and language before it opens; a cancel returns false and leaves the core
// untouched.
bool ModifySelectedModel(TSystemFieldCore& Core, QWidget* Owner) {
    if (Core.Selected < 0 || Core.Selected >= Core.Models.size())
        return false;
    const QString name = Core.Models[Core.Selected];
    const QString stored = ReadFormat(name, FormatSection(Core.format()));
    const std::unique_ptr<TFormatDesignDlg> designer = MakeFormatDesigner(Core.format(), Owner);
    designer->core().ModelName = name;
    QStringList parts;
    SplitFormatParts(stored, parts);
    designer->SetParts(parts);
    designer->core().ModelLanguage = LanguageOfFormat(stored);
    if (designer->exec() != QDialog::Accepted)
        return false;
    // The name is taken from the designer and not from the local copy, since it may have been
    // changed there.
    Core.ModelModified(designer->core().ModelName, designer->PreviewText());
    return true;
}

void TSystemFieldDlg::ModifyClick() {
    if (!ModifySelectedModel(system(), this))
        return;
    showModels();
    // ModelModified() has set unit and value back, so the increment page must be refreshed as well
    // as the list.
    showIncrement();
}

void TSystemFieldDlg::DeleteClick() {
    // A deletion leaves unit and value alone, so the list and the preview are enough to refresh.
    // On false there is nothing new to show.
    if (system().DeleteSelected())
        showModels();
}

} // namespace vantu::data
