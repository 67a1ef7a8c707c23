#include "vantu/dialogs/gDocProperties_Dg.h"

#include "common/controls/ChronicleCombo.h"
#include "common/controls/FormLayout.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantu {

namespace {

constexpr int kHelpTopic = 1110;

QLabel* label(const QString& text) {
    return new QLabel(TranslateText(text));
}

// A value label, named after its part in the form.
QLabel* value(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    return l;
}

QCheckBox* check(const char* name, const QString& text) {
    auto* c = new QCheckBox(TranslateText(text));
    c->setObjectName(QLatin1String(name));
    return c;
}

// A page of groups, one under the other, each under its section heading: the heading keeps
// itself 4 pixels from the page's sides (as it draws its rule up to the right side), the
// group's captions and controls are indented under it in two columns shared by every group,
// so that the values line up.
class PageLayout {
public:
    explicit PageLayout(QWidget* page) : m_grid(new QGridLayout(page)) {
        m_grid->setContentsMargins(4, 8, 4, 8);
        m_grid->setColumnMinimumWidth(0, 8);
        m_grid->setColumnStretch(2, 1);
    }
    void section(const QString& text) {
        auto* heading = new TLabelPub;
        heading->setText(TranslateText(text));
        m_grid->addWidget(heading, m_row++, 0, 1, 3);
    }
    // A control in the caption column and one in the value column; a missing second one
    // leaves the first the whole width.
    void row(QWidget* first, QWidget* second = nullptr) {
        if (second) {
            m_grid->addWidget(first, m_row, 1);
            m_grid->addWidget(second, m_row, 2);
        } else {
            m_grid->addWidget(first, m_row, 1, 1, 2);
        }
        ++m_row;
    }
    void row(QLayout* line) { m_grid->addLayout(line, m_row++, 1, 1, 2); }
    // Room between two groups, and the rest of the page under the last one.
    void gap() { m_grid->setRowMinimumHeight(m_row++, 6); }
    void end() { m_grid->setRowStretch(m_row, 1); }

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

} // namespace

TDocPropertiesDg::TDocPropertiesDg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DocPropertiesDg"));
    setWindowTitle(TranslateText(QStringLiteral("Document properties")));
    pages = new QTabWidget;

    // General: the icon and the name, then the file, its dates and its attributes.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("General"));
    pages->addTab(general, TranslateText(QStringLiteral("General")));
    PageLayout generalPage(general);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    DocNameEdit = new QLineEdit;
    DocNameEdit->setObjectName(QStringLiteral("DocNameEdit"));
    auto* name = new QHBoxLayout;
    name->setSpacing(16);
    name->addWidget(Image1);
    name->addWidget(DocNameEdit, 1);
    generalPage.row(name);
    generalPage.gap();
    TypeLabel = value("TypeLabel");
    PathLabel = value("PathLabel");
    SizeLabel = value("SizeLabel");
    ModelLbl = value("ModelLbl");
    CreationLbl = value("CreationLbl");
    ModificationLbl = value("ModificationLbl");
    AccessLbl = value("AccessLbl");
    generalPage.section(QStringLiteral("File"));
    generalPage.row(label(QStringLiteral("File type:")), TypeLabel);
    generalPage.row(label(QStringLiteral("Path:")), PathLabel);
    generalPage.row(label(QStringLiteral("Size:")), SizeLabel);
    generalPage.row(label(QStringLiteral("Model file: ")), ModelLbl);
    generalPage.gap();
    generalPage.section(QStringLiteral("Dates"));
    generalPage.row(label(QStringLiteral("Creation on:")), CreationLbl);
    generalPage.row(label(QStringLiteral("Modified on:")), ModificationLbl);
    generalPage.row(label(QStringLiteral("Opened on:")), AccessLbl);
    generalPage.gap();
    generalPage.section(QStringLiteral("Attributes: "));
    ReadOnlyCheck = check("ReadOnlyCheck", QStringLiteral("Read Only"));
    ArchiveCheck = check("ArchiveCheck", QStringLiteral("Archive"));
    SystemCheck = check("SystemCheck", QStringLiteral("System"));
    HiddenCheck = check("HiddenCheck", QStringLiteral("Hidden"));
    generalPage.row(ReadOnlyCheck, ArchiveCheck);
    generalPage.row(SystemCheck, HiddenCheck);
    generalPage.end();

    // Identification: one caption and field per line, the comments below taking the rest.
    auto* ident = new QWidget;
    ident->setObjectName(QStringLiteral("Identification"));
    pages->addTab(ident, TranslateText(QStringLiteral("Identification")));
    struct Line {
        QLineEdit** edit;
        const char* name;
        const char* text;
        const char* hint;
    } lines[] = {
        {&TitleEdit, "TitleEdit", "Title:", "Document title"},
        {&SubjectEdit, "SubjectEdit", "Subject:", "Subject document"},
        {&AutorEdit, "AutorEdit", "Authors:", "Document autor"},
        {&ResponsibleEdit, "ResponsibleEdit", "Supervisor: ", "Document responsable"},
        {&CompanyEdit, "CompanyEdit", "Company:", "Company or institution name"},
        {&CategoryEdit, "CategoryEdit", "Category:", "Subject category"},
        {&KeyWordsEdit, "KeyWordsEdit", "Keywords:", "Key words describing the file"},
    };
    auto* fields = new QGridLayout(ident);
    fields->setContentsMargins(8, 12, 12, 12);
    fields->setColumnStretch(1, 1);
    int row = 0;
    for (const Line& l : lines) {
        QLabel* caption = label(QLatin1String(l.text));
        caption->setToolTip(TranslateText(QLatin1String(l.hint)));
        *l.edit = new QLineEdit;
        (*l.edit)->setObjectName(QLatin1String(l.name));
        fields->addWidget(caption, row, 0);
        fields->addWidget(*l.edit, row++, 1);
    }
    QLabel* comments = label(QStringLiteral("Comments:"));
    comments->setToolTip(TranslateText(QStringLiteral("Document commentary")));
    CommentsMemo = new QPlainTextEdit;
    CommentsMemo->setObjectName(QStringLiteral("CommentsMemo"));
    fields->addWidget(comments, row, 0, Qt::AlignTop);
    fields->addWidget(CommentsMemo, row, 1);
    fields->setRowStretch(row, 1);

    // Security: each permission with its box at the right, then the note.
    auto* security = new QWidget;
    security->setObjectName(QStringLiteral("Security"));
    pages->addTab(security, TranslateText(QStringLiteral("Security")));
    AutorizeLabel = label(QStringLiteral("Autorize Document Modification"));
    AutorizeCheck = check("AutorizeCheck", QString());
    RecordLabel = label(QStringLiteral("Autorize Document Saving"));
    RecordCheck = check("RecordCheck", QString());
    auto* note = label(QStringLiteral("You need Administration Rights to modify these options. "
                                      "Change your User Profile to check or uncheck these "
                                      "autorizations."));
    note->setWordWrap(true);
    auto* permissions = new QGridLayout(security);
    permissions->setContentsMargins(8, 14, 12, 12);
    permissions->setColumnStretch(0, 1);
    permissions->addWidget(AutorizeLabel, 0, 0);
    permissions->addWidget(AutorizeCheck, 0, 1);
    permissions->addWidget(RecordLabel, 1, 0);
    permissions->addWidget(RecordCheck, 1, 1);
    permissions->setRowMinimumHeight(2, 16);
    permissions->addWidget(note, 3, 0, 1, 2);
    permissions->setRowStretch(4, 1);

    // Customize: shown only; the dialog neither fills nor reads them.
    auto* customize = new QWidget;
    customize->setObjectName(QStringLiteral("Customize"));
    pages->addTab(customize, TranslateText(QStringLiteral("Customize")));
    PageLayout customizePage(customize);
    customizePage.section(QStringLiteral("Active data source at document opening"));
    DataSourceCombo = new TChronicleCombo;
    DataSourceCombo->setObjectName(QStringLiteral("DataSourceCombo"));
    DataSourceCombo->setEditText(TranslateText(QStringLiteral("<Select A File...>")));
    DataSourceButton = new TFichierButton;
    DataSourceButton->setObjectName(QStringLiteral("DataSourceButton"));
    DataSourceButton->setDirChronicleCombo(DataSourceCombo);
    auto* source = new QHBoxLayout;
    source->addWidget(DataSourceCombo, 1);
    source->addWidget(DataSourceButton);
    customizePage.row(source);
    customizePage.end();

    OKbtn = new QPushButton(TranslateText(QStringLiteral("OK")));
    OKbtn->setObjectName(QStringLiteral("OKbtn"));
    CancelBtn = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(6, 6, 6, 8);
    form->addWidget(pages, 1);
    form->addLayout(dialogButtonRow({OKbtn, CancelBtn}));
    resize(QSize(380, 430).expandedTo(sizeHint()));

    // Enter in a field presses OK.
    OKbtn->setDefault(true);
    connect(OKbtn, &QPushButton::clicked, this, &TDocPropertiesDg::OKbtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDocPropertiesDg::CancelBtnClick);
    connect(ReadOnlyCheck, &QCheckBox::clicked, this, &TDocPropertiesDg::ReadOnlyCheckClick);
    for (QLineEdit* e : {DocNameEdit, TitleEdit, SubjectEdit, AutorEdit, ResponsibleEdit,
                         CompanyEdit, CategoryEdit, KeyWordsEdit})
        e->installEventFilter(this);
    CommentsMemo->installEventFilter(this);
}

void TDocPropertiesDg::OKbtnClick() {
    // Enter presses OK while the focus stays in its field: the field is checked here, as the
    // focus leaving it would, and a refused name keeps the dialog open.
    QWidget* focused = focusWidget();
    QString text;
    bool watched = focused == CommentsMemo;
    if (watched)
        text = CommentsMemo->toPlainText();
    for (QLineEdit* e : {DocNameEdit, TitleEdit, SubjectEdit, AutorEdit, ResponsibleEdit,
                         CompanyEdit, CategoryEdit, KeyWordsEdit})
        if (focused == e) {
            watched = true;
            text = e->text();
        }
    if (watched && !m_model.CheckModification(focused == DocNameEdit, text)) {
        DocNameEdit->setText(m_model.view.DocNameEdit);
        DocNameEdit->setFocus();
        return;
    }
    collect();
    setResult(QDialog::Accepted);
    m_model.SaveValues();
    accept();
}

void TDocPropertiesDg::CancelBtnClick() {
    reject();
}

void TDocPropertiesDg::ReadOnlyCheckClick(bool checked) {
    m_model.ReadOnlyClicked(checked);
    DocNameEdit->setEnabled(m_model.view.DocNameEnabled);
}

void TDocPropertiesDg::SetDocProperties(document::TDocDataProperties* properties) {
    pages->setCurrentIndex(0);
    m_model.SetDocProperties(properties);
    fill();
}

void TDocPropertiesDg::fill() {
    const TDocPropertiesView& v = m_model.view;
    setWindowTitle(v.Caption);
    DocNameEdit->setText(v.DocNameEdit);
    DocNameEdit->setEnabled(v.DocNameEnabled);
    TypeLabel->setText(v.TypeLabel);
    PathLabel->setText(v.PathLabel);
    SizeLabel->setText(v.SizeLabel);
    ModelLbl->setText(v.ModelLbl);
    CreationLbl->setText(v.CreationLbl);
    ModificationLbl->setText(v.ModificationLbl);
    AccessLbl->setText(v.AccessLbl);
    ReadOnlyCheck->setChecked(v.ReadOnlyCheck);
    ArchiveCheck->setChecked(v.ArchiveCheck);
    SystemCheck->setChecked(v.SystemCheck);
    HiddenCheck->setChecked(v.HiddenCheck);
    for (QCheckBox* c : {ReadOnlyCheck, ArchiveCheck, SystemCheck, HiddenCheck})
        c->setEnabled(v.AttributesEnabled);
    TitleEdit->setText(v.TitleEdit);
    SubjectEdit->setText(v.SubjectEdit);
    AutorEdit->setText(v.AutorEdit);
    ResponsibleEdit->setText(v.ResponsibleEdit);
    CompanyEdit->setText(v.CompanyEdit);
    CategoryEdit->setText(v.CategoryEdit);
    KeyWordsEdit->setText(v.KeyWordsEdit);
    CommentsMemo->setPlainText(v.CommentsMemo);
    AutorizeCheck->setChecked(v.AutorizeCheck);
    RecordCheck->setChecked(v.RecordCheck);
    for (QWidget* w : {static_cast<QWidget*>(AutorizeCheck), static_cast<QWidget*>(RecordCheck),
                       static_cast<QWidget*>(AutorizeLabel), static_cast<QWidget*>(RecordLabel)})
        w->setEnabled(v.SecurityEnabled);
}

void TDocPropertiesDg::collect() {
    TDocPropertiesView& v = m_model.view;
    v.DocNameEdit = DocNameEdit->text();
    v.ReadOnlyCheck = ReadOnlyCheck->isChecked();
    v.ArchiveCheck = ArchiveCheck->isChecked();
    v.SystemCheck = SystemCheck->isChecked();
    v.HiddenCheck = HiddenCheck->isChecked();
    v.TitleEdit = TitleEdit->text();
    v.SubjectEdit = SubjectEdit->text();
    v.AutorEdit = AutorEdit->text();
    v.ResponsibleEdit = ResponsibleEdit->text();
    v.CompanyEdit = CompanyEdit->text();
    v.CategoryEdit = CategoryEdit->text();
    v.KeyWordsEdit = KeyWordsEdit->text();
    v.CommentsMemo = CommentsMemo->toPlainText();
    v.AutorizeCheck = AutorizeCheck->isChecked();
    v.RecordCheck = RecordCheck->isChecked();
}

bool TDocPropertiesDg::eventFilter(QObject* watched, QEvent* event) {
    auto textOf = [&](QObject* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return CommentsMemo->toPlainText();
    };
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (event->type() == QEvent::FocusIn)
            m_model.Modified(textOf(watched));
    } else if (event->type() == QEvent::FocusOut) {
        const bool nameField = watched == DocNameEdit;
        if (!m_model.CheckModification(nameField, textOf(watched))) {
            DocNameEdit->setText(m_model.view.DocNameEdit);
            DocNameEdit->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDocPropertiesDg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OKbtn->setFocus();
}

void TDocPropertiesDg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(kHelpTopic, 0);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vantu
