#include "vantu/dialogs/gDocProperties_Dg.h"

#include "common/controls/ChronicleCombo.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/error/EVantuError.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vantu {

namespace {

constexpr int kHelpTopic = 1110;

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 90) {
    auto* l = new QLabel(TranslateText(text), parent);
    l->setGeometry(x, y, w, 17);
    return l;
}

TLabelPub* section(QWidget* parent, const QString& text, int y) {
    auto* l = new TLabelPub(parent);
    l->setText(TranslateText(text));
    l->setTopMargin(y);
    return l;
}

} // namespace

TDocPropertiesDg::TDocPropertiesDg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DocPropertiesDg"));
    setWindowTitle(TranslateText(QStringLiteral("Document properties")));
    resize(380, 430);
    pages = new QTabWidget(this);
    pages->setGeometry(6, 6, 368, 384);

    // General
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("General"));
    pages->addTab(general, TranslateText(QStringLiteral("General")));
    Image1 = new QLabel(general);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 32, 32);
    DocNameEdit = new QLineEdit(general);
    DocNameEdit->setObjectName(QStringLiteral("DocNameEdit"));
    DocNameEdit->setGeometry(56, 12, 290, 21);
    section(general, QStringLiteral("File"), 44);
    label(general, QStringLiteral("File type:"), 8, 66);
    TypeLabel = label(general, QString(), 110, 66, 240);
    label(general, QStringLiteral("Path:"), 8, 86);
    PathLabel = label(general, QString(), 110, 86, 240);
    label(general, QStringLiteral("Size:"), 8, 106);
    SizeLabel = label(general, QString(), 110, 106, 240);
    label(general, QStringLiteral("Model file: "), 8, 126);
    ModelLbl = label(general, QString(), 110, 126, 240);
    section(general, QStringLiteral("Dates"), 150);
    label(general, QStringLiteral("Creation on:"), 8, 172);
    CreationLbl = label(general, QString(), 110, 172, 240);
    label(general, QStringLiteral("Modified on:"), 8, 192);
    ModificationLbl = label(general, QString(), 110, 192, 240);
    label(general, QStringLiteral("Opened on:"), 8, 212);
    AccessLbl = label(general, QString(), 110, 212, 240);
    section(general, QStringLiteral("Attributes: "), 238);
    auto check = [&](QWidget* page, const char* name, const QString& text, int x, int y) {
        auto* c = new QCheckBox(TranslateText(text), page);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(x, y, 150, 19);
        return c;
    };
    ReadOnlyCheck = check(general, "ReadOnlyCheck", QStringLiteral("Read Only"), 16, 262);
    ArchiveCheck = check(general, "ArchiveCheck", QStringLiteral("Archive"), 180, 262);
    SystemCheck = check(general, "SystemCheck", QStringLiteral("System"), 16, 284);
    HiddenCheck = check(general, "HiddenCheck", QStringLiteral("Hidden"), 180, 284);
    for (auto [l, name] : {std::pair{TypeLabel, "TypeLabel"},
                           {PathLabel, "PathLabel"},
                           {SizeLabel, "SizeLabel"},
                           {ModelLbl, "ModelLbl"},
                           {CreationLbl, "CreationLbl"},
                           {ModificationLbl, "ModificationLbl"},
                           {AccessLbl, "AccessLbl"}})
        l->setObjectName(QLatin1String(name));

    // Identification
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
    int y = 12;
    for (const Line& l : lines) {
        QLabel* caption = label(ident, QLatin1String(l.text), 8, y + 2);
        caption->setToolTip(TranslateText(QLatin1String(l.hint)));
        *l.edit = new QLineEdit(ident);
        (*l.edit)->setObjectName(QLatin1String(l.name));
        (*l.edit)->setGeometry(110, y, 240, 21);
        y += 28;
    }
    QLabel* comments = label(ident, QStringLiteral("Comments:"), 8, y + 2);
    comments->setToolTip(TranslateText(QStringLiteral("Document commentary")));
    CommentsMemo = new QPlainTextEdit(ident);
    CommentsMemo->setObjectName(QStringLiteral("CommentsMemo"));
    CommentsMemo->setGeometry(110, y, 240, 100);

    // Security
    auto* security = new QWidget;
    security->setObjectName(QStringLiteral("Security"));
    pages->addTab(security, TranslateText(QStringLiteral("Security")));
    AutorizeLabel = label(security, QStringLiteral("Autorize Document Modification"), 8, 14, 260);
    AutorizeCheck = check(security, "AutorizeCheck", QString(), 300, 14);
    AutorizeCheck->resize(20, 19);
    RecordLabel = label(security, QStringLiteral("Autorize Document Saving"), 8, 40, 260);
    RecordCheck = check(security, "RecordCheck", QString(), 300, 40);
    RecordCheck->resize(20, 19);
    auto* note = new QLabel(
        TranslateText(QStringLiteral("You need Administration Rights to modify these options. "
                                     "Change your User Profile to check or uncheck these "
                                     "autorizations.")),
        security);
    note->setWordWrap(true);
    note->setGeometry(8, 80, 340, 60);

    // Customize: shown only; the dialog neither fills nor reads them.
    auto* customize = new QWidget;
    customize->setObjectName(QStringLiteral("Customize"));
    pages->addTab(customize, TranslateText(QStringLiteral("Customize")));
    section(customize, QStringLiteral("Active data source at document opening"), 10);
    DataSourceCombo = new TChronicleCombo(customize);
    DataSourceCombo->setObjectName(QStringLiteral("DataSourceCombo"));
    DataSourceCombo->setGeometry(8, 36, 300, 23);
    DataSourceCombo->setEditText(TranslateText(QStringLiteral("<Select A File...>")));
    DataSourceButton = new TFichierButton(customize);
    DataSourceButton->setObjectName(QStringLiteral("DataSourceButton"));
    DataSourceButton->setGeometry(312, 36, 30, 23);
    DataSourceButton->setDirChronicleCombo(DataSourceCombo);

    OKbtn = new QPushButton(TranslateText(QStringLiteral("OK")), this);
    OKbtn->setObjectName(QStringLiteral("OKbtn"));
    OKbtn->setGeometry(218, 398, 75, 23);
    CancelBtn = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(299, 398, 75, 23);
    OKbtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    connect(OKbtn, &QPushButton::clicked, this, [this] {
        // The field being left is checked first, as the focus change would.
        collect();
        setResult(QDialog::Accepted);
        m_model.SaveValues();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    connect(ReadOnlyCheck, &QCheckBox::clicked, this, [this](bool checked) {
        m_model.ReadOnlyClicked(checked);
        DocNameEdit->setEnabled(m_model.view.DocNameEnabled);
    });
    for (QLineEdit* e : {DocNameEdit, TitleEdit, SubjectEdit, AutorEdit, ResponsibleEdit,
                         CompanyEdit, CategoryEdit, KeyWordsEdit})
        e->installEventFilter(this);
    CommentsMemo->installEventFilter(this);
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
        int32_t language = 0;
        try {
            language = TZVntRegistry().GetLanguage();
        } catch (const EVantuError&) {
            // An unreadable language shows the English help.
        }
        ShowHelpTopic(kHelpTopic, 0, language);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vantu
