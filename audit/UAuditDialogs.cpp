/*
 * Builds the two audit dialogs: one offers to save a report under a name and comment, the other
 * walks through a report's documents and shows their entries by category. In the second, m_browser
 * holds the position and the arrows move it; ShowDocument then refreshes the file fields, the
 * marks and m_contents, and ends in ShowCategory, which fills the text box for the checked radio
 * button. m_contents belongs to the current document, so it has to be renewed before ShowCategory
 * reads it.
 */
#include "audit/UAuditDialogs.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::audit {

namespace {

// True means the key was used up. Callers hand every other key to QDialog, which keeps Escape and
// Enter working.
bool helpKey(QKeyEvent* Event) {
    if (Event->key() != Qt::Key_F1)
        return false;
    ShowHelpTopic(AuditHelpTopic, 0);
    return true;
}

// The value labels are as wide as the longest value the Part's layout gives room for.
constexpr int ValueWidth = 195;

} // namespace

// ---- keeping a report -----------------------------------------------------------------------

TSaveReport_DG::TSaveReport_DG(QWidget* Owner, TReport& Report) : QDialog(Owner), m_report(Report) {
    setObjectName(QStringLiteral("SaveReport_DG"));
    setWindowTitle(translated("Audit Report"));

    lblConfirm =
        named(new QLabel(translated("Do you want to keep this Audit Report ?")), "lblConfirm");
    edName = named(new QLineEdit, "edName");
    edName->setMinimumWidth(ValueWidth);
    lblName = named(new QLabel(translated("Name:")), "lblName");
    lblName->setBuddy(edName);
    edComment = named(new QLineEdit, "edComment");
    lblComment = named(new QLabel(translated("Comment:")), "lblComment");
    lblComment->setBuddy(edComment);
    btnYes = named(new QPushButton(translated("Yes")), "btnYes");
    // As the default button it also answers Enter typed in either field.
    btnYes->setDefault(true);
    btnNo = named(new QPushButton(translated("No")), "btnNo");

    auto* fields = new QFormLayout;
    fields->addRow(lblName, edName);
    fields->addRow(lblComment, edComment);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblConfirm);
    column->addLayout(fields);
    column->addLayout(buttons);
    // The dialog follows the layout's size hint and the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnYes, &QPushButton::clicked, this, [this] { btnYesClick(); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
}

// Each show event puts the report's own name back into the field; the comment field is left alone.
void TSaveReport_DG::showEvent(QShowEvent* Event) {
    edName->setText(m_report.ReportName);
    QDialog::showEvent(Event);
}

void TSaveReport_DG::btnYesClick() {
    // Any outcome but Saved keeps the dialog open with the typed texts, so the user can change the
    // name and try again, or choose No.
    if (SaveReportAs(m_report, edName->text(), edComment->text()) == TSaveOutcome::Saved) {
        done(mrYes);
        return;
    }
    edName->setFocus();
}

void TSaveReport_DG::keyPressEvent(QKeyEvent* Event) {
    if (!helpKey(Event))
        QDialog::keyPressEvent(Event);
}

// ---- elided label ---------------------------------------------------------------------------

QSize TElidedLabel::sizeHint() const {
    // Caps the wished width so that a long text cannot stretch the dialog: a text 400 pixels wide
    // asks for 195, one of 120 asks for 120.
    const QSize full = QLabel::sizeHint();
    return {std::min(full.width(), ValueWidth), full.height()};
}

// QLabel's own minimum follows the full text and would undo the cap.
QSize TElidedLabel::minimumSizeHint() const {
    return sizeHint();
}

void TElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    // Only the painted text is shortened, to the width at hand; text() still returns all of it.
    // Eliding in the middle keeps both the start and the end of a path readable.
    painter.drawText(area, int(alignment()),
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}

// ---- report properties ----------------------------------------------------------------------

TReport_DG::TReport_DG(QWidget* Owner, const QString& FileName, const TReport& Report,
                       TContentsReader Contents)
    : QDialog(Owner), m_browser(Report, FileName), m_readContents(std::move(Contents)) {
    setObjectName(QStringLiteral("Report_DG"));
    setWindowTitle(translated("Audit Report Properties"));

    // Generic so that a TElidedLabel comes back under its own type, as a QLabel does. The minimum
    // width keeps the value column from shrinking around short or empty texts.
    const auto value = [](auto* Label, const char* Name) {
        Label->setObjectName(QLatin1String(Name));
        Label->setMinimumWidth(ValueWidth);
        Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return Label;
    };
    lblNameTitle = named(new QLabel(translated("Name:")), "lblNameTitle");
    lblName = value(new QLabel, "lblName");
    lblFolderTitle = named(new QLabel(translated("Folder:")), "lblFolderTitle");
    lblFolder = value(new TElidedLabel, "lblFolder");
    lblSizeTitle = named(new QLabel(translated("Size:")), "lblSizeTitle");
    lblSize = value(new QLabel, "lblSize");
    lblModifiedTitle = named(new QLabel(translated("Modified:")), "lblModifiedTitle");
    lblModified = value(new QLabel, "lblModified");
    spBtnUp = named(new QToolButton, "spBtnUp");
    spBtnUp->setArrowType(Qt::UpArrow);
    spBtnUp->setToolTip(translated("Previous document"));
    spBtnDown = named(new QToolButton, "spBtnDown");
    spBtnDown->setArrowType(Qt::DownArrow);
    spBtnDown->setToolTip(translated("Next document"));

    auto* file = new QGridLayout;
    file->addWidget(lblNameTitle, 0, 0);
    file->addWidget(lblName, 0, 1);
    file->addWidget(lblFolderTitle, 1, 0);
    file->addWidget(lblFolder, 1, 1);
    file->addWidget(lblSizeTitle, 2, 0);
    file->addWidget(lblSize, 2, 1);
    file->addWidget(lblModifiedTitle, 3, 0);
    file->addWidget(lblModified, 3, 1);
    file->setColumnStretch(1, 1);
    auto* arrows = new QVBoxLayout;
    arrows->addWidget(spBtnUp);
    arrows->addWidget(spBtnDown);
    arrows->addStretch(1);
    // The arrows take a third column beside all four rows, from name to modified.
    file->addLayout(arrows, 0, 2, 4, 1);

    // These three arrays run in the order of TAuditCategory: index i is cast to that type when
    // marks and entries are looked up. A new category needs an entry at the same place in each
    // array.
    const char* const markNames[] = {"imImage", "imVariable", "imDatabase", "imFormat",
                                     "imPrinter"};
    const char* const radioNames[] = {"rbImage", "rbVariable", "rbDataBase", "rbFormat",
                                      "rbPrinter"};
    const char* const captions[] = {"Image", "Variable", "Database", "Format", "Printer"};
    const QPixmap warning = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16);
    auto* categories = new QGridLayout;
    for (int i = 0; i < AuditCategoryCount; ++i) {
        Marks[size_t(i)] = named(new QLabel, markNames[i]);
        Marks[size_t(i)]->setPixmap(warning);
        // A category without entries hides its mark but keeps its place.
        QSizePolicy keep = Marks[size_t(i)]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        Marks[size_t(i)]->setSizePolicy(keep);
        Radios[size_t(i)] = named(new QRadioButton(translated(captions[i])), radioNames[i]);
        categories->addWidget(Marks[size_t(i)], i, 0);
        categories->addWidget(Radios[size_t(i)], i, 1);
        // A change of category toggles two buttons, the one going off and the one going on; only
        // the latter refreshes the text.
        connect(Radios[size_t(i)], &QRadioButton::toggled, this, [this](bool On) {
            if (On)
                ShowCategory();
        });
    }
    // Spare height goes below the last category, so the rows stay together at the top.
    categories->setRowStretch(AuditCategoryCount, 1);
    mmInfo = named(new QPlainTextEdit, "mmInfo");
    mmInfo->setReadOnly(true);
    mmInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmInfo->setMinimumSize(ValueWidth + 100, 110);
    auto* problems = new QHBoxLayout;
    problems->addLayout(categories);
    problems->addWidget(mmInfo, 1);

    auto* page = named(new QWidget, "tsInformation");
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->addLayout(file);
    // Adding the nested layouts makes the page the parent of their widgets. Radio buttons exclude
    // one another only among siblings, so they have to stay under one parent.
    pageColumn->addLayout(problems, 1);
    auto* tabs = named(new QTabWidget, "pcReport");
    tabs->addTab(page, translated("Information"));

    btnClose = named(new QPushButton(translated("Close")), "btnClose");
    btnClose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(spBtnUp, &QToolButton::clicked, this, [this] {
        m_browser.GoUp();
        ShowDocument();
    });
    connect(spBtnDown, &QToolButton::clicked, this, [this] {
        m_browser.GoDown();
        ShowDocument();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TReport_DG::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Only the first show sets up the view; later ones keep the document and category the user had
    // reached.
    if (m_activated)
        return;
    m_activated = true;
    ShowDocument();
    // No button is checked during the ShowDocument call above, so the text box is filled from here
    // on. Checking Image does so through its toggled signal; the direct call covers a button
    // already checked, for which setChecked sends no signal.
    Radios[acImage]->setChecked(true);
    ShowCategory();
}

void TReport_DG::ShowDocument() {
    const TDocReport* doc = m_browser.CurrentDoc();
    spBtnUp->setEnabled(m_browser.CanGoUp());
    spBtnDown->setEnabled(m_browser.CanGoDown());
    // Without a document every mark is hidden; otherwise a mark shows exactly when its category
    // has entries.
    for (int i = 0; i < AuditCategoryCount; ++i)
        Marks[size_t(i)]->setVisible(doc != nullptr &&
                                     !CategoryList(*doc, TAuditCategory(i)).isEmpty());
    // Dropped before anything can return, so the contents of the previous document never appear
    // under another one.
    m_contents.reset();
    if (doc == nullptr)
        return;
    // The reader is optional. Without one m_contents stays reset, and CategoryLines gets it in
    // that state.
    if (m_readContents)
        m_contents = m_readContents(*doc);
    lblName->setText(doc->FileName);
    lblFolder->setText(doc->Path);
    lblFolder->setToolTip(doc->Path);
    // One Kb counts as 1000 here, not 1024: a Size of 5000 shows as 5 and the unit.
    lblSize->setText(QString::number(doc->Size / 1000) + translated("Kb"));
    lblModified->setText(doc->Modified);
    // The checked category stays the same from document to document, so no toggled signal comes
    // and the text has to be refreshed here.
    ShowCategory();
}

void TReport_DG::ShowCategory() {
    const TDocReport* doc = m_browser.CurrentDoc();
    // The loop index doubles as the category. With no button checked the text box keeps what it
    // shows.
    for (int i = 0; i < AuditCategoryCount; ++i)
        if (Radios[size_t(i)]->isChecked()) {
            // Without a document the box is emptied, so no entries of an earlier one remain.
            mmInfo->setPlainText(
                doc ? CategoryLines(*doc, TAuditCategory(i), m_contents).join(u'\n') : QString());
            return;
        }
}

void TReport_DG::keyPressEvent(QKeyEvent* Event) {
    if (!helpKey(Event))
        QDialog::keyPressEvent(Event);
}

} // namespace vantu::audit
