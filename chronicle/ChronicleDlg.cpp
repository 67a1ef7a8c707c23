#include "chronicle/ChronicleDlg.h"

#include "chronicle/Chronicle_IN.h"
#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/controls/FormText.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IFormatModel_It.h"
#include "data/zDatTime.h"
#include "platform/com/ComObj.h"
#include "platform/numeric/Rounding.h"
#include "platform/ui/MessageService.h"
#include "vantu/automation/IGDI_It.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace vantu::chronicle {

namespace {

const QString Section = QStringLiteral("Historic parameters");
const QStringList CommonData{"DOCUMENT", "FORMAT NAME", "FORMAT SIZE", "PRINTER NAME", "PORT",
                             "QUANTITY", "DATE",        "TIME",        "OPERATOR"};
const QString DefaultLength = QStringLiteral("15");

QRadioButton* radio(const char* Name, const char* Text) {
    return named(new QRadioButton(translated(Text)), Name);
}

ComPtr<IIniFile_It> settings() {
    return GetIniFile(programState().ApplicationIniFile);
}

bool sameFile(const QString& A, const QString& B) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(A).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(B).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Whether a file of that name is there already, a link that leads nowhere included; a folder
// holds no definition, and no save goes into it.
bool definitionExists(const QString& File) {
    const QFileInfo info(File);
    return info.isSymLink() || (info.exists() && !info.isDir());
}

// The definition saved under its new name, the file of its old name goes. A name changed in
// letter case only is one file on a disk that ignores case: that file takes the new spelling.
void dropRenamed(const QString& Old, const QString& Saved) {
    if (sameFile(Old, Saved))
        QFile::rename(Old, Saved);
    else
        QFile::remove(Old);
}

} // namespace

THistoricDlg::THistoricDlg(THistoric& Definition, bool LocalMode, const QString& CallerName,
                           const QStringList& PublicFields, QStringList& OtherFields,
                           QWidget* Parent)
    : QDialog(Parent), Definition(Definition), LocalMode(LocalMode), CallerName(CallerName),
      PublicFields(PublicFields), OtherFields(OtherFields) {
    if (auto ini = settings())
        GlobalNames = TChronicle_IN::readGlobals(*ini);
    build();
    OriginalName = Definition.LabelName;
    showDefinition();
    Editing = !Definition.Filename.isEmpty();
    if (Editing && LocalMode)
        loadDocumentVariables(Definition.DocumentPath);
    else
        fillVariables();
}

void THistoricDlg::build() {
    setObjectName(QStringLiteral("HistoricDlg"));
    m_pages = named(new QTabWidget(this), "PageControl");

    // General
    auto* general = new QWidget;
    edReportName = named(new QLineEdit, "edReportName");
    btnBrowseDoc = named(new QPushButton(QStringLiteral("...")), "btnBrowseDoc");
    btnBrowseDoc->setToolTip(translated("Click here to choose a document"));
    btnBrowseDoc->setVisible(LocalMode);
    HistoricNameEdit = named(new QLineEdit, "HistoricNameEdit");
    HistoricNameEdit->setReadOnly(true);
    auto* glance = named(new QPushButton(QStringLiteral("...")), "LocalGlanceButton");
    auto* reset = named(new QPushButton(translated("Reset")), "LocalInitButton");
    auto* names = new QGridLayout;
    names->addWidget(named(new QLabel(LocalMode ? translated("Document Name") + QStringLiteral(" :")
                                                : translated("Report Name") + QStringLiteral(" :")),
                           "lbReportName"),
                     0, 0);
    names->addWidget(edReportName, 0, 1);
    names->addWidget(btnBrowseDoc, 0, 2);
    names->addWidget(new QLabel(translated("Report File:")), 1, 0);
    names->addWidget(HistoricNameEdit, 1, 1);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(glance);
    fileButtons->addWidget(reset);
    names->addLayout(fileButtons, 1, 2);

    auto* limit = named(new QGroupBox(translated("File Size Limitation")), "gbLimit");
    m_bySize = radio("rbBySize", "By Size (KByte)");
    m_size = named(new QSpinBox, "seSize");
    m_size->setRange(1, 30000);
    m_size->setValue(100);
    m_byDays = radio("rbByDays", "By Date (Days of Use)");
    m_days = named(new QSpinBox, "seDays");
    m_days->setRange(1, 365);
    m_days->setValue(30);
    m_until = radio("rbUntil", "Until");
    m_untilDate = named(new QDateEdit(QDate::currentDate()), "dtUntil");
    m_untilDate->setCalendarPopup(true);
    m_maxSize = radio("rbMaxSize", "Hard Disk Limitation");
    auto* limits = new QGridLayout(limit);
    limits->addWidget(m_bySize, 0, 0);
    limits->addWidget(m_size, 0, 1);
    limits->addWidget(m_byDays, 1, 0);
    limits->addWidget(m_days, 1, 1);
    limits->addWidget(m_until, 2, 0);
    limits->addWidget(m_untilDate, 2, 1);
    limits->addWidget(m_maxSize, 3, 0);

    auto* storage =
        named(new QGroupBox(translated("Before each printing series, you wish to:")), "gbStorage");
    m_cumul = radio("rbCumul", "Add new information");
    m_init = radio("rbInit", "Delete last report content");
    auto* storages = new QVBoxLayout(storage);
    storages->addWidget(m_cumul);
    storages->addWidget(m_init);

    auto* overflow = named(new QGroupBox(translated(
                               "Select the action to operate in case of file capacity overflow:")),
                           "gbOverflow");
    m_newFile = radio("rbNewFile", "Save in a temporary file and reset");
    m_stop = radio("rbStop", "Stop writing");
    auto* overflows = new QVBoxLayout(overflow);
    overflows->addWidget(m_newFile);
    overflows->addWidget(m_stop);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(names);
    generalLayout->addWidget(limit);
    generalLayout->addWidget(storage);
    generalLayout->addWidget(overflow);
    generalLayout->addStretch(1);

    // Data
    auto* data = new QWidget;
    FixedFieldsListBox = named(new QListWidget, "FixedFieldsListBox");
    FixedFieldsListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FixedFieldsListBox->addItems(CommonData);
    VariablesFieldsListBox = named(new QListWidget, "VariablesFieldsListBox");
    VariablesFieldsListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FieldsListBox = named(new QListWidget, "FieldsListBox");
    auto* add = named(new QPushButton(QStringLiteral(">>")), "btnAdd");
    auto* addAll = named(new QPushButton(translated("All  >>")), "btnAddAll");
    auto* remove = named(new QPushButton(QStringLiteral("<< ")), "btnRemove");
    auto* removeAll = named(new QPushButton(translated("<< None")), "btnRemoveAll");
    auto* sources = new QVBoxLayout;
    sources->addWidget(new QLabel(translated("Common Data:")));
    sources->addWidget(FixedFieldsListBox);
    sources->addWidget(new QLabel(translated("Variable Data:")));
    sources->addWidget(VariablesFieldsListBox);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {add, addAll, remove, removeAll})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(translated("Variable Report Selected:")));
    chosen->addWidget(FieldsListBox);
    auto* lists = new QHBoxLayout;
    lists->addLayout(sources, 1);
    lists->addLayout(buttons);
    lists->addLayout(chosen, 1);
    auto* dateTime = named(new QGroupBox(translated("Date/Time Options")), "gbDateTime");
    m_datePreview = named(new QLineEdit, "edDatePreview");
    m_datePreview->setReadOnly(true);
    m_timePreview = named(new QLineEdit, "edTimePreview");
    m_timePreview->setReadOnly(true);
    auto* dateModel = named(new QPushButton(QStringLiteral("...")), "btnDateFormat");
    auto* timeModel = named(new QPushButton(QStringLiteral("...")), "btnTimeFormat");
    auto* previews = new QGridLayout(dateTime);
    previews->addWidget(new QLabel(translated("Date Format:")), 0, 0);
    previews->addWidget(m_datePreview, 0, 1);
    previews->addWidget(dateModel, 0, 2);
    previews->addWidget(new QLabel(translated("Time Format:")), 1, 0);
    previews->addWidget(m_timePreview, 1, 1);
    previews->addWidget(timeModel, 1, 2);
    connect(dateModel, &QPushButton::clicked, this, [this] { editModel(false); });
    connect(timeModel, &QPushButton::clicked, this, [this] { editModel(true); });
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addLayout(lists, 1);
    dataLayout->addWidget(dateTime);

    // Structure
    auto* structure = new QWidget;
    auto* format = named(new QGroupBox(translated("Select File Structure Format")), "gbStructure");
    m_variable = radio("rbVariable", "Variable");
    m_fixed = radio("rbFixed", "Fixed");
    m_formulary = radio("rbFormulary", "Formulary");
    auto* separator = named(new QGroupBox(translated("Separator")), "gbSeparator");
    m_sepTab = radio("rbSepTab", "Tabulation");
    m_sepOther = radio("rbSepOther", "Other");
    m_separator = named(new QLineEdit(QStringLiteral(";")), "edSeparator");
    m_separator->setMaxLength(1);
    m_sepNone = radio("rbSepNone", "None");
    auto* separators = new QGridLayout(separator);
    separators->addWidget(m_sepTab, 0, 0);
    separators->addWidget(m_sepOther, 1, 0);
    separators->addWidget(m_separator, 1, 1);
    separators->addWidget(m_sepNone, 2, 0);
    auto* delimiter = named(new QGroupBox(translated("Delimiter")), "gbDelimiter");
    m_delOther = radio("rbDelOther", "Other");
    m_delimiter = named(new QLineEdit(QStringLiteral("\"")), "edDelimiter");
    m_delimiter->setMaxLength(1);
    m_delNone = radio("rbDelNone", "None");
    auto* delimiters = new QGridLayout(delimiter);
    delimiters->addWidget(m_delOther, 0, 0);
    delimiters->addWidget(m_delimiter, 0, 1);
    delimiters->addWidget(m_delNone, 1, 0);
    m_lengths = named(new QListWidget, "LengthsListBox");
    m_length = named(new QSpinBox, "seLength");
    m_length->setRange(0, 9999);
    m_length->setValue(15);
    auto* fixedBox = new QGridLayout;
    fixedBox->addWidget(new QLabel(translated("Variable Name:")), 0, 0);
    fixedBox->addWidget(m_lengths, 1, 0);
    fixedBox->addWidget(new QLabel(translated("Data Length:")), 0, 1);
    fixedBox->addWidget(m_length, 1, 1, Qt::AlignTop);
    auto* formats = new QGridLayout(format);
    formats->addWidget(m_variable, 0, 0);
    formats->addWidget(separator, 1, 0);
    formats->addWidget(delimiter, 1, 1);
    formats->addWidget(m_fixed, 2, 0);
    formats->addLayout(fixedBox, 3, 0, 1, 2);
    formats->addWidget(m_formulary, 4, 0);
    auto* options = named(new QGroupBox(translated("Options")), "gbOptions");
    m_storeHeader =
        named(new QCheckBox(translated("Save variable name as header")), "cbStoreHeader");
    (new QVBoxLayout(options))->addWidget(m_storeHeader);
    auto* structureLayout = new QVBoxLayout(structure);
    structureLayout->addWidget(format);
    structureLayout->addWidget(options);
    structureLayout->addStretch(1);

    m_pages->addTab(general, translated("General"));
    m_pages->addTab(data, translated("Data"));
    m_pages->addTab(structure, translated("Structure"));

    auto* ok = named(new QPushButton(translated("OK")), "btnOK");
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(translated("Cancel")), "btnCancel");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(bottom);

    connect(ok, &QPushButton::clicked, this, &THistoricDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] {
        addFields(FixedFieldsListBox, true);
        addFields(VariablesFieldsListBox, true);
    });
    connect(addAll, &QPushButton::clicked, this, [this] { addFields(FixedFieldsListBox, false); });
    connect(remove, &QPushButton::clicked, this, &THistoricDlg::removeSelected);
    connect(removeAll, &QPushButton::clicked, this, &THistoricDlg::removeAll);
    connect(FieldsListBox, &QListWidget::itemDoubleClicked, this, &THistoricDlg::removeSelected);
    connect(FixedFieldsListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* I) {
        VariablesFieldsListBox->clearSelection();
        addOne(I->text(), true);
    });
    connect(VariablesFieldsListBox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* I) {
                FixedFieldsListBox->clearSelection();
                addOne(I->text(), false);
            });
    connect(FixedFieldsListBox, &QListWidget::itemPressed, this,
            [this] { VariablesFieldsListBox->clearSelection(); });
    connect(VariablesFieldsListBox, &QListWidget::itemPressed, this,
            [this] { FixedFieldsListBox->clearSelection(); });
    connect(m_pages, &QTabWidget::currentChanged, this, &THistoricDlg::pageChanged);
    connect(reset, &QPushButton::clicked, this, &THistoricDlg::resetReport);
    connect(glance, &QPushButton::clicked, this, &THistoricDlg::chooseReport);
    connect(btnBrowseDoc, &QPushButton::clicked, this, &THistoricDlg::chooseDocument);
    connect(m_lengths, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (Row >= 0)
            m_length->setValue(Definition.Lengths.value(Row).toInt());
    });
    connect(m_length, &QSpinBox::valueChanged, this, [this](int Value) {
        const int row = std::max(m_lengths->currentRow(), 0);
        if (row < Definition.Lengths.size())
            Definition.Lengths[row] = QString::number(Value);
    });
    connect(edReportName, &QLineEdit::editingFinished, this,
            [this] { Definition.DocumentPath = edReportName->text(); });
    for (QListWidget* list : {FixedFieldsListBox, VariablesFieldsListBox, FieldsListBox, m_lengths})
        paintRows(list);
    m_pages->setCurrentIndex(0);
}

void THistoricDlg::paintRows(QListWidget* List) {
    for (int i = 0; i < List->count(); ++i)
        List->item(i)->setBackground(i % 2 ? QColor(226, 238, 241) : QColor(247, 245, 244));
}

void THistoricDlg::showDefinition() {
    m_storeHeader->setChecked(Definition.StoreHeader);
    HistoricNameEdit->setText(Definition.Filename);
    edReportName->setText(Definition.DocumentPath);
    (Definition.Storage == Init ? m_init : m_cumul)->setChecked(true);
    switch (Definition.Limit.LimitType) {
    case BySize:
        m_bySize->setChecked(true);
        m_size->setValue(int(RoundHalfEven(Definition.Limit.LimitSize / 1000.0)));
        break;
    case ByDays:
        m_byDays->setChecked(true);
        m_days->setValue(Definition.Limit.LimitDate);
        break;
    case ByMaxSize:
        m_maxSize->setChecked(true);
        break;
    case ByDatetime: {
        m_until->setChecked(true);
        int y = 0, m = 0, d = 0;
        DecodeDate(Definition.Limit.LimitDatetime, y, m, d);
        m_untilDate->setDate(QDate(y, m, d));
        break;
    }
    }
    switch (Definition.DisplayFormat.DisplayType) {
    case Tabulary:
        m_variable->setChecked(true);
        break;
    case Formulary:
        m_formulary->setChecked(true);
        break;
    case Fixed:
        m_fixed->setChecked(true);
        break;
    }
    const TDisplayFormat& format = Definition.DisplayFormat;
    if (format.SeparatorType == No) {
        m_sepNone->setChecked(true);
        m_separator->clear();
    } else if (format.SeparatorType == Tabulation) {
        m_sepTab->setChecked(true);
    } else {
        m_sepOther->setChecked(true);
        m_separator->setText(format.Separator);
    }
    (format.Delimited ? m_delOther : m_delNone)->setChecked(true);
    m_delimiter->setText(format.Delimited ? format.Delimitator : QString());
    FieldsListBox->clear();
    for (const QString& name : Definition.Header)
        FieldsListBox->addItem(THistoric::InternalToDisplay(name));
    paintRows(FieldsListBox);
    (Definition.Limit.LimitOption == loStopWriteOnLimit ? m_stop : m_newFile)->setChecked(true);
}

void THistoricDlg::fillVariables() {
    VariablesFieldsListBox->clear();
    // A document's own variable shows one picture, every other entry the other.
    const QIcon document = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon other = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const QString& name : PublicFields)
        VariablesFieldsListBox->addItem(new QListWidgetItem(other, name));
    for (const QString& name : OtherFields)
        VariablesFieldsListBox->addItem(new QListWidgetItem(document, name));
    paintRows(VariablesFieldsListBox);
}

void THistoricDlg::loadDocumentVariables(const QString& Path) {
    OtherFields.clear();
    if (!QFileInfo(Path).isFile()) {
        messages().messageBox(
            translated("Document not found: Only the public fields are disponible"), QString(),
            mtWarning, mbOK);
        fillVariables();
        return;
    }
    try {
        const ComPtr<IGDI_It> gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
        if (const QStringList* names = gdi ? gdi->GetVariableNamesOf(Path) : nullptr)
            for (const QString& name : *names)
                if (!PublicFields.contains(name, Qt::CaseInsensitive))
                    OtherFields << name;
    } catch (const std::exception& E) {
        // Raised out of a page change the error would end the program: the public fields
        // stay, and the log says why the document's are missing.
        LogError(QStringLiteral("ChronicleDlg"), QStringLiteral("THistoricDlg"),
                 QStringLiteral("LoadVariables"), Path, &E, Continuable);
    }
    fillVariables();
}

void THistoricDlg::chooseDocument() {
    const QString file = messages().openFileName(QString(), GetDocumentsDirectory(),
                                                 QStringLiteral("Vantu Document|*.dct"));
    if (file.isEmpty())
        return;
    edReportName->setText(file);
    Definition.DocumentPath = file;
    Definition.LabelName = CopyBeforeFirstDot(QFileInfo(file).fileName());
    loadDocumentVariables(file);
}

void THistoricDlg::editModel(bool Time) {
    QString& model = Time ? Definition.TimeFormat : Definition.DateFormat;
    QStringList parts;
    SplitFormatParts(model, parts);
    try {
        // The designers belong to the Data library, reached by their class like its other
        // objects.
        const ComPtr<IFormatModel_It> designers =
            InterfaceCast<IFormatModel_It>(CreateComObject(CLASS_FormatModel));
        if (!designers || !designers->EditParts(Time, parts, this))
            return;
    } catch (const std::exception& E) {
        // Without the Data library the model stays as it was, as on Cancel.
        LogError(QStringLiteral("ChronicleDlg"), QStringLiteral("THistoricDlg"),
                 QStringLiteral("EditModel"), QString(), &E, Continuable);
        return;
    }
    model = JoinFormatParts(parts);
    refreshPreviews();
}

void THistoricDlg::addOne(const QString& Text, bool Common) {
    FieldsListBox->addItem(Text);
    Definition.Header << (Common ? THistoric::DisplayToInternal(Text) : Text);
    Definition.Lengths << DefaultLength;
    paintRows(FieldsListBox);
}

void THistoricDlg::addFields(QListWidget* List, bool OnlySelected) {
    const bool common = List == FixedFieldsListBox;
    for (int i = 0; i < List->count(); ++i) {
        QListWidgetItem* item = List->item(i);
        if (OnlySelected && !item->isSelected())
            continue;
        if (FieldsListBox->findItems(item->text(), Qt::MatchExactly | Qt::MatchCaseSensitive)
                .isEmpty())
            addOne(item->text(), common);
    }
    List->setCurrentRow(-1);
}

void THistoricDlg::removeSelected() {
    const int row = FieldsListBox->currentRow();
    if (row < 0)
        return;
    delete FieldsListBox->takeItem(row);
    if (row < Definition.Header.size())
        Definition.Header.removeAt(row);
    if (row < Definition.Lengths.size())
        Definition.Lengths.removeAt(row);
    paintRows(FieldsListBox);
}

void THistoricDlg::removeAll() {
    FieldsListBox->clear();
    Definition.Header.clear();
    Definition.Lengths.clear();
}

void THistoricDlg::refreshPreviews() {
    QStringList parts;
    SplitFormatParts(Definition.DateFormat, parts);
    m_datePreview->setText(
        DecryptDate(parts, LanguageOfFormat(Definition.DateFormat), Definition.now()));
    SplitFormatParts(Definition.TimeFormat, parts);
    m_timePreview->setText(FormatTimeParts(parts, Definition.now()));
}

void THistoricDlg::pageChanged(int Page) {
    if (LocalMode)
        loadDocumentVariables(edReportName->text());
    if (Page == 2) {
        m_lengths->clear();
        for (int i = 0; i < FieldsListBox->count(); ++i)
            m_lengths->addItem(FieldsListBox->item(i)->text());
        paintRows(m_lengths);
        m_lengths->setCurrentRow(m_lengths->count() > 0 ? 0 : -1);
    }
    if (Page >= 1)
        refreshPreviews();
}

void THistoricDlg::resetReport() {
    const QString file = HistoricNameEdit->text();
    if (!QFile::exists(file))
        return;
    // Emptying a report loses every record it holds: the user confirms first.
    if (messages().messageBox(translated("Delete the report file %1?").arg(file), QString(),
                              mtConfirmation, mbYesNo, mrNo) == mrYes)
        QFile::remove(file);
}

void THistoricDlg::chooseReport() {
    const QString file = messages().saveFileName(
        translated("Report File:"), GetVariableFieldsDirectory(),
        translated("fichiers texte") + QStringLiteral("|*.txt"), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    HistoricNameEdit->setText(file);
    Definition.Filename = file;
}

void THistoricDlg::takeControls() {
    Definition.StoreHeader = m_storeHeader->isChecked();
    Definition.Filename = HistoricNameEdit->text();
    const QString report = edReportName->text();
    Definition.LabelName = LocalMode ? CopyBeforeFirstDot(QFileInfo(report).fileName()) : report;
    Definition.DocumentPath = report;
    // A local definition without a report file of its own writes beside its definition file.
    if (LocalMode && Definition.Filename.isEmpty())
        Definition.Filename = QDir(TChronicle_IN::historicDir())
                                  .filePath(Definition.LabelName + QStringLiteral(".txt"));
    Definition.Storage = m_init->isChecked() ? Init : Cumul;
    if (m_bySize->isChecked()) {
        Definition.Limit.LimitType = BySize;
        Definition.Limit.LimitSize = m_size->value() * 1000;
    } else if (m_byDays->isChecked()) {
        Definition.Limit.LimitType = ByDays;
        Definition.Limit.LimitDate = m_days->value();
    } else if (m_until->isChecked()) {
        Definition.Limit.LimitType = ByDatetime;
        const QDate date = m_untilDate->date();
        Definition.Limit.LimitDatetime = EncodeDate(date.year(), date.month(), date.day());
    } else {
        Definition.Limit.LimitType = ByMaxSize;
    }
    TDisplayFormat& format = Definition.DisplayFormat;
    if (m_variable->isChecked()) {
        format.DisplayType = Tabulary;
        if (m_sepTab->isChecked()) {
            format.SeparatorType = Tabulation;
        } else if (m_sepOther->isChecked()) {
            format.SeparatorType = Other;
            format.Separator = m_separator->text().left(1);
        } else {
            format.SeparatorType = No;
        }
        format.Delimited = m_delOther->isChecked();
        if (format.Delimited)
            format.Delimitator = m_delimiter->text().left(1);
    } else {
        format.DisplayType = m_fixed->isChecked() ? Fixed : Formulary;
    }
    Definition.Limit.LimitOption = m_stop->isChecked() ? loStopWriteOnLimit : loNewFileOnLimit;
}

bool THistoricDlg::validate() {
    if (LocalMode) {
        const QString name = CopyBeforeFirstDot(QFileInfo(edReportName->text()).fileName());
        if (Editing || !QFile::exists(TChronicle_IN::definitionFile(name)))
            return true;
        return messages().messageBox(translated("File exists - Do you want to overwrite?"),
                                     QString(), mtConfirmation, mbYesNo) == mrYes;
    }
    if (HistoricNameEdit->text().isEmpty()) {
        messages().messageBox(translated("Nom de fichier historique manquant"), QString(),
                              mtWarning, mbOK);
        return false;
    }
    const QString report = edReportName->text();
    for (const QString& name : GlobalNames)
        if (name.compare(report, Qt::CaseInsensitive) == 0 &&
            OriginalName.compare(report, Qt::CaseInsensitive) != 0) {
            messages().messageBox(translated("Duplication de nom d'historique"), QString(),
                                  mtWarning, mbOK);
            return false;
        }
    if (fileOfAnotherDefinition(report)) {
        messages().messageBox(translated("Duplication de nom d'historique"), QString(), mtWarning,
                              mbOK);
        return false;
    }
    return true;
}

bool THistoricDlg::fileOfAnotherDefinition(const QString& Name) const {
    QString target;
    try {
        target = TChronicle_IN::definitionFile(Name);
    } catch (const std::exception&) {
        return false; // no file can bear that name; saving says so
    }
    if (!definitionExists(target))
        return false;
    QString own;
    try {
        if (!OriginalName.isEmpty())
            own = TChronicle_IN::definitionFile(OriginalName);
    } catch (const std::exception&) {
        // An old name that is no plain file name has no file of its own.
    }
    return own.isEmpty() || !sameFile(own, target);
}

void THistoricDlg::registerGlobal(const QString& Name) {
    auto ini = settings();
    if (!ini)
        return;
    QStringList names = GlobalNames;
    if (Editing) {
        const qsizetype index = names.indexOf(OriginalName);
        if (index >= 0)
            names.removeAt(index);
    }
    const QString current =
        ini->ReadString(Section, QStringLiteral("CurrentGlobalHistoric"), QString());
    // The definition in use, renamed, stays in use: prints go on into it.
    if (current.isEmpty() || (Editing && !OriginalName.isEmpty() && current == OriginalName))
        ini->WriteString(Section, QStringLiteral("CurrentGlobalHistoric"), Name);
    bool known = false;
    for (const QString& name : names)
        known |= name.compare(Name, Qt::CaseInsensitive) == 0;
    if (!known)
        names << Name;
    TChronicle_IN::writeGlobals(*ini, names);
    ini->UpdateFile();
}

void THistoricDlg::accept() {
    if (LocalMode &&
        (edReportName->text().isEmpty() || (!QFile::exists(edReportName->text()) && !Editing))) {
        messages().messageBox(translated("Please Choose a document"), QString(), mtWarning, mbOK);
        btnBrowseDoc->setFocus();
        return;
    }
    if (!validate())
        return;
    takeControls();
    // Checked before anything is written: a name that is no plain file name stops here.
    QString target;
    try {
        target = TChronicle_IN::definitionFile(Definition.LabelName);
    } catch (const std::exception&) {
        messages().messageBox(translated("Incorrect file name"), QString(), mtWarning, mbOK);
        return;
    }
    QDir().mkpath(TChronicle_IN::historicDir());
    // Saved first, so that a failed save never leaves the old definition deleted; the dialog
    // stays open with the edits.
    try {
        Definition.SaveDefinition(target);
    } catch (const std::exception& E) {
        messages().messageBox(translated("The history definition cannot be saved: %1")
                                  .arg(QString::fromUtf8(E.what())),
                              QString(), mtError, mbOK);
        return;
    }
    if (Editing && !OriginalName.isEmpty() && OriginalName != Definition.LabelName) {
        try {
            dropRenamed(TChronicle_IN::definitionFile(OriginalName), target);
        } catch (const std::exception&) {
            // An old name that is no plain file name has no file in the folder to drop.
        }
    }
    if (!LocalMode)
        registerGlobal(Definition.LabelName);
    QDialog::accept();
}

void THistoricMng::Prepare() {
    Definition.LabelName = Name;
    if (!Name.isEmpty() && QFile::exists(TChronicle_IN::definitionFile(Name)))
        Definition.LoadDefinition(TChronicle_IN::definitionFile(Name));
    else
        // A new definition proposes a report of 100 KB: the stored default of one kilobyte
        // would rotate the file after a few records.
        Definition.Limit.LimitSize = NewDefinitionLimitSize;
    if (Definition.LabelName.isEmpty())
        Definition.LabelName = CopyBeforeFirstDot(Name);
}

int THistoricMng::EditGlobal(QWidget* Parent) {
    Prepare();
    THistoricDlg dialog(Definition, false, Name, PublicFields, OtherFields, Parent);
    dialog.setWindowTitle(TranslateText(QStringLiteral("Définition du fichier historique global")));
    return dialog.exec();
}

int THistoricMng::EditLocal(QWidget* Parent) {
    Prepare();
    THistoricDlg dialog(Definition, true, Name, PublicFields, OtherFields, Parent);
    dialog.setWindowTitle(TranslateText(QStringLiteral("Définition du fichier historique local")));
    return dialog.exec();
}

} // namespace vantu::chronicle
