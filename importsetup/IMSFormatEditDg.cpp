/*
 * Runs the dialog that edits how a job's text file is read: delimiter, separator, character set,
 * line ending and a grid of fields. Setup must come first; it loads the job into the controls and
 * the scratch table and puts a SQL model over that table. The grid writes through the model while
 * the row commands write through TFieldsTable, so those commands select the model again
 * afterwards. m_fieldCount ties the spin box to the number of rows. Confirm checks the input and
 * copies it into the job; reject refills the table from the job instead.
 */
#include "importsetup/IMSFormatEditDg.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "importsetup/IMSDataLineEndingDg.h"
#include "importsetup/IMSDataModule.h"
#include "importsetup/IMSFieldsTable.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vantu::importsetup {

namespace {

const QStringList& typeWords() {
    static const QStringList words{"CHAR",    "FLOAT", "NUMBER", "BOOL",
                                   "LONGINT", "DATE",  "TIME",   "TIMESTAMP"};
    return words;
}

// The grid's column of type words: a list to choose from.
class TTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(Parent);
        combo->addItems(typeWords());
        combo->setMaxVisibleItems(8);
        return combo;
    }
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        // The combo box is not editable, so setCurrentText selects the entry with exactly that
        // text; a stored word outside the list leaves the first entry, CHAR, selected.
        static_cast<QComboBox*>(Editor)->setCurrentText(Index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override {
        Model->setData(Index, static_cast<QComboBox*>(Editor)->currentText());
    }
};

// The scratch table under the grid: a row whose key is taken, added or edited, is refused with
// "Violation de clé" and the grid goes back to the table's rows.
class TFieldsModel : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
        // Under OnFieldChange the base class posts the change within this call, so the message has
        // been shown by the time it returns false. The refused value would stay in the model's
        // cache; revertAll drops it, and the grid shows the table's rows again.
        if (QSqlTableModel::setData(Index, Value, Role))
            return true;
        if (keyViolated())
            revertAll();
        return false;
    }

protected:
    // Every post reaches the table here, an edit through setData and a new row through
    // insertRecord alike; the latter reverts its row itself.
    bool insertRowIntoTable(const QSqlRecord& Values) override {
        return posted(QSqlTableModel::insertRowIntoTable(Values));
    }
    bool updateRowInTable(int Row, const QSqlRecord& Values) override {
        return posted(QSqlTableModel::updateRowInTable(Row, Values));
    }

private:
    bool keyViolated() const {
        // SQLite's extended codes keep the primary code in the low byte, so the remainder catches
        // every kind of constraint: 2067 for a unique index is 8 * 256 + 19, 1555 for a primary
        // key is 6 * 256 + 19. Without an error the code text is empty, toInt gives 0 and the test
        // is false.
        return lastError().nativeErrorCode().toInt() % 256 == 19; // SQLITE_CONSTRAINT
    }
    bool posted(bool Done) {
        if (!Done && keyViolated())
            messages().messageBox(TranslateText(QStringLiteral("Violation de clé")), QString(),
                                  mtError, mbOK);
        return Done;
    }
};

QLabel* heading(const QString& Text, QWidget* Parent) {
    auto* label = new QLabel(TranslateText(Text), Parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TfmFormatFile::TfmFormatFile(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("fmFormatFile"));
    setWindowTitle(TranslateText(QStringLiteral("Format File")));

    auto* parameters = heading(QStringLiteral("Parameters"), this);
    auto* lbDelimiter = new QLabel(TranslateText(QStringLiteral("Delimiter Separator : ")), this);
    cbDelimiter = new QComboBox(this);
    cbDelimiter->setObjectName(QStringLiteral("cbDelimiter"));
    // Setup, Confirm and the two text functions go by position in both lists: 0 and 1 are literal
    // characters, 2 is the special entry and 3 refers to the edit beside the box. Reordering a
    // list means changing them too.
    cbDelimiter->addItems({QStringLiteral("\""), QStringLiteral(","),
                           TranslateText(QStringLiteral("<NONE>")),
                           TranslateText(QStringLiteral("<OTHER>"))});
    auto* lbDelimiterOther = new QLabel(TranslateText(QStringLiteral("Other : ")), this);
    edDelimiter = new QLineEdit(this);
    edDelimiter->setObjectName(QStringLiteral("edDelimiter"));
    auto* lbSeparator = new QLabel(TranslateText(QStringLiteral("Separator Character : ")), this);
    cbSeparator = new QComboBox(this);
    cbSeparator->setObjectName(QStringLiteral("cbSeparator"));
    cbSeparator->addItems({QStringLiteral(","), QStringLiteral(";"),
                           TranslateText(QStringLiteral("<TABS>")),
                           TranslateText(QStringLiteral("<OTHER>"))});
    auto* lbSeparatorOther = new QLabel(TranslateText(QStringLiteral("Other : ")), this);
    edSeparator = new QLineEdit(this);
    edSeparator->setObjectName(QStringLiteral("edSeparator"));
    m_parameters = {parameters,       lbDelimiter, cbDelimiter, lbDelimiterOther, edDelimiter,
                    lbSeparatorOther, lbSeparator, cbSeparator, edSeparator};

    auto* charset = heading(QStringLiteral("Character Set"), this);
    rbAnsi = new QRadioButton(TranslateText(QStringLiteral("Ansi")), this);
    rbAnsi->setObjectName(QStringLiteral("rbAnsi"));
    rbAnsi->setChecked(true);
    rbAscii = new QRadioButton(TranslateText(QStringLiteral("Ascii")), this);
    rbAscii->setObjectName(QStringLiteral("rbAscii"));
    auto* lineEnding = new QPushButton(TranslateText(QStringLiteral("Data Line Ending...")), this);
    lineEnding->setObjectName(QStringLiteral("btDataLineEnding"));
    connect(lineEnding, &QPushButton::clicked, this, [this] { EditLineEnding(); });

    auto* fieldMap = heading(QStringLiteral("Field Map"), this);
    auto* lbCount = new QLabel(TranslateText(QStringLiteral("Number of fields :")), this);
    seFieldCount = new QSpinBox(this);
    seFieldCount->setObjectName(QStringLiteral("seFieldCount"));
    seFieldCount->setRange(0, 65000);
    connect(seFieldCount, &QSpinBox::valueChanged, this, [this](int N) { SetFieldCount(N); });
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAlternatingRowColors(true);
    Grid->setSortingEnabled(true);
    // Column 2 is Type in the table's column order. The view does not take ownership of a
    // delegate, so Grid is given as its parent.
    Grid->setItemDelegateForColumn(2, new TTypeDelegate(Grid));
    Grid->installEventFilter(this);

    auto* ok = new QPushButton(TranslateText(QStringLiteral("OK")), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &TfmFormatFile::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(parameters, 0, 0, 1, 4);
    grid->addWidget(lbDelimiter, 1, 0);
    grid->addWidget(cbDelimiter, 1, 1);
    grid->addWidget(lbDelimiterOther, 1, 2);
    grid->addWidget(edDelimiter, 1, 3);
    grid->addWidget(lbSeparator, 2, 0);
    grid->addWidget(cbSeparator, 2, 1);
    grid->addWidget(lbSeparatorOther, 2, 2);
    grid->addWidget(edSeparator, 2, 3);
    grid->addWidget(charset, 3, 0, 1, 4);
    auto* charsets = new QHBoxLayout;
    charsets->addWidget(rbAnsi);
    charsets->addWidget(rbAscii);
    charsets->addStretch();
    charsets->addWidget(lineEnding);
    grid->addLayout(charsets, 4, 0, 1, 4);
    grid->addWidget(fieldMap, 5, 0, 1, 4);
    grid->addWidget(lbCount, 6, 0);
    grid->addWidget(seFieldCount, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(520, 480);
}

// Keeps pointers to Job and Table, so both must outlive the dialog's use. The order of the steps
// matters: the reset for a new map comes before LoadFrom, so that the table comes up empty, and
// the table is filled before the model selects from it.
void TfmFormatFile::Setup(bool IsEdit, TTextFileJobs& Job, TFieldsTable& Table) {
    m_job = &Job;
    m_table = &Table;
    if (!IsEdit) {
        Job.CharacterSet = true;
        Job.DataLineEnding = QStringLiteral("\\0D+\\0A");
        Job.VariableFields->Fields.Clear();
    }
    for (QWidget* widget : m_parameters)
        widget->setVisible(Layout != 0);

    // A match at position 0 or 1 selects that entry; the upper bound keeps a job text equal to one
    // of the two captions from being taken for it. A comma gives 1, a bar is not found (-1) and
    // goes to the edit under position 3, and an empty delimiter selects position 2.
    const int delimiter = cbDelimiter->findText(Job.Delimiter);
    if (!Job.Delimiter.isEmpty() && delimiter >= 0 && delimiter < 2) {
        cbDelimiter->setCurrentIndex(delimiter);
    } else if (!Job.Delimiter.isEmpty()) {
        cbDelimiter->setCurrentIndex(3);
        edDelimiter->setText(Job.Delimiter);
    } else {
        cbDelimiter->setCurrentIndex(2);
    }
    // Position 2 stands for a tab here, so an empty separator goes to the edit like other unlisted
    // text, and Confirm then refuses it until it is filled.
    const int separator = cbSeparator->findText(Job.Separator);
    if (!Job.Separator.isEmpty() && separator >= 0 && separator < 2) {
        cbSeparator->setCurrentIndex(separator);
    } else if (Job.Separator != QStringLiteral("\t")) {
        cbSeparator->setCurrentIndex(3);
        edSeparator->setText(Job.Separator);
    } else {
        cbSeparator->setCurrentIndex(2);
    }
    (Job.CharacterSet ? rbAnsi : rbAscii)->setChecked(true);
    Table.LoadFrom(Job);

    delete m_model;
    m_model = new TFieldsModel(this, Table.Database());
    m_model->setTable(TFieldsTable::TableName());
    // A finished cell is posted to the table at once, so TFieldsTable reads the values the grid
    // shows. The sort on column 0 brings the rows up in index order.
    m_model->setEditStrategy(QSqlTableModel::OnFieldChange);
    m_model->setSort(0, Qt::AscendingOrder);
    const char* captions[] = {"Index", "Field Name", "Type", "Start", "Length", "Dec"};
    for (int column = 1; column < 6; ++column)
        m_model->setHeaderData(column, Qt::Horizontal,
                               TranslateText(QString::fromLatin1(captions[column])));
    Grid->setModel(m_model);
    reloadGrid();
    // Hiding works on the header sections that come from the model, so it follows setModel. Hidden
    // columns stay in the model: DeleteCurrentRow reads column 0. Start is shown for the fixed
    // layout alone.
    Grid->hideColumn(0);
    Grid->setColumnHidden(3, Layout != 0);
    Grid->hideColumn(6);
    Grid->hideColumn(7);
}

// TFieldsTable writes to the database without the model's knowledge, so the model has to select
// again; before Setup there is none.
void TfmFormatFile::reloadGrid() {
    if (m_model)
        m_model->select();
}

// The count is taken when the dialog appears, after Setup has filled the table. m_fieldCount has
// to match the table before SetFieldCount runs, as that method adds or deletes the difference; the
// blocker keeps setValue from calling it.
void TfmFormatFile::showEvent(QShowEvent* Event) {
    if (m_table) {
        m_fieldCount = m_table->Count();
        const QSignalBlocker quiet(seFieldCount);
        seFieldCount->setValue(m_fieldCount);
    }
    QDialog::showEvent(Event);
}

// Works on the difference between N and m_fieldCount, so just the end of the map changes: going
// from 5 to 3 calls DeleteLast twice, for i = 3 and 4. With equal values the grid is merely
// reloaded.
void TfmFormatFile::SetFieldCount(int N) {
    if (!m_table)
        return;
    Grid->setUpdatesEnabled(false);
    if (N > m_fieldCount) {
        // The table is read once; each new row starts where the rows before it end.
        int start = 1;
        // Positions count from 1. Three rows of length 20 give start 61 and count 3, so the first
        // new row is number 4 at 61 and the next is number 5 at 81. The lengths are added up; the
        // Start values of existing rows are not used.
        int count = 0;
        for (const TFieldRow& other : m_table->Rows()) {
            start += other.Length;
            ++count;
        }
        const QString field = TranslateText(QStringLiteral("Field"));
        for (int i = m_fieldCount; i < N; ++i) {
            TFieldRow row;
            row.Start = start;
            row.FieldName = field + QString::number(count + 1);
            row.Length = 20;
            // Append has shown its own message when it refuses a row, so the loop ends rather than
            // repeat it.
            if (!m_table->Append(row))
                break;
            start += row.Length;
            ++count;
        }
    }
    for (int i = N; i < m_fieldCount; ++i)
        if (!m_table->DeleteLast())
            break;
    m_fieldCount = N;
    reloadGrid();
    Grid->setUpdatesEnabled(true);
    Grid->resizeColumnsToContents();
}

// The rows are changed first and the box is then brought in line; its signal is blocked, so
// SetFieldCount does not run twice.
void TfmFormatFile::AppendRow() {
    const QSignalBlocker quiet(seFieldCount);
    SetFieldCount(m_fieldCount + 1);
    seFieldCount->setValue(m_fieldCount);
}

void TfmFormatFile::DeleteCurrentRow() {
    if (!m_table || !m_model || !Grid->currentIndex().isValid())
        return;
    // The grid shows the model without a proxy, so the view's row is the model's row. The row is
    // then deleted by the index value in column 0, not by its place on the screen.
    const int index = m_model->record(Grid->currentIndex().row()).value(0).toInt();
    if (messages().messageBox(TranslateText(QStringLiteral("Delete record?")), QString(),
                              mtConfirmation, mbOKCancel, mrCancel) != mrOk)
        return;
    if (m_table->DeleteIndex(index))
        --m_fieldCount;
    reloadGrid();
    const QSignalBlocker quiet(seFieldCount);
    seFieldCount->setValue(m_fieldCount);
}

bool TfmFormatFile::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Grid && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Insert) {
            AppendRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) {
            DeleteCurrentRow();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// The table's key holds the index beside the name, so the database accepts two rows of the same
// name and this check has to find them.
QString TfmFormatFile::repeatedFieldName() const {
    QSet<QString> names;
    for (const TFieldRow& row : m_table->Rows()) {
        // A null result means that no name repeats, so a repeated null name is returned as an
        // empty, non-null string and two unnamed rows are still reported.
        if (names.contains(row.FieldName))
            return row.FieldName.isNull() ? QStringLiteral("") : row.FieldName;
        names.insert(row.FieldName);
    }
    return QString();
}

QString TfmFormatFile::delimiterText() const {
    switch (cbDelimiter->currentIndex()) {
    case 2:
        return QString();
    case 3:
        return edDelimiter->text();
    default:
        return cbDelimiter->currentText();
    }
}

QString TfmFormatFile::separatorText() const {
    switch (cbSeparator->currentIndex()) {
    case 2:
        return QStringLiteral("\t");
    case 3:
        return edSeparator->text();
    default:
        return cbSeparator->currentText();
    }
}

// The first check that fails supplies the one message shown, and nothing is written to the job
// before all have passed. The texts are compared, not the positions: a comma chosen in both boxes
// is refused although it is entry 1 of the delimiters and entry 0 of the separators.
void TfmFormatFile::Confirm() {
    QString problem;
    if (cbSeparator->currentIndex() == 3 && edSeparator->text().isEmpty())
        problem = TranslateText(QStringLiteral("A Separator must be filled"));
    else if (delimiterText() == separatorText())
        problem = TranslateText(QStringLiteral("Delimitor and separator must be differents"));
    else if (const QString repeated = repeatedFieldName(); !repeated.isNull())
        // The work tables key a job's fields by their names: a name given twice would stop
        // the export there, and every later job would be missing from the program's tree.
        problem = TranslateText(QStringLiteral("The field name \"%1\" is used more than once"))
                      .arg(repeated);
    if (!problem.isEmpty()) {
        messages().messageBox(problem, QString(), mtWarning, mbOK);
        if (ShowFormatPage)
            ShowFormatPage();
        return;
    }
    m_job->Delimiter = delimiterText();
    m_job->Separator = separatorText();
    m_job->CharacterSet = rbAnsi->isChecked();
    TTxtFileDtFieldList& fields = m_job->VariableFields->Fields;
    fields.Clear();
    // The job's list is rebuilt in index order from the format columns; Use and VarLink are not
    // copied here.
    for (const TFieldRow& row : m_table->Rows()) {
        TTextFileDataField& field = fields.AddField();
        field.Name = row.FieldName;
        TDataFieldType type = dtChar;
        TypeOfWord(row.Type, type);
        field.DtType = type;
        field.Start = row.Start;
        field.Lenght = row.Length;
        field.Dec = row.Dec;
    }
    accept();
}

// Grid edits are already in the table by now, so dropping them means loading the job's fields
// again. Escape and the window's close button arrive here as well.
void TfmFormatFile::reject() {
    if (m_table && m_job)
        m_table->LoadFrom(*m_job);
    QDialog::reject();
}

// The line ending goes to the job as soon as the inner dialog ends, whatever exec returns; Confirm
// has no step for it.
void TfmFormatFile::EditLineEnding() {
    if (!m_job)
        return;
    TfmDataLineEnding dialog(this);
    dialog.Value = m_job->DataLineEnding;
    dialog.exec();
    m_job->DataLineEnding = dialog.Value;
}

void TfmFormatFile::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(8925, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::importsetup
