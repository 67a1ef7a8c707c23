/*
 * Builds and runs the tabbed Options dialog as a view over TOptionIconModel: the page builders
 * read the model to fill the widgets, and the widgets write back either as they change or when OK
 * is pressed. Folder selections and the recent-files number go to the model at once, while the
 * unit and the two start-up boxes are copied in OkClick, just before the model's Ok decides
 * whether the dialog may close. Folder browsing and module dialogs go through replaceable function
 * members. The window placement is loaded on show and saved in done.
 */
#include "vantu/shell/options/MOptionIcon_Dg.h"

#include "common/VantuInterface.h"
#include "common/controls/FormLayout.h"
#include "common/controls/FormOptionsGettingDirectory.h"
#include "common/controls/IniParams.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "vantu/shell/MDialogControls.h"
#include "vantu/shell/options/MAdminSecure_Dg.h"
#include "vantu/shell/options/MDesign_Dg.h"
#include "vantu/shell/options/MFormulary_Dg.h"
#include "vantu/shell/options/MLanguage.h"
#include "vantu/shell/options/MLanguage_Dg.h"
#include "vantu/shell/options/MModuleOptions.h"
#include "vantu/shell/options/MPntServices_Dg.h"
#include "vantu/shell/options/MPrint_Dg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int kHelpTopic = 1502;

template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The model is made in the initializer list because the three page builders read it. The builders
// run before addTab, which then takes ownership of the pages they return.
TOptionIcon_DG::TOptionIcon_DG(QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<TOptionIconModel>()) {
    setObjectName(QStringLiteral("OptionIcon_DG"));
    setWindowTitle(TranslateText(QStringLiteral("Options")));

    PageControl = named(new QTabWidget, "PageControl");
    tsGeneral = buildGeneral();
    tsDirectories = buildDirectories();
    tsModules = buildModules();
    PageControl->addTab(tsGeneral, TranslateText(QStringLiteral("General")));
    PageControl->addTab(tsDirectories, TranslateText(QStringLiteral("Directories")));
    PageControl->addTab(tsModules, TranslateText(QStringLiteral("Modules")));
    // The modules page is the last tab but the one shown first.
    PageControl->setCurrentWidget(tsModules);

    btnOk = pushButton("btnOk", "OK");
    btnOk->setDefault(true);
    btnCancel = pushButton("btnCancel", "Cancel");
    btnHelp = pushButton("btnHelp", "Help");
    auto* all = new QVBoxLayout(this);
    all->addWidget(PageControl, 1);
    all->addLayout(dialogButtonRow({btnOk, btnCancel, btnHelp}));

    connect(btnOk, &QPushButton::clicked, this, &TOptionIcon_DG::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic, 0); });
    // Lets the model bring the folder page forward while it handles OK, for instance when a folder
    // is missing.
    m_model->ShowDirectoriesPage = [this] { PageControl->setCurrentWidget(tsDirectories); };

    chooseFolder = [this](const QString& start) {
        TFormOptionsGettingDirectory dialog(this);
        dialog.Path = start;
        return dialog.exec() == QDialog::Accepted ? dialog.Path : QString();
    };
    runModuleDialog = [this](QPushButton* b) { openModule(b); };

    m_params = std::make_unique<TIniParams>(this);
    m_params->setFilename(programState().DlgDesktopIniFile);
    m_params->setPositionName(QStringLiteral("OptionIcon_DG"));
    m_params->FormStorePosition = true;
}

// Defined here because the header only forward-declares TIniParams, and unique_ptr needs the
// complete type to delete it.
TOptionIcon_DG::~TOptionIcon_DG() = default;

QWidget* TOptionIcon_DG::buildGeneral() {
    auto* page = named(new QWidget, "tsGeneral");
    auto* units = new QGroupBox(TranslateText(QStringLiteral("Measure units")));
    rbInch = named(new QRadioButton(TranslateText(QStringLiteral("Inches"))), "rbInch");
    rbCm = named(new QRadioButton(TranslateText(QStringLiteral("Centimeters"))), "rbCm");
    rbMM = named(new QRadioButton(TranslateText(QStringLiteral("Millimeters"))), "rbMM");
    auto* unitBox = new QVBoxLayout(units);
    for (QRadioButton* r : {rbInch, rbCm, rbMM})
        unitBox->addWidget(r);
    // A model unit that is none of the three, such as muDots, leaves the buttons unticked, and
    // checkedUnit then hands back muDots.
    rbInch->setChecked(m_model->Unit == muInches);
    rbCm->setChecked(m_model->Unit == muCentimeters);
    rbMM->setChecked(m_model->Unit == muMillimeters);

    ckbLastOpenedFile =
        named(new QCheckBox(TranslateText(QStringLiteral("Number of last opened files :"))),
              "ckbLastOpenedFile");
    spLastOpenedFile = named(new TSpinPub, "spLastOpenedFile");
    spLastOpenedFile->core().setMinValue(TOptionIconModel::MinLastOpened);
    spLastOpenedFile->core().setMaxValue(TOptionIconModel::MaxLastOpened);
    spLastOpenedFile->setEditSize(40);
    fitSpin(spLastOpenedFile);
    ckbOpenLastDoc =
        named(new QCheckBox(TranslateText(QStringLiteral("Open last document on start"))),
              "ckbOpenLastDoc");
    chbLastModule = named(new QCheckBox(TranslateText(QStringLiteral("Open last module on start"))),
                          "chbLastModule");
    ckbOpenLastDoc->setChecked(m_model->OpenLastDoc);
    chbLastModule->setChecked(m_model->OpenLastModule);

    // Redraws the spin edit from the model, which decides both the number and whether it can be
    // edited: with the box unticked it shows 1 and is disabled, and ticking it brings the earlier
    // number back, 4 in the tests.
    const auto showLastOpened = [this] {
        spLastOpenedFile->setIntValue(m_model->LastOpenedValue());
        spLastOpenedFile->setEnabled(m_model->LastOpenedEnabled());
    };
    ckbLastOpenedFile->setChecked(m_model->LastOpenedChecked);
    showLastOpened();
    // Connected after the initial setChecked, so that filling the page does not run through
    // SetLastOpenedChecked. The model has to change first, since showLastOpened reads its new
    // state.
    connect(ckbLastOpenedFile, &QCheckBox::toggled, this, [this, showLastOpened](bool checked) {
        m_model->SetLastOpenedChecked(checked);
        showLastOpened();
    });
    // Edits reach the model only while the box is ticked, so the number shown for an unticked box
    // does not replace the remembered one.
    spLastOpenedFile->core().OnChange = [this](SpinPubCore&, double&, int32_t& value) {
        if (m_model->LastOpenedChecked)
            m_model->SetLastOpenedValue(value);
    };

    auto* recent = new QHBoxLayout;
    recent->addWidget(ckbLastOpenedFile);
    recent->addWidget(spLastOpenedFile);
    recent->addStretch(1);

    lbLanguages =
        named(new QLabel(TranslateText(QStringLiteral("Click on button for select language :"))),
              "lbLanguages");
    btnLanguages = pushButton("btnLanguages", "Languages...");
    connect(btnLanguages, &QPushButton::clicked, this, &TOptionIcon_DG::LanguagesClick);
    auto* language = new QHBoxLayout;
    language->setSpacing(39);
    language->addWidget(lbLanguages);
    language->addWidget(btnLanguages);
    language->addStretch(1);

    auto* box = new QVBoxLayout(page);
    box->addWidget(units);
    box->addSpacing(8);
    box->addLayout(recent);
    box->addWidget(ckbOpenLastDoc);
    box->addWidget(chbLastModule);
    box->addSpacing(8);
    box->addLayout(language);
    box->addStretch(1);
    return page;
}

// Index i ties together the model row, its three widgets and the grid line, while the tag is a
// separate number used for names and properties: row 0 has tag 1 in the tests, so its combo box is
// named cbDir1.
QWidget* TOptionIcon_DG::buildDirectories() {
    auto* page = named(new QWidget, "tsDirectories");
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(8);
    for (int i = 0; i < TOptionIconModel::DirectoryCount; ++i) {
        const TDirectoryRow& row = m_model->Rows.at(i);
        const QByteArray n = QByteArray::number(row.Tag);
        lbDirs[i] = new QLabel(row.Label);
        lbDirs[i]->setObjectName(QLatin1String("lbDir" + n));
        cbDirs[i] = new QComboBox;
        cbDirs[i]->setObjectName(QLatin1String("cbDir" + n));
        cbDirs[i]->setProperty("tag", row.Tag);
        cbDirs[i]->setMinimumContentsLength(30);
        cbDirs[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        btnDirs[i] = new QToolButton;
        btnDirs[i]->setObjectName(QLatin1String("btnDir" + n));
        btnDirs[i]->setText(QStringLiteral("..."));
        btnDirs[i]->setProperty("tag", row.Tag);
        grid->addWidget(lbDirs[i], i, 0);
        grid->addWidget(cbDirs[i], i, 1);
        grid->addWidget(btnDirs[i], i, 2);
        showRow(i);
        // The selection goes into the model at once, which is why OkClick does not read the combo
        // boxes.
        connect(cbDirs[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            m_model->Rows.at(i).Selected = index;
            cbDirs[i]->setToolTip(m_model->Rows.at(i).SelectedFolder());
        });
        connect(btnDirs[i], &QToolButton::clicked, this, [this, i] {
            const QString chosen =
                chooseFolder ? chooseFolder(m_model->Rows.at(i).SelectedFolder()) : QString();
            if (chosen.isEmpty())
                return;
            m_model->FolderChosen(i, chosen);
            showRow(i);
        });
    }
    grid->setRowStretch(TOptionIconModel::DirectoryCount, 1);
    return page;
}

void TOptionIcon_DG::showRow(int i) {
    const TDirectoryRow& row = m_model->Rows.at(i);
    // Without the blocker the index handler would write into the very row being shown. With
    // Selected at 2, clear() would report -1 and addItems() 0, and setCurrentIndex would then read
    // 0 from the model and lose the selection. As the handler stays silent, the tooltip is set by
    // hand below.
    const QSignalBlocker blocker(cbDirs[i]);
    cbDirs[i]->clear();
    cbDirs[i]->addItems(row.Items);
    cbDirs[i]->setCurrentIndex(row.Selected);
    cbDirs[i]->setToolTip(row.SelectedFolder());
}

// Lays out one line per table entry, with picture, description and button. The table holds the
// addresses of the button members, so the loop both creates a button and stores it; a null address
// marks the line without a button of its own.
QWidget* TOptionIcon_DG::buildModules() {
    auto* page = named(new QWidget, "tsModules");
    auto* grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);
    struct Row {
        QPushButton** button;
        const char* name;
        const char* text;
        QStyle::StandardPixmap picture;
        const char* description;
    };
    btnDatabase = pushButton("btnDatabase", "Database");
    btnVariableFields = pushButton("btnVariableFields", "Variable fields");
    const Row rows[] = {
        {&btnDesign, "btnDesign", "Design", QStyle::SP_DesktopIcon,
         "Create, update, delete your document/model helping with design graphic tools."},
        {&btnPrint, "btnPrint", "Print", QStyle::SP_FileDialogDetailedView,
         "This module allows to display the list of standard or predefined formularies before "
         "starting the printing."},
        {nullptr, nullptr, nullptr, QStyle::SP_DriveHDIcon,
         "Database module allows to display and manage your datasources and tables, dynamic "
         "fields and text catalogs."},
        {&btnFormulary, "btnFormulary", "Form", QStyle::SP_FileDialogContentsView,
         "Create, update or delete forms dedicated to your document printing."},
        {&btnAdmin, "btnAdmin", "Admin/Secure", QStyle::SP_ComputerIcon,
         "Access to document audit, system files saving, restoring action or deployment for a "
         "Client/Server, and manages user profiles."},
        {&btnPrintingServices, "btnPrintingServices", "Printing  services", QStyle::SP_DriveNetIcon,
         "This module displays the list of installed printers, activates the print server, "
         "manages printing history and document tracing."},
        {&btnDownload, "btnDownload", "Download", QStyle::SP_ArrowDown, ""},
    };
    int r = 0;
    for (const Row& row : rows) {
        auto* picture = new QLabel;
        picture->setPixmap(style()->standardIcon(row.picture).pixmap(32, 32));
        auto* description = new QLabel(TranslateText(QString::fromLatin1(row.description)));
        description->setWordWrap(true);
        description->setMinimumWidth(300);
        grid->addWidget(picture, r, 0, Qt::AlignTop);
        grid->addWidget(description, r, 1);
        if (row.button) {
            *row.button = pushButton(row.name, row.text);
            grid->addWidget(*row.button, r, 2, Qt::AlignVCenter);
            // The button pointer is captured by value because rows is gone by the time of a click.
            // runModuleDialog is looked up on each click, so a replacement set after construction
            // takes effect.
            connect(*row.button, &QPushButton::clicked, this, [this, b = *row.button] {
                if (runModuleDialog)
                    runModuleDialog(b);
            });
        } else {
            // The data-source module's buttons exist but are neither shown nor usable.
            for (QPushButton* b : {btnDatabase, btnVariableFields}) {
                // The page becomes their owner and destroys them, although no layout holds them.
                b->setParent(page);
                b->hide();
                b->setEnabled(false);
            }
        }
        if (row.button == &btnDownload) {
            picture->hide();
            description->hide();
            btnDownload->hide();
        }
        ++r;
    }
    // Must follow the loop, which creates btnFormulary. Without right 22 the button stays visible
    // but disabled.
    btnFormulary->setEnabled(OptionAuthorized(22));
    grid->setRowStretch(r, 1);
    return page;
}

// Picks the dialog by comparing pointers; a button not listed, such as btnDownload, does nothing.
// Each dialog is modal and lives until its exec returns. The design dialog gets the unit ticked at
// this moment, even if OK has not yet stored it.
void TOptionIcon_DG::openModule(QPushButton* b) {
    if (b == btnDesign) {
        TDesign_DG dialog(checkedUnit(), this);
        dialog.exec();
    } else if (b == btnPrint) {
        TPrint_DG dialog(this);
        dialog.exec();
    } else if (b == btnFormulary) {
        TFormulary_DG dialog(this);
        dialog.exec();
    } else if (b == btnAdmin) {
        TAdminSecure_DG dialog(this);
        dialog.exec();
    } else if (b == btnPrintingServices) {
        TPntServices_DG dialog(this);
        dialog.exec();
    }
}

TMetricsUnit TOptionIcon_DG::checkedUnit() const {
    if (rbInch->isChecked())
        return muInches;
    if (rbCm->isChecked())
        return muCentimeters;
    if (rbMM->isChecked())
        return muMillimeters;
    return muDots;
}

// An accepted language is passed on at once, without waiting for OK of this dialog.
void TOptionIcon_DG::LanguagesClick() {
    TLanguage_Dg dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        ChooseLanguage(dialog.SelectedCode());
}

// Collects the widgets that do not report their own changes, then lets the model decide. When Ok
// answers false the dialog stays open, so the user can change the input and press OK again.
void TOptionIcon_DG::OkClick() {
    m_model->Unit = checkedUnit();
    m_model->OpenLastDoc = ckbOpenLastDoc->isChecked();
    m_model->OpenLastModule = chbLastModule->isChecked();
    if (m_model->LastOpenedChecked)
        m_model->SetLastOpenedValue(spLastOpenedFile->IntValue());
    if (m_model->Ok())
        accept();
}

void TOptionIcon_DG::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_params->LoadPosition();
}

// QDialog's accept and reject both end here, so the placement is saved for OK, Cancel and Escape
// alike. Saving comes first because the base class hides the window.
void TOptionIcon_DG::done(int result) {
    m_params->SaveParams();
    QDialog::done(result);
}

} // namespace vantu
