/*
 * Shows the variable field wizard as a stack of pages, one per step, driven by the buttons of a
 * step control. The page logic and the field under construction live in m_core; the widgets only
 * copy into it and back. On each move readPage stores the page being left, m_core decides where to
 * go, and showPage fills the page reached. The core of the chosen kind is replaced whenever a kind
 * page is passed, so the handlers ask for it each time and do nothing when another kind is active.
 * At the end the finished field goes to the caller's holder.
 */
#include "data/dialogs/DWizFields_Dg.h"

#include "common/controls/FormText.h"
#include "common/controls/MaskEdit.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "data/DDataModule.h"
#include "data/DTablestoreContextManager.h"
#include "data/dialogs/DCustomizedCore.h"
#include "data/dialogs/DFormatDesign_Dg.h"
#include "data/dialogs/DInputCore.h"
#include "data/dialogs/DRecordCore.h"
#include "data/dialogs/DRecord_Dg.h"
#include "data/dialogs/DSystemDtCore.h"
#include "data/dialogs/DSystemDt_Dg.h"
#include "data/dialogs/DValueListCore.h"
#include "data/dialogs/DValueList_Dg.h"
#include "data/zDATATreeCreation.h"
#include "platform/text/DelphiFormat.h"
#include "vantu/designer/gStepWizard.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

namespace vantu::data {

namespace {

// Once in the layout, the buttons are children of the same page body, and Qt makes sibling radio
// buttons exclusive by default. That is why the simple pages need no button group.
QRadioButton* radio(QVBoxLayout* Box, const char* Text, const char* Name) {
    auto* button = named(new QRadioButton(translated(Text)), Name);
    Box->addWidget(button);
    return button;
}

QLineEdit* view(const char* Name) {
    auto* box = named(new QLineEdit, Name);
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    box->setPalette(palette);
    return box;
}

} // namespace

// Builds all pages up front, before any field exists. The settings pages therefore start with
// neutral contents, and showPage fills those that depend on the kind's core once it has been
// created.
TWizFieldDlg::TWizFieldDlg(QWidget* Parent, TReloadField& Holder, TSvrMngField& Server)
    : QDialog(Parent), m_holder(Holder), m_core(Server) {
    setObjectName(QStringLiteral("TWizFieldDlg"));
    setWindowTitle(translated("Variable Field Wizard"));
    // With CustomizeWindowHint only the listed decorations appear: a title, but no close button,
    // since the wizard is to be left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Pages = named(new QStackedWidget, "NoteBook");
    // Unused indices keep the page numbers of the table.
    for (int i = 0; i <= wpFinish; ++i)
        Pages->addWidget(new QWidget);

    auto* welcome = new QWidget;
    auto* wbox = new QVBoxLayout(welcome);
    wbox->addWidget(
        new QLabel(translated("This wizard will help you to create a new variable field.")));
    wbox->addWidget(new QLabel(translated("To continue, click Next")));
    wbox->addStretch(1);
    page("WelcomePage", "Welcome to Variable Field wizard", welcome);

    auto* type = new QWidget;
    auto* tbox = new QVBoxLayout(type);
    rbInput = radio(tbox, "Input", "rbInput");
    rbDatabase = radio(tbox, "Database", "rbDatabase");
    rbSystem = radio(tbox, "System", "rbSystem");
    rbInput->setChecked(true);
    tbox->addStretch(1);
    page("FieldType", "Select your field type", type);

    auto* input = new QWidget;
    auto* ibox = new QVBoxLayout(input);
    rbStandard = radio(ibox, "Free", "rbStandard");
    rbValueList = radio(ibox, "Value List", "rbValueList");
    rbCustomed = radio(ibox, "Mask edit", "rbCustomed");
    rbStandard->setChecked(true);
    ibox->addStretch(1);
    page("FieldInputType", "Input variable field", input);

    auto* format = new QWidget;
    auto* fbox = new QVBoxLayout(format);
    rbAll = radio(fbox, "All characters", "rbAll");
    rbAlphabetic = radio(fbox, "Alphabetic ( A-Z, a-z )", "rbAlphabetic");
    rbNumeric = radio(fbox, "Numeric ( 0-9 )", "rbNumeric");
    rbAll->setChecked(true);
    auto* limits = new QGridLayout;
    rbLimits = named(new QRadioButton(translated("Do you want to set limits?")), "rbLimits");
    rbMaxiLength = named(new QRadioButton(translated("Do you want to determine a maxi size?")),
                         "rbMaxiLength");
    rbMaxiLength->setChecked(true);
    // the character type and the kind of limit are two choices of their own
    auto* chars = new QButtonGroup(format);
    for (QRadioButton* b : {rbAll, rbAlphabetic, rbNumeric})
        chars->addButton(b);
    auto* limitKind = new QButtonGroup(format);
    for (QRadioButton* b : {rbLimits, rbMaxiLength})
        limitKind->addButton(b);
    cbMinValue = named(new QCheckBox(translated("Minimum value:")), "cbMinValue");
    cbMaxValue = named(new QCheckBox(translated("Maximun value:")), "cbMaxValue");
    edMinValue = named(new QLineEdit, "edMinValue");
    edMaxValue = named(new QLineEdit, "edMaxValue");
    cbMinLength = named(new QCheckBox(translated("Minimum number of characters:")), "cbMinLength");
    cbMaxLength = named(new QCheckBox(translated("Maximum number of characters:")), "cbMaxLength");
    seMinLength = named(new QSpinBox, "seMinLength");
    seMaxLength = named(new QSpinBox, "seMaxLength");
    seMinLength->setRange(0, 255);
    seMaxLength->setRange(0, 255);
    seMinValue = named(new QDoubleSpinBox, "seMinValue");
    seMaxValue = named(new QDoubleSpinBox, "seMaxValue");
    // The numeric limits accept up to 99999999 in either direction with four decimals, so 0.12345
    // cannot be entered in full.
    for (QDoubleSpinBox* spin : {seMinValue, seMaxValue}) {
        spin->setRange(-99999999, 99999999);
        spin->setDecimals(4);
    }
    limits->addWidget(rbLimits, 0, 0, 1, 2);
    limits->addWidget(cbMinValue, 1, 0);
    // The text box and the number box share one grid cell for each limit; limitStates shows just
    // one of them, depending on whether the numeric character type is chosen.
    limits->addWidget(edMinValue, 1, 1);
    limits->addWidget(seMinValue, 1, 1);
    limits->addWidget(cbMaxValue, 2, 0);
    limits->addWidget(edMaxValue, 2, 1);
    limits->addWidget(seMaxValue, 2, 1);
    limits->addWidget(rbMaxiLength, 3, 0, 1, 2);
    limits->addWidget(cbMinLength, 4, 0);
    limits->addWidget(seMinLength, 4, 1);
    limits->addWidget(cbMaxLength, 5, 0);
    limits->addWidget(seMaxLength, 5, 1);
    fbox->addLayout(limits);
    fbox->addStretch(1);
    page("FieldFormat", "Standard dynamic field", format);
    // The states depend on the character type, the kind of limit and the four check boxes, so a
    // change of any of them recomputes the whole page. Switching an exclusive pair raises the
    // signal twice, which does no harm because limitStates only reads the current states.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rbLimits, rbMaxiLength, cbMinValue, cbMaxValue, cbMinLength, cbMaxLength, rbAll,
             rbAlphabetic, rbNumeric})
        connect(b, &QAbstractButton::toggled, this, [this] { limitStates(); });
    // The initial checks were set before the signals were connected, so the first states have to
    // be computed by hand.
    limitStates();

    auto* mask = new QWidget;
    auto* mbox = new QFormLayout(mask);
    MasksListBox = named(new QListWidget, "MasksListBox");
    // The items follow the order of PredefinedMasks, so that a list row serves directly as the
    // index into that table.
    for (int i = 0; i < TCustomizedDlgCore::PredefinedMasks().size(); ++i)
        MasksListBox->addItem(TranslateText(TCustomizedDlgCore::PredefinedMasks()[i].Description));
    InputMask = named(new QLineEdit, "InputMask");
    BlankEdit = named(new QLineEdit(QStringLiteral("_")), "BlankEdit");
    BlankEdit->setMaxLength(1);
    SaveMaskCheck = named(new QCheckBox(translated("With literal caracters")), "SaveMaskCheck");
    SaveMaskCheck->setChecked(true);
    edMaskTest = named(new TMaskEdit, "edMaskTest");
    mbox->addRow(translated("Select a mask:"), MasksListBox);
    mbox->addRow(translated("Create a mask:"), InputMask);
    mbox->addRow(translated("Space character:"), BlankEdit);
    mbox->addRow(SaveMaskCheck);
    mbox->addRow(translated("Test a mask:"), edMaskTest);
    page("FieldInputCustomed", "Customized field description", mask);
    // a mask chosen or typed brings its own space character and literal flag
    connect(MasksListBox, &QListWidget::currentRowChanged, this, [this](int Row) {
        auto* c = m_core.as<TCustomizedDlgCore>();
        // Row is -1 when the list loses its current item, and the core is null while no mask field
        // is being built.
        if (c == nullptr || Row < 0 || Row >= TCustomizedDlgCore::PredefinedMasks().size())
            return;
        c->MaskTaken(TCustomizedDlgCore::PredefinedMasks()[Row].Mask);
        c->NumMask = Row;
        // Shows what the core made of the mask. Setting the text in code raises no textEdited, so
        // the handler below does not run and reset NumMask.
        showMask();
    });
    connect(InputMask, &QLineEdit::textEdited, this, [this](const QString& Text) {
        auto* c = m_core.as<TCustomizedDlgCore>();
        if (c == nullptr)
            return;
        // With the list's signals blocked, dropping its selection cannot bring back a predefined
        // mask over the text being typed.
        const QSignalBlocker block(MasksListBox);
        MasksListBox->clearSelection();
        c->MaskTaken(Text);
        // The value -1 marks a mask that is not taken from the predefined list.
        c->NumMask = -1;
        showMask();
    });
    connect(BlankEdit, &QLineEdit::textEdited, this, [this](const QString& Text) {
        if (auto* c = m_core.as<TCustomizedDlgCore>()) {
            c->SpaceChanged(Text);
            showMask();
        }
    });
    connect(SaveMaskCheck, &QCheckBox::clicked, this, [this](bool Checked) {
        if (auto* c = m_core.as<TCustomizedDlgCore>()) {
            c->LiteralChanged(Checked);
            showMask();
        }
    });

    auto* values = new QWidget;
    auto* vbox = new QVBoxLayout(values);
    // The grid stays unbound here, and its commands do nothing until showPage gives it the rows of
    // the value-list core.
    SGValueList = named(new TValueGrid, "SGValueList");
    vbox->addWidget(SGValueList);
    page("FieldInputValueList", "Value list variable field", values);

    auto* record = new QWidget;
    auto* rbox = new QVBoxLayout(record);
    tvField = named(new QTreeWidget, "tvField");
    tvField->setHeaderHidden(true);
    rbox->addWidget(tvField, 1);
    auto* link = new QHBoxLayout;
    auto* btLink = named(new QPushButton(translated("Link")), "btLink");
    link->addWidget(btLink);
    link->addWidget(new QLabel(translated("Linked Field")));
    ConnexionFieldEdit = named(new QLineEdit(TRecordDlgCore::NoLink()), "ConnexionFieldEdit");
    ConnexionFieldEdit->setReadOnly(true);
    // a node dragged from the tree onto the box is linked
    tvField->setDragEnabled(true);
    tvField->setDragDropMode(QAbstractItemView::DragOnly);
    ConnexionFieldEdit->setAcceptDrops(true);
    // A read-only line edit refuses drops by itself, so eventFilter handles the drag events in its
    // place.
    ConnexionFieldEdit->installEventFilter(this);
    link->addWidget(ConnexionFieldEdit, 1);
    rbox->addLayout(link);
    page("FieldRecord", "Record variable field", record);
    connect(btLink, &QPushButton::clicked, this, &TWizFieldDlg::Connect);
    connect(tvField, &QTreeWidget::itemDoubleClicked, this, &TWizFieldDlg::Connect);

    auto* system = new QWidget;
    auto* sbox = new QVBoxLayout(system);
    rbDate = radio(sbox, "Date", "rbDate");
    rbTime = radio(sbox, "Time", "rbTime");
    rbDate->setChecked(true);
    sbox->addStretch(1);
    page("FieldSystem", "System variable field", system);

    // The date and time pages are built by the same code: index 0 stands for date and 1 for time,
    // in the widget arrays, the handlers and showSystem.
    for (int time = 0; time < 2; ++time) {
        auto* formats = new QWidget;
        auto* dbox = new QVBoxLayout(formats);
        lbxFormat[time] = named(new QListWidget, time ? "lbxTimeFormat" : "lbxDateFormat");
        dbox->addWidget(lbxFormat[time], 1);
        dbox->addWidget(new QLabel(translated("Formatted view:")));
        edFormatView[time] = view(time ? "edTimeView" : "edDateView");
        dbox->addWidget(edFormatView[time]);
        auto* create = named(new QPushButton(translated("New formatted data")),
                             time ? "btTimeCreate" : "btDateCreate");
        dbox->addWidget(create, 0, Qt::AlignLeft);
        page(time ? "FieldSystemHr" : "FieldSystemDt",
             time ? "Time format description" : "Date format description", formats);
        connect(create, &QPushButton::clicked, this,
                [this, time] { SystemFormatCreateClick(time); });
        // a right click selects the format and opens its menu
        miModify[time] =
            named(new QAction(translated("Modify"), this), time ? "MenuItem1" : "Modifier1");
        miDelete[time] =
            named(new QAction(translated("Delete"), this), time ? "MenuItem2" : "Supprimer1");
        auto* menu = named(new QMenu(lbxFormat[time]), time ? "pmTimeFormat" : "pmDateFormat");
        menu->addAction(miModify[time]);
        menu->addAction(miDelete[time]);
        lbxFormat[time]->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu opens only over an item, because Modify and Delete work on the selected format.
        connect(lbxFormat[time], &QWidget::customContextMenuRequested, this,
                [this, time, menu](const QPoint& At) {
                    QListWidgetItem* item = lbxFormat[time]->itemAt(At);
                    if (item == nullptr)
                        return;
                    // Making another item current runs the row handler below, which empties and
                    // refills the list through showSystem. The item pointer may be gone afterwards
                    // and must not be used again.
                    lbxFormat[time]->setCurrentItem(item);
                    menu->popup(lbxFormat[time]->viewport()->mapToGlobal(At));
                });
        connect(miModify[time], &QAction::triggered, this,
                [this, time] { SystemFormatModifyClick(time); });
        connect(miDelete[time], &QAction::triggered, this,
                [this, time] { SystemFormatDeleteClick(time); });
        connect(lbxFormat[time], &QListWidget::currentRowChanged, this, [this, time](int Row) {
            // The core sets up the preview for the row first, and showSystem then shows it. A row
            // of -1 means no current format and is skipped.
            if (auto* c = m_core.as<TSystemFieldCore>(); c != nullptr && Row >= 0) {
                c->PreviewModel(Row);
                showSystem(time);
            }
        });

        auto* inc = new QWidget;
        auto* nbox = new QVBoxLayout(inc);
        cbIncrement[time] =
            named(new QCheckBox(translated("Do you want to define an increment on your field?")),
                  time ? "CBIncrementHr" : "CBIncrementDt");
        nbox->addWidget(cbIncrement[time]);
        auto* row = new QHBoxLayout;
        lbIncrement[time] = named(new QListWidget, time ? "LBIncTime" : "LBIncDate");
        lbIncrement[time]->addItems(
            time ? QStringList{translated("Hour"), translated("Minute")}
                 : QStringList{translated("Day"), translated("Month"), translated("Year")});
        // Leaves room for three rows, as many as the date units need: with rows 16 pixels high and
        // a frame of 1, the limit is 48 + 2 + 4 = 54.
        lbIncrement[time]->setMaximumHeight(lbIncrement[time]->sizeHintForRow(0) * 3 +
                                            2 * lbIncrement[time]->frameWidth() + 4);
        row->addWidget(lbIncrement[time], 1);
        seIncrement[time] = named(new QSpinBox, time ? "SEIncTime" : "SEIncDate");
        // Half the int range each way, so negative increments can be entered as well as positive
        // ones.
        seIncrement[time]->setRange(INT_MIN / 2, INT_MAX / 2);
        row->addWidget(seIncrement[time]);
        nbox->addLayout(row);
        nbox->addWidget(new QLabel(translated("Formatted view:")));
        edIncrementView[time] = view(time ? "edTimeIncView" : "edDateIncView");
        nbox->addWidget(edIncrementView[time]);
        nbox->addStretch(1);
        page(time ? "FieldSystemHrInc" : "FieldSystemDtInc",
             time ? "Time increment" : "Date increment", inc);
        // The clicked signal comes from the user, not from setChecked, so refreshing the box in
        // showSystem does not set the increment again.
        connect(cbIncrement[time], &QCheckBox::clicked, this, [this, time](bool On) {
            if (auto* c = m_core.as<TSystemFieldCore>()) {
                c->SetIncrement(On);
                showSystem(time);
            }
        });
        connect(lbIncrement[time], &QListWidget::itemClicked, this, [this, time] {
            if (auto* c = m_core.as<TSystemFieldCore>()) {
                // The unit is passed as the row number, so the order of the items above matters:
                // Day, Month, Year are 0 to 2, and Hour, Minute are 0 and 1.
                c->SetUnit(lbIncrement[time]->currentRow());
                showSystem(time);
            }
        });
        connect(seIncrement[time], &QSpinBox::valueChanged, this, [this, time](int Value) {
            auto* c = m_core.as<TSystemFieldCore>();
            // Nothing is to be done when the core already holds this value.
            if (c == nullptr || c->Value == Value)
                return;
            // When the core refuses the value, the focus goes to the box, and showSystem below
            // then shows the value the core holds.
            if (!c->SetValue(Value))
                seIncrement[time]->setFocus();
            showSystem(time);
        });
    }

    auto* name = new QWidget;
    auto* nform = new QFormLayout(name);
    edName = named(new QLineEdit, "edName");
    edPrompt = named(new QLineEdit, "edPrompt");
    edDefault = named(new QLineEdit, "edDefault");
    cbDefault = named(new QComboBox, "cbDefault");
    lbDefault = new QLabel(translated("Default value:"));
    nform->addRow(translated("Name:"), edName);
    nform->addRow(translated("Prompt:"), edPrompt);
    edDefaultMask = named(new TMaskEdit, "edDefaultMask");
    // Three editors for the default value share one row; showPage shows the one that suits the
    // kind, or none for a system field.
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(edDefault);
    defaults->addWidget(cbDefault);
    defaults->addWidget(edDefaultMask);
    nform->addRow(lbDefault, defaults);
    page("FieldName", "Variable field name", name);

    auto* finish = new QWidget;
    auto* ebox = new QVBoxLayout(finish);
    ebox->addWidget(new QLabel(translated("To close the wizard, click Finish")));
    ebox->addStretch(1);
    page("FieldFinish", "Variable Field wizard has been successfully completed", finish);

    FieldWizard = named(new TStepWizard, "FieldWizard");
    FieldWizard->setBackCaption(translated("< &Back"));
    FieldWizard->setNextCaption(translated("&Next >"));
    FieldWizard->setAbortCaption(translated("&Cancel"));
    FieldWizard->setReadyCaption(translated("&Finish"));
    FieldWizard->setHelpCaption(translated("&Help"));
    FieldWizard->setNoteBook(Pages);
    FieldWizard->setEndPage(wpFinish);
    // The page must be read before the move, since the next page and the new field depend on the
    // choices on it. Direction 0 is forward; anything else goes back. The result of Next is not
    // needed: after a refusal m_core.Page already names the page to show, either the same one or
    // the one to correct, and showPage fills it again.
    FieldWizard->OnPageChanging = [this](int Direction, int& NewPage) {
        readPage(m_core.Page);
        if (Direction == 0)
            m_core.Next();
        else
            m_core.Back();
        NewPage = m_core.Page;
        showPage(NewPage);
    };
    FieldWizard->OnEndClick = [this](TStepWizard&) { FieldWizardEndClick(); };
    FieldWizard->OnHelpClick = [](TStepWizard&) { ShowHelpTopic(HelpTopic, 0); };

    auto* main = new QVBoxLayout(this);
    main->addWidget(Pages, 1);
    main->addWidget(FieldWizard);
    FieldWizard->SetPage(wpWelcome);
}

TWizFieldDlg::~TWizFieldDlg() = default;

// Puts a title above Body and sets the result in the stack at the index belonging to Name. The
// name has to be in the table: an unknown one gives index 0 and would replace the welcome page.
QWidget* TWizFieldDlg::page(const char* Name, const char* Title, QWidget* Body) {
    static const QHash<QString, int> index = {{"WelcomePage", wpWelcome},
                                              {"FieldType", wpFieldType},
                                              {"FieldInputType", wpInputType},
                                              {"FieldFormat", wpFieldFormat},
                                              {"FieldInputCustomed", wpCustomed},
                                              {"FieldInputValueList", wpValueList},
                                              {"FieldRecord", wpRecord},
                                              {"FieldSystem", wpSystem},
                                              {"FieldSystemDt", wpDate},
                                              {"FieldSystemDtInc", wpDateInc},
                                              {"FieldSystemHr", wpTime},
                                              {"FieldSystemHrInc", wpTimeInc},
                                              {"FieldName", wpName},
                                              {"FieldFinish", wpFinish}};
    auto* page = named(new QWidget, Name);
    auto* box = new QVBoxLayout(page);
    auto* title = new QLabel(translated(Title));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    box->addWidget(title);
    box->addWidget(Body, 1);
    const int i = index.value(QString::fromLatin1(Name));
    QWidget* old = Pages->widget(i);
    // Inserting pushes the placeholder one place up and removing it restores the count, so later
    // pages keep their numbers: for index 3 the placeholder moves to 4 and the following pages
    // return to their places once it is gone.
    Pages->insertWidget(i, page);
    Pages->removeWidget(old);
    // removeWidget only takes the page out of the stack and does not delete it.
    delete old;
    return page;
}

// Copies the widgets of the page being left into the core. It runs before moves in either
// direction, so input is also kept when the user goes back. Pages without input fall through to
// the default.
void TWizFieldDlg::readPage(int Page) {
    switch (Page) {
    case wpFieldType:
        // Goes through FieldTypeClicked instead of setting FieldType, because choosing Input or
        // Database also lets default names replace a column's name again.
        m_core.FieldTypeClicked(rbDatabase->isChecked() ? TWizFieldType::Database
                                : rbSystem->isChecked() ? TWizFieldType::System
                                                        : TWizFieldType::Input);
        break;
    case wpInputType:
        m_core.InputKind = rbValueList->isChecked()  ? ctValueList
                           : rbCustomed->isChecked() ? ctCustomed
                                                     : ctStandard;
        break;
    case wpSystem:
        m_core.SystemDate = rbDate->isChecked();
        break;
    case wpFieldFormat:
        if (auto* c = m_core.as<TInputDlgCore>()) {
            c->CharsChanged(rbNumeric->isChecked()      ? TInputChars::Numeric
                            : rbAlphabetic->isChecked() ? TInputChars::Alphabetic
                                                        : TInputChars::All);
            // Text and number limits are both copied, the hidden pair included, along with the
            // switches that say which limits are on.
            TInputCheckValues& v = c->C;
            v.CheckValue = rbLimits->isChecked();
            v.MinValueOn = cbMinValue->isChecked();
            v.MaxValueOn = cbMaxValue->isChecked();
            v.TextMin = edMinValue->text();
            v.TextMax = edMaxValue->text();
            v.SpinMin = seMinValue->value();
            v.SpinMax = seMaxValue->value();
            v.MinLengthOn = cbMinLength->isChecked();
            v.MaxLengthOn = cbMaxLength->isChecked();
            v.MinLength = seMinLength->value();
            v.MaxLength = seMaxLength->value();
        }
        break;
    case wpCustomed:
        if (auto* c = m_core.as<TCustomizedDlgCore>()) {
            // Only a mask that differs from the core's counts as typed. Taking it every time would
            // reset NumMask and lose the link to a predefined mask.
            if (InputMask->text() != c->Mask) {
                c->MaskTaken(InputMask->text());
                c->NumMask = -1;
            }
            c->SpaceChanged(BlankEdit->text());
            c->LiteralChanged(SaveMaskCheck->isChecked());
        }
        break;
    case wpValueList:
        // The grid edits the rows of the kind's core; a cell being typed in is taken.
        SGValueList->takeEdit();
        // The kind's core may go when another kind is chosen.
        SGValueList->setRows(nullptr);
        break;
    case wpName:
        m_core.Name = edName->text();
        m_core.Prompt = edPrompt->text();
        // Reads the editor that showPage made visible for this kind. For a system field this is
        // the hidden plain box, whose text nameChecks does not store.
        m_core.DefaultValue = m_core.as<TValueListDlgCore>()    ? cbDefault->currentText()
                              : m_core.as<TCustomizedDlgCore>() ? edDefaultMask->Value()
                                                                : edDefault->text();
        break;
    default:
        break;
    }
}

// Shows the state of the system core on both the format page and the increment page of this kind,
// so it can be called after any change on either of them.
void TWizFieldDlg::showSystem(int Time) {
    auto* c = m_core.as<TSystemFieldCore>();
    if (c == nullptr)
        return;
    {
        // Clearing the list and setting its row would raise currentRowChanged, whose handler calls
        // this method again. The block ends with the inner scope, as soon as the list is complete.
        const QSignalBlocker block(lbxFormat[Time]);
        lbxFormat[Time]->clear();
        lbxFormat[Time]->addItems(c->Models);
        lbxFormat[Time]->setCurrentRow(c->Selected);
    }
    edFormatView[Time]->setText(c->Preview);
    edIncrementView[Time]->setText(c->Preview);
    // The setters below would otherwise report to the handlers as if the user had made the change.
    // The blockers last until the method returns.
    const QSignalBlocker blockBox(cbIncrement[Time]);
    const QSignalBlocker blockUnit(lbIncrement[Time]);
    const QSignalBlocker blockValue(seIncrement[Time]);
    cbIncrement[Time]->setChecked(c->Increment);
    lbIncrement[Time]->setEnabled(c->Increment);
    seIncrement[Time]->setEnabled(c->Increment);
    edIncrementView[Time]->setEnabled(c->Increment);
    lbIncrement[Time]->setCurrentRow(c->Unit);
    seIncrement[Time]->setValue(c->Value);
}

// Fills the page about to be shown from the core. It runs after the move, so a core created by
// that move is already in place.
void TWizFieldDlg::showPage(int Page) {
    switch (Page) {
    case wpRecord:
        // The tree is built on the first visit to this page and kept for later ones.
        if (m_tree == nullptr)
            buildTree();
        ConnexionFieldEdit->setText(m_core.as<TRecordDlgCore>()
                                        ? m_core.as<TRecordDlgCore>()->LinkText
                                        : TRecordDlgCore::NoLink());
        break;
    case wpDate:
    case wpDateInc:
        showSystem(0);
        break;
    case wpTime:
    case wpTimeInc:
        showSystem(1);
        break;
    case wpValueList:
        // Binds the grid to the rows of the current core; readPage undoes this on leaving, so the
        // grid never keeps rows of a core that has been replaced.
        SGValueList->setRows(m_core.as<TValueListDlgCore>());
        break;
    case wpCustomed:
        showMask();
        break;
    case wpName: {
        edName->setText(m_core.Name);
        const bool list = m_core.as<TValueListDlgCore>() != nullptr;
        const bool system = m_core.as<TSystemFieldCore>() != nullptr;
        const bool mask = m_core.as<TCustomizedDlgCore>() != nullptr;
        // The default value is typed through the mask, so the masked box needs the current mask
        // before it is shown.
        if (mask)
            showMask();
        edDefaultMask->setVisible(mask);
        if (list) {
            // The values of every row, the selected index kept.
            const int kept = cbDefault->currentIndex();
            cbDefault->clear();
            cbDefault->addItems(m_core.as<TValueListDlgCore>()->Rows);
            // Clearing and refilling changes the selection, so the kept index is set again and
            // limited to the last row: 3 with only two rows left becomes 1. With nothing selected
            // before, -1 stays -1 and the box shows no value.
            cbDefault->setCurrentIndex(std::min(kept, cbDefault->count() - 1));
        }
        cbDefault->setVisible(list);
        // The plain text box remains for free input and record fields.
        edDefault->setVisible(!list && !system && !mask);
        lbDefault->setVisible(!system);
        edName->setFocus();
        break;
    }
    default:
        break;
    }
}

// Fills the tree with the database catalogue and gives the record core one entry for each field
// node. A failure is logged and leaves the page usable without links, so the wizard itself goes
// on.
void TWizFieldDlg::buildTree() {
    auto* record = m_core.as<TRecordDlgCore>();
    try {
        if (m_dataModule == nullptr)
            m_dataModule = std::make_unique<TdmSid>();
        // The builder works on the database of m_dataModule, which therefore has to exist first
        // and is kept as a member.
        m_tree = TRecordDlg::treeBuilderInUse()(m_dataModule->dbSID());
        m_tree->BuildTree();
        m_tree->FillTree(*tvField);
        tvField->expandAll();
    } catch (const std::exception& E) {
        // Without the catalogue nothing can be linked; the name page says so.
        LogError(QStringLiteral("DWizFields_Dg"), QStringLiteral("TWizFieldDlg"),
                 QStringLiteral("FieldWizardPageChanging"), QStringLiteral("Tree Error"), &E,
                 Continuable);
        return;
    }
    if (record == nullptr)
        return;
    const TTablestoreContextManager contexts;
    // The iterator visits nodes of every level, but only table and query fields enter the
    // catalogue. An entry is the context of the node plus its own name, so a node Price adds
    // FieldName=Price.
    for (QTreeWidgetItemIterator it(tvField); *it != nullptr; ++it) {
        const TCtxtType kind = TRecordDlg::NodeKind(*it);
        if (kind == ctField || kind == ctQField)
            record->Catalogue << contexts.GetRecordContext(*it) +
                                     QStringList{QStringLiteral("FieldName=") + (*it)->text(0)};
    }
}

// Links the current tree node to the record field. The Link button, a double click and a drop on
// the box all end here.
void TWizFieldDlg::Connect() {
    auto* record = m_core.as<TRecordDlgCore>();
    QTreeWidgetItem* item = tvField->currentItem();
    if (record == nullptr || item == nullptr)
        return;
    // Linking may change the field's name; comparing it with the old one shows whether the
    // column's name was taken.
    const QString before = record->V.Name;
    record->Connect(TRecordDlg::NodeKind(item), item->text(0),
                    TTablestoreContextManager().GetRecordContext(item));
    ConnexionFieldEdit->setText(record->LinkText);
    if (record->V.Name != before) {
        // The column's name was taken: default names no longer replace it.
        m_core.Name = record->V.Name;
        m_core.NameFromColumn = true;
    }
}

void TWizFieldDlg::SystemFormatCreateClick(int Time) {
    auto* c = m_core.as<TSystemFieldCore>();
    if (c == nullptr)
        return;
    // The designer runs modally, and a new model is added only when it is accepted; its preview
    // text goes along with the name.
    const std::unique_ptr<TFormatDesignDlg> designer =
        MakeFormatDesigner(Time ? TFormatKind::Time : TFormatKind::Date, this);
    if (designer->exec() == QDialog::Accepted)
        c->ModelAdded(designer->core().ModelName, designer->PreviewText());
    c->PreviewModel(static_cast<int>(c->Models.size()) - 1);
    showSystem(Time);
}

// Derives visibility and enabling from the checked buttons alone, so it can run at any time and in
// any order. Example: with limits, Numeric and the minimum checked, seMinValue is visible and
// enabled, edMinValue is hidden, and the length boxes are disabled.
void TWizFieldDlg::limitStates() {
    const bool values = rbLimits->isChecked();
    const bool numeric = rbNumeric->isChecked();
    cbMinValue->setEnabled(values);
    cbMaxValue->setEnabled(values);
    edMinValue->setVisible(!numeric);
    edMaxValue->setVisible(!numeric);
    seMinValue->setVisible(numeric);
    seMaxValue->setVisible(numeric);
    // The casts give both boxes the common type QWidget, without which the list in the loop has no
    // single element type. The hidden box is set too, so it is right when the character type
    // changes.
    for (QWidget* box : {static_cast<QWidget*>(edMinValue), static_cast<QWidget*>(seMinValue)})
        box->setEnabled(values && cbMinValue->isChecked());
    for (QWidget* box : {static_cast<QWidget*>(edMaxValue), static_cast<QWidget*>(seMaxValue)})
        box->setEnabled(values && cbMaxValue->isChecked());
    cbMinLength->setEnabled(!values);
    cbMaxLength->setEnabled(!values);
    seMinLength->setEnabled(!values && cbMinLength->isChecked());
    seMaxLength->setEnabled(!values && cbMaxLength->isChecked());
}

// Brings the mask page and the masked default box in line with the core. It runs on each keystroke
// in the mask box, so it writes only what differs and leaves the cursor in place.
void TWizFieldDlg::showMask() {
    const auto* c = m_core.as<TCustomizedDlgCore>();
    if (c == nullptr)
        return;
    if (InputMask->text() != c->Mask) {
        // Setting the text moves the cursor to the end, so its position is kept and limited to the
        // new length: position 5 in a mask of three characters becomes 3.
        const int cursor = InputMask->cursorPosition();
        InputMask->setText(c->Mask);
        InputMask->setCursorPosition(std::min(cursor, static_cast<int>(c->Mask.size())));
    }
    if (BlankEdit->text() != c->SpaceCaract)
        BlankEdit->setText(c->SpaceCaract);
    SaveMaskCheck->setChecked(c->LiteralCaract);
    // The boxes are left alone while the mask is unchanged, which keeps what was typed into them.
    // A null m_shownMask means that no mask has been shown yet; it compares equal to an empty one,
    // so the null test makes sure the first call still sets up the boxes.
    if (m_shownMask == c->Mask && !m_shownMask.isNull())
        return;
    // a new mask empties the test box and the default value, both typed through it
    m_shownMask = c->Mask;
    for (TMaskEdit* box : {edMaskTest, edDefaultMask}) {
        box->ClearValue();
        box->SetEditMask(c->Mask);
    }
    // The value goes in last, because the loop has just emptied the box and given it the mask the
    // value has to fit.
    edDefaultMask->SetValue(c->DefaultMasked);
}

// Handles drags over the link box and passes everything else on. Returning true keeps the line
// edit from treating the event itself.
bool TWizFieldDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != ConnexionFieldEdit)
        return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Drag enter and drag move events derive from QDropEvent in Qt, so the cast holds for
        // both. They have to be accepted, or no drop event would follow.
        static_cast<QDropEvent*>(Event)->acceptProposedAction();
        return true;
    case QEvent::Drop:
        static_cast<QDropEvent*>(Event)->acceptProposedAction();
        // The dropped data is not read: Connect takes the node from the tree's current item.
        Connect();
        return true;
    default:
        return QDialog::eventFilter(Watched, Event);
    }
}

void TWizFieldDlg::SystemFormatModifyClick(int Time) {
    auto* c = m_core.as<TSystemFieldCore>();
    // The list is refreshed only when a model was really modified; a false result leaves the page
    // as it is.
    if (c != nullptr && ModifySelectedModel(*c, this))
        showSystem(Time);
}

void TWizFieldDlg::SystemFormatDeleteClick(int Time) {
    auto* c = m_core.as<TSystemFieldCore>();
    if (c != nullptr && c->DeleteSelected())
        showSystem(Time);
}

void TWizFieldDlg::NextClick() {
    FieldWizard->NextClick();
}

void TWizFieldDlg::BackClick() {
    FieldWizard->BackClick();
}

// Serves the end button both as Cancel and as Finish: before the last page it rejects the dialog,
// on the last page it hands the field over and accepts.
void TWizFieldDlg::FieldWizardEndClick() {
    // Set before accept or reject, since closeEvent ignores a close as long as this is false.
    m_ended = true;
    if (!FieldWizard->IsLastPage()) {
        reject();
        return;
    }
    // The caller's holder receives the field only here, so a cancelled wizard leaves it untouched.
    if (m_core.Finish(m_holder)) {
        accept();
        return;
    }
    // The field was not handed over, so the dialog stays open and closing it is blocked again.
    m_ended = false;
}

void TWizFieldDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    // Only the end button closes the wizard.
    if (Event->key() == Qt::Key_Escape) {
        // Escape must not reach QDialog, whose own handler would reject the dialog.
        Event->ignore();
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Refuses a close request that did not come from the end button, for example one sent by the
// window system.
void TWizFieldDlg::closeEvent(QCloseEvent* Event) {
    if (!m_ended)
        Event->ignore();
}

} // namespace vantu::data
