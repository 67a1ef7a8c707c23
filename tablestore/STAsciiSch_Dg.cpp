/*
 * Edits a text file's schema through one TCmnASCII object, which is the model of the field grid
 * and also holds the record format, character set, separator and delimiter. Signals carry the
 * user's changes from the controls into it, and showState carries its values back. The constructor
 * only lays out the controls; binding the grid and loading the schema wait for the first show,
 * since the caller sets FileName after construction. OK closes the dialog only when the schema
 * reports a successful save; otherwise the focus moves to the place of the problem.
 */
#include "tablestore/STAsciiSch_Dg.h"

#include "common/controls/FormLayout.h"
#include "common/controls/LineStyleComboBox.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vantu::tablestore {

namespace {

// Returns the widget in its own type, so that creating, naming and assigning fit in one
// expression.
template <typename W> W* named(W* Widget, const char* Name) {
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

QString tr_(const char* Text) {
    return TranslateText(QString::fromUtf8(Text));
}

// The editor of the grid's cells: a name is held to its length while it is typed.
class TFieldDelegate : public QStyledItemDelegate {
public:
    TFieldDelegate(TCmnASCII& Cmn, QObject* Parent) : QStyledItemDelegate(Parent), m_cmn(Cmn) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
        // The base class picks the editor from the cell's data, so the cast gives null for
        // anything but a line edit. Only the name column is guarded.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && Index.column() == TCmnASCII::colName) {
            line->setObjectName(QStringLiteral("NameEditor"));
            TCmnASCII* cmn = &m_cmn;
            // textEdited fires for typing but not for setText, so putting the kept text back does
            // not call this again. The editor is the context object, so the connection ends with
            // it.
            QObject::connect(line, &QLineEdit::textEdited, line, [cmn, line](const QString& text) {
                const QString kept = cmn->GuardName(text);
                // setText moves the cursor to the end, so it is called only when GuardName changed
                // something; otherwise typing in the middle of a name would lose its place.
                if (kept != text)
                    line->setText(kept);
            });
        }
        return editor;
    }

private:
    TCmnASCII& m_cmn;
};

} // namespace

TAsciiSchDlg::TAsciiSchDlg(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("AsciiSchDlg"));
    setWindowTitle(tr_("Text File Descriptor"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    L_Format = named(new QLabel(tr_("Format name:")), "L_Format");
    AsciiFileNameLabel = named(new QLabel, "AsciiFileNameLabel");
    LabelPub1 = named(new TLabelPub, "LabelPub1");
    LabelPub1->setText(tr_("Parameters"));
    Label2 = named(new QLabel(tr_("File format:")), "Label2");
    rbFixed = named(new QRadioButton(tr_("Fixed")), "rbFixed");
    rbVariable = named(new QRadioButton(tr_("Variable")), "rbVariable");
    // Each group makes its two buttons exclude each other, so watching one button of a pair is
    // enough to know both.
    auto* formats = new QButtonGroup(this);
    formats->addButton(rbFixed);
    formats->addButton(rbVariable);
    auto* charsetPanel = named(new QWidget, "Panel1");
    rbAnsi = named(new QRadioButton(tr_("Ansi")), "rbAnsi");
    rbAscii = named(new QRadioButton(tr_("Ascii")), "rbAscii");
    auto* charsets = new QButtonGroup(this);
    charsets->addButton(rbAnsi);
    charsets->addButton(rbAscii);
    auto* charsetRow = new QHBoxLayout(charsetPanel);
    charsetRow->setContentsMargins(0, 0, 0, 0);
    charsetRow->addWidget(rbAnsi);
    charsetRow->addWidget(rbAscii);
    charsetRow->addStretch(1);
    SeparatorLabel = named(new QLabel(tr_("Field separator:")), "SeparatorLabel");
    fieldDelimEdit = named(new QLineEdit, "fieldDelimEdit");
    DelimitatorLabel = named(new QLabel(tr_("Character delimiter:")), "DelimitatorLabel");
    CaracDelimEdit = named(new QLineEdit, "CaracDelimEdit");
    // Limits the width on screen to about four wide letters, not the length of the text.
    for (QLineEdit* edit : {fieldDelimEdit, CaracDelimEdit})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 12);
    SeparatorLabel->setBuddy(fieldDelimEdit);
    DelimitatorLabel->setBuddy(CaracDelimEdit);
    LabelPub2 = named(new TLabelPub, "LabelPub2");
    LabelPub2->setText(tr_("Fields"));
    Label1 = named(new QLabel(tr_("Number of fields:")), "Label1");
    FieldNbSpinEdit = named(new QSpinBox, "FieldNbSpinEdit");
    // The widest range the schema allows; showState lowers the maximum to what FieldCountMax
    // gives.
    FieldNbSpinEdit->setRange(TCmnASCII::MinFields, TCmnASCII::MaxFields);
    Label1->setBuddy(FieldNbSpinEdit);
    FieldsStringGrid = named(new QTableView, "FieldsStringGrid");
    TypeMenu = named(new QMenu(this), "TypeMenu");
    BtnOk = named(new QPushButton(tr_("OK")), "BtnOk");
    BtnCancel = named(new QPushButton(tr_("Cancel")), "BtnCancel");

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(L_Format);
    nameRow->addWidget(AsciiFileNameLabel, 1);

    auto* parameters = new QGridLayout;
    parameters->addWidget(Label2, 0, 0);
    parameters->addWidget(rbFixed, 0, 1);
    parameters->addWidget(rbVariable, 0, 2);
    parameters->addWidget(charsetPanel, 0, 4);
    parameters->addWidget(SeparatorLabel, 1, 0);
    parameters->addWidget(fieldDelimEdit, 1, 1);
    parameters->addWidget(DelimitatorLabel, 1, 2, 1, 2);
    parameters->addWidget(CaracDelimEdit, 1, 4, Qt::AlignLeft);
    parameters->setColumnStretch(3, 1);

    auto* count = new QHBoxLayout;
    count->addWidget(Label1);
    count->addWidget(FieldNbSpinEdit);
    count->addStretch(1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(nameRow);
    all->addWidget(LabelPub1);
    all->addLayout(parameters);
    all->addWidget(LabelPub2);
    all->addLayout(count);
    all->addWidget(FieldsStringGrid, 1);
    all->addLayout(dialogButtonRow({BtnOk, BtnCancel}));
    // A fixed dialog border: the form keeps the size its contents ask for.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // The defaults until the schema is read: one field, delimited records in Ansi.
    showState();

    // Connected after the first showState, so filling in the defaults writes nothing back.
    // Choosing rbVariable unchecks rbFixed, which arrives here as false, so rbVariable needs no
    // connection of its own.
    connect(rbFixed, &QRadioButton::toggled, this, [this](bool on) {
        m_cmnASCII.Fixed = on;
        updateEdits();
    });
    connect(rbAnsi, &QRadioButton::toggled, this, [this](bool on) { m_cmnASCII.Ansi = on; });
    // textChanged also fires when the program sets the text, so unlike the buttons these edits
    // write to the schema during showState too.
    connect(fieldDelimEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_cmnASCII.Separator = text; });
    connect(CaracDelimEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_cmnASCII.Delimiter = text; });
    connect(BtnOk, &QPushButton::clicked, this, &TAsciiSchDlg::BitBtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run once only: a second run would add the type items again and connect every signal twice.
// The m_activated flag in showEvent sees to that.
void TAsciiSchDlg::BindGrid() {
    FieldsStringGrid->setModel(&m_cmnASCII);
    FieldsStringGrid->setItemDelegate(new TFieldDelegate(m_cmnASCII, FieldsStringGrid));
    FieldsStringGrid->verticalHeader()->hide();
    FieldsStringGrid->horizontalHeader()->setHighlightSections(false);
    // The minimum width adds up all columns, a vertical scroll bar and the frame on both sides, so
    // no column needs horizontal scrolling. The height leaves room for the header and eight rows.
    // As the layout fixes the dialog to its contents, these minimums also shape the dialog.
    int width = 0;
    for (int column = 0; column < TCmnASCII::colCount; ++column) {
        FieldsStringGrid->setColumnWidth(column, TCmnASCII::ColumnWidth(column));
        width += TCmnASCII::ColumnWidth(column);
    }
    FieldsStringGrid->setMinimumWidth(width +
                                      FieldsStringGrid->verticalScrollBar()->sizeHint().width() +
                                      2 * FieldsStringGrid->frameWidth());
    FieldsStringGrid->setMinimumHeight(
        FieldsStringGrid->horizontalHeader()->sizeHint().height() +
        8 * FieldsStringGrid->verticalHeader()->defaultSectionSize() +
        2 * FieldsStringGrid->frameWidth());
    FieldsStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell opens its editor as soon as it becomes current, so an edit is often still open when
    // OK is clicked.
    FieldsStringGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);

    // The two lists run in parallel: the translated caption is what the menu shows, while the
    // untranslated word at the same position is what goes into the cell.
    const QStringList captions = TCmnASCII::TypeCaptions();
    const QStringList words = TCmnASCII::TypeWords();
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QAction* item = TypeMenu->addAction(TranslateText(captions[i]));
        item->setObjectName(QStringLiteral("TypeItem") + words[i]);
        const QString word = words[i];
        connect(item, &QAction::triggered, this, [this, word] {
            const QModelIndex current = FieldsStringGrid->currentIndex();
            if (current.isValid() && current.column() == TCmnASCII::colType)
                m_cmnASCII.setData(current, word);
        });
    }
    // The menu offers the types only while the current cell is a type.
    FieldsStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is in viewport coordinates, so it is mapped from the viewport and not from the
    // grid, which would be off by the header's height.
    connect(FieldsStringGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex current = FieldsStringGrid->currentIndex();
        if (current.isValid() && current.column() == TCmnASCII::colType)
            TypeMenu->popup(FieldsStringGrid->viewport()->mapToGlobal(at));
    });
    // showState blocks this signal, so only changes made by the user resize the field list from
    // here.
    connect(FieldNbSpinEdit, &QSpinBox::valueChanged, this,
            [this](int value) { m_cmnASCII.SetFieldCount(value); });
}

void TAsciiSchDlg::showState() {
    // These three would otherwise write to the schema while it is being displayed. With rbFixed
    // silenced, its handler does not adjust the edits either, hence the updateEdits call at the
    // end.
    const QSignalBlocker blockFixed(rbFixed);
    const QSignalBlocker blockAnsi(rbAnsi);
    const QSignalBlocker blockSpin(FieldNbSpinEdit);
    (m_cmnASCII.Fixed ? rbFixed : rbVariable)->setChecked(true);
    (m_cmnASCII.Ansi ? rbAnsi : rbAscii)->setChecked(true);
    // Copies first: setting one edit's text updates the state through its signal.
    const QString separator = m_cmnASCII.Separator;
    const QString delimiter = m_cmnASCII.Delimiter;
    fieldDelimEdit->setText(separator);
    CaracDelimEdit->setText(delimiter);
    // The maximum goes first: a count above the old maximum would be cut down to it by setValue.
    FieldNbSpinEdit->setMaximum(m_cmnASCII.FieldCountMax());
    FieldNbSpinEdit->setValue(m_cmnASCII.FieldCount());
    updateEdits();
}

void TAsciiSchDlg::updateEdits() {
    // Reads the button and not the schema, so showState must set the buttons before calling this.
    const bool delimited = rbVariable->isChecked();
    fieldDelimEdit->setEnabled(delimited);
    CaracDelimEdit->setEnabled(delimited);
}

void TAsciiSchDlg::FormActivate() {
    // The model is attached before loading, and the controls are refreshed after it. A failed load
    // is reported but does not close the dialog: the user goes on with the state the schema then
    // holds.
    BindGrid();
    try {
        m_cmnASCII.LoadSchema(FileName);
    } catch (const std::exception& error) {
        BeepMessageDlg(TranslateText(QString::fromLocal8Bit(error.what())), mtInformation);
    }
    showState();
    AsciiFileNameLabel->setText(QFileInfo(TCmnASCII::SchemaPath(FileName)).fileName());
    // Making the first name current also opens its editor, because of the edit triggers set in
    // BindGrid.
    FieldsStringGrid->setCurrentIndex(m_cmnASCII.index(0, TCmnASCII::colName));
}

void TAsciiSchDlg::BitBtnOkClick() {
    // A cell still being edited is taken in first: leaving it commits its editor at once.
    const QModelIndex current = FieldsStringGrid->currentIndex();
    FieldsStringGrid->setCurrentIndex(QModelIndex());
    bool saved = false;
    try {
        // An exception counts the same as a result of false: the dialog stays open and the user
        // can correct the schema and try again.
        saved = m_cmnASCII.Save(FileName);
    } catch (const std::exception&) {
        saved = false;
    }
    if (saved) {
        accept();
        return;
    }
    // Clearing the current cell lost the user's place, so it is restored before focusProblem,
    // which moves it only when a cell is at fault.
    FieldsStringGrid->setCurrentIndex(current);
    focusProblem();
}

void TAsciiSchDlg::focusProblem() {
    // Relies on LastProblem as the failed Save left it. With spNone no control is to blame and the
    // focus stays where it is.
    const TSchemaProblem& problem = m_cmnASCII.LastProblem;
    switch (problem.Place) {
    case TSchemaProblem::spDelimiter:
        CaracDelimEdit->setFocus();
        break;
    case TSchemaProblem::spSeparator:
        fieldDelimEdit->setFocus();
        break;
    case TSchemaProblem::spCell:
        FieldsStringGrid->setFocus();
        FieldsStringGrid->setCurrentIndex(m_cmnASCII.index(problem.Row, problem.Column));
        break;
    case TSchemaProblem::spNone:
        break;
    }
}

void TAsciiSchDlg::FormHelp() {
    ShowHelpTopic(HelpTopic, 0);
}

void TAsciiSchDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A dialog is shown again after being hidden, but the schema loads on the first show only.
    // FileName must be set before that; a later change of it does not reload the grid, though OK
    // would save under the new name.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TAsciiSchDlg::keyPressEvent(QKeyEvent* Event) {
    // Only keys the focused child did not consume arrive here, so Escape in an open cell editor
    // ends that edit and does not close the dialog.
    if (Event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (Event->key() == Qt::Key_F1) {
        FormHelp();
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::tablestore
