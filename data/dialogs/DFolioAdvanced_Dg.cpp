/*
 * Builds the counter settings dialog and carries values between its widgets and m_core, which
 * holds the rules. The constructor creates the controls, connects them, restores the window
 * position and loads the core's values. While the user types, the event filter asks the core
 * whether a key is allowed, and base or sequence changes refresh the limits from it. Test and OK
 * both read all controls back into the core first, so the edited definition ends up in its working
 * copy. Every way of finishing the dialog passes through done, which saves the window parameters.
 */
#include "data/dialogs/DFolioAdvanced_Dg.h"

#include "common/controls/FormText.h"
#include "common/controls/IniParams.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

// One character per cell, bold, no headers; exactly as wide as its columns.
QTableWidget* grid(int Rows, int Columns, const char* Name) {
    auto* table = named(new QTableWidget(Rows, Columns), Name);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // No cell editor ever opens; characters reach the cells through eventFilter and gridKey.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = table->font();
    bold.setBold(true);
    table->setFont(bold);
    // Measured after the bold font is set, so the cells fit the text actually drawn.
    const int side = table->fontMetrics().height() + 8;
    for (int c = 0; c < Columns; ++c)
        table->setColumnWidth(c, side);
    for (int r = 0; r < Rows; ++r)
        table->setRowHeight(r, side);
    const int frame = 2 * table->frameWidth();
    // One extra pixel per column and row is added to the cells and the frame: 5 columns of 24 with
    // a frame of 2 give 120 + 2 + 5 = 127. With the scroll bars off, a smaller size would hide
    // cells.
    table->setFixedSize(Columns * side + frame + Columns, Rows * side + frame + Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            // Every cell gets an item, which the table then owns. Later code calls item() and uses
            // the result without a null test, so none may be left out.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(r, c, item);
        }
    return table;
}

QString cell(const QTableWidget* Grid, int Row, int Column) {
    return Grid->item(Row, Column)->text();
}

} // namespace

TFolioAdvanced_Dg::TFolioAdvanced_Dg(const TFolioComplex& Folio, QWidget* Owner)
    : QDialog(Owner), m_core(Folio) {
    setObjectName(QStringLiteral("TFolioAdvanced_Dg"));
    setWindowTitle(translated("Advanced Counter"));
    // The core keeps at least one cell, so both grids have a column even when the digit count is
    // 0.
    const int digits = int(m_core.StepCells.size());

    // The widgets are created without a parent; they get one, and with it an owner, when their
    // layout becomes part of this dialog or of a group box.
    auto* main = new QVBoxLayout(this);
    auto* bases = new QGridLayout;
    cbBases = named(new QComboBox, "cbBases");
    cbBases->addItems(TFolioAdvancedCore::BaseItems());
    edSequence = named(new QLineEdit, "edSequence");
    edSequence->setMaxLength(128);
    bases->addWidget(new QLabel(translated("Counting bases :")), 0, 0);
    bases->addWidget(cbBases, 0, 1);
    bases->addWidget(new QLabel(translated("Sequence :")), 1, 0);
    bases->addWidget(edSequence, 1, 1);
    main->addLayout(bases);

    auto* stepBox = new QGroupBox(translated("Increment / Decrement Value"));
    auto* step = new QVBoxLayout(stepBox);
    auto* stepNote =
        new QLabel(translated("By default Increment/Decrement Value is 1. Check the step box "
                              "to modify default Value."));
    step->addWidget(stepNote);
    auto* stepRow = new QHBoxLayout;
    chbStep = named(new QCheckBox(translated("Step :")), "chbStep");
    sgStep = grid(1, digits, "sgStep");
    stepRow->addWidget(chbStep);
    stepRow->addWidget(sgStep);
    stepRow->addStretch(1);
    step->addLayout(stepRow);
    main->addWidget(stepBox);

    auto* limitBox = new QGroupBox(translated("Limitation"));
    auto* limit = new QGridLayout(limitBox);
    chbLimit = named(new QCheckBox(translated("Limit Value")), "chbLimit");
    rbReset = named(new QRadioButton(translated("Reset the counter to :")), "rbReset");
    edResetTo = named(new QLineEdit, "edResetTo");
    lbAfter = named(new QLabel(translated("After :")), "lbAfter");
    edResetAfter = named(new QLineEdit, "edResetAfter");
    rbCustomLimit = named(new QRadioButton(translated("Custom Limit Value")), "rbCustomLimit");
    lbUp = named(new QLabel(translated("Up value :")), "lbUp");
    lbDown = named(new QLabel(translated("Down Value :")), "lbDown");
    sgLimit = grid(2, digits, "sgLimit");
    // A reset value cannot have more characters than the counter has positions.
    for (QLineEdit* edit : {edResetTo, edResetAfter})
        edit->setMaxLength(digits);
    rbReset->setChecked(true);
    limit->addWidget(chbLimit, 0, 0, 1, 4);
    limit->addWidget(rbReset, 1, 0);
    limit->addWidget(edResetTo, 1, 1);
    limit->addWidget(lbAfter, 1, 2);
    limit->addWidget(edResetAfter, 1, 3);
    limit->addWidget(rbCustomLimit, 2, 0);
    limit->addWidget(lbUp, 3, 0, Qt::AlignRight);
    limit->addWidget(lbDown, 4, 0, Qt::AlignRight);
    limit->addWidget(sgLimit, 3, 1, 2, 3, Qt::AlignLeft);
    main->addWidget(limitBox);

    auto* optionsBox = new QGroupBox(translated("Options"));
    auto* options = new QGridLayout(optionsBox);
    spCopyCount = named(new QSpinBox, "spCopyCount");
    // The spin box clamps what it is given, so a stored count below 1 is shown, and later written
    // back, as 1.
    spCopyCount->setRange(1, 999999);
    spZero = named(new QSpinBox, "spZero");
    options->addWidget(new QLabel(translated("Copy Count :")), 0, 0);
    options->addWidget(spCopyCount, 0, 1);
    options->addWidget(new QLabel(translated("Zero Suppression :")), 1, 0);
    options->addWidget(spZero, 1, 1);
    options->setColumnStretch(2, 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(optionsBox);

    auto* testBox = new QGroupBox(translated("Test"));
    auto* test = new QGridLayout(testBox);
    auto* explain =
        new QLabel(translated("Enter a value and press the bouton for increment or decrement."));
    // The core derives the caption from the counter's direction: "Increment", "Decrement" or plain
    // "Test".
    btnTest = named(new QPushButton(m_core.TestCaption), "btnTest");
    edTest = named(new QLineEdit, "edTest");
    lbDigits =
        named(new QLabel(translated("Number of digits :") + u' ' + QString::number(Folio.NbDigit)),
              "lbDigits");
    test->addWidget(explain, 0, 0, 1, 2);
    test->addWidget(btnTest, 1, 0);
    test->addWidget(edTest, 1, 1);
    test->addWidget(lbDigits, 2, 0, 1, 2);
    lower->addWidget(testBox, 1);
    main->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    btnOk = named(new QPushButton(translated("Ok")), "btnOk");
    btnCancel = named(new QPushButton(translated("Cancel")), "btnCancel");
    btnOk->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    main->addLayout(buttons);

    // These five take typed characters under the core's key rules. A new restricted box needs an
    // entry here as well as a branch in eventFilter.
    for (QObject* watched : {static_cast<QObject*>(edSequence), static_cast<QObject*>(edResetTo),
                             static_cast<QObject*>(edResetAfter), static_cast<QObject*>(sgStep),
                             static_cast<QObject*>(sgLimit)})
        watched->installEventFilter(this);

    // The activated signal comes from a user's choice, not from setCurrentIndex, so loadControls
    // can select the base without refilling the limits with defaults. Picking the same item again
    // does emit it and resets them.
    connect(cbBases, &QComboBox::activated, this, [this](int Index) {
        m_core.BaseChanged(Index);
        edSequence->setText(m_core.Sequence);
        edSequence->setReadOnly(m_core.SequenceReadOnly);
        if (!m_core.SequenceReadOnly)
            edSequence->setFocus();
        showLimits();
    });
    connect(edSequence, &QLineEdit::editingFinished, this, [this] {
        const QString before = m_core.Alphabet;
        m_core.SequenceExit(edSequence->text());
        // The reset boxes are copied to the core only by readControls. Refreshing without a
        // changed alphabet would overwrite text typed there with the core's older values.
        if (m_core.Alphabet != before)
            showLimits();
    });
    // Switching between the two radio buttons toggles both, so enableStates runs twice; it only
    // derives states from the checks, so repeating it does no harm.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{chbStep, chbLimit, rbReset, rbCustomLimit})
        connect(b, &QAbstractButton::toggled, this, [this] { enableStates(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { btnTestClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The position is kept under this dialog's own section of the ini file and restored before the
    // controls are loaded.
    m_params = std::make_unique<TIniParams>(this);
    m_params->setFilename(QStringLiteral("DlgDesktop.Ini"));
    m_params->setPositionName(QStringLiteral("DlgDesktop.Ini"));
    m_params->setDefaultSection(QStringLiteral("FolioAdvanced_Dg"));
    m_params->FormStorePosition = true;
    m_params->LoadPosition();
    loadControls();
}

// Defined here, where IniParams.h has made TIniParams a complete type, which the owning pointer
// needs to delete it.
TFolioAdvanced_Dg::~TFolioAdvanced_Dg() = default;

void TFolioAdvanced_Dg::loadControls() {
    cbBases->setCurrentIndex(m_core.BaseIndex);
    edSequence->setText(m_core.Sequence);
    edSequence->setReadOnly(m_core.SequenceReadOnly);
    chbStep->setChecked(m_core.StepOn);
    for (int c = 0; c < m_core.StepCells.size(); ++c)
        sgStep->item(0, c)->setText(m_core.StepCells[c]);
    chbLimit->setChecked(m_core.LimitOn);
    rbReset->setChecked(m_core.ResetChoice);
    // For a custom limit this line makes the switch: Qt ignores unchecking the checked button of
    // an exclusive pair, so rbReset goes off only when its partner is checked.
    rbCustomLimit->setChecked(!m_core.ResetChoice);
    showLimits();
    spCopyCount->setValue(m_core.CopyCount);
    // The range has to come first, because setValue clamps to the range in force at that moment.
    spZero->setRange(0, m_core.NbrZeroMax);
    spZero->setValue(m_core.NbrZero);
    // Needed even after the setChecked calls: a box that already had the requested state emits no
    // toggled signal, so its dependent controls would stay enabled.
    enableStates();
}

void TFolioAdvanced_Dg::showLimits() {
    edResetTo->setText(m_core.ResetTo);
    edResetAfter->setText(m_core.ResetAfter);
    // Row 0 holds the up values and row 1 the down values; readControls, gridKey and the core's
    // LimitKey rely on the same order.
    for (int c = 0; c < m_core.Up.size(); ++c) {
        sgLimit->item(0, c)->setText(m_core.Up[c]);
        sgLimit->item(1, c)->setText(m_core.Down[c]);
    }
}

// Works on two levels: the limit check box opens the choice, and the chosen radio button opens its
// own controls. Disabled controls keep their contents, and the core's Store decides what is
// dropped.
void TFolioAdvanced_Dg::enableStates() {
    sgStep->setEnabled(chbStep->isChecked());
    const bool limit = chbLimit->isChecked();
    rbReset->setEnabled(limit);
    rbCustomLimit->setEnabled(limit);
    const bool reset = limit && rbReset->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(edResetTo), static_cast<QWidget*>(lbAfter),
                       static_cast<QWidget*>(edResetAfter)})
        w->setEnabled(reset);
    const bool custom = limit && rbCustomLimit->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lbUp), static_cast<QWidget*>(lbDown),
                       static_cast<QWidget*>(sgLimit)})
        w->setEnabled(custom);
}

void TFolioAdvanced_Dg::readControls() {
    // Must precede the limit fields. A changed custom sequence makes the core refill its limits
    // with defaults, and reading the boxes and grid afterwards lets the values on screen win.
    m_core.SequenceExit(edSequence->text());
    m_core.StepOn = chbStep->isChecked();
    for (int c = 0; c < m_core.StepCells.size(); ++c)
        m_core.StepCells[c] = cell(sgStep, 0, c);
    m_core.LimitOn = chbLimit->isChecked();
    m_core.ResetChoice = rbReset->isChecked();
    m_core.ResetTo = edResetTo->text();
    m_core.ResetAfter = edResetAfter->text();
    for (int c = 0; c < m_core.Up.size(); ++c) {
        m_core.Up[c] = cell(sgLimit, 0, c);
        m_core.Down[c] = cell(sgLimit, 1, c);
    }
    m_core.CopyCount = spCopyCount->value();
    m_core.NbrZero = spZero->value();
    // Comes last so that the working copy receives the complete set of values.
    m_core.Store();
}

void TFolioAdvanced_Dg::btnTestClick() {
    readControls();
    // The result replaces the input, so pressing the button repeatedly walks the counter on from
    // value to value. The limit check of OK is not made here.
    edTest->setText(m_core.Test(edTest->text()));
}

void TFolioAdvanced_Dg::btnOkClick() {
    readControls();
    // Has to follow readControls, since the check compares the values held in the core.
    const QString refusal = m_core.LimitRefusal();
    if (!refusal.isEmpty()) {
        messages().messageBox(refusal, translated("Warning"), mtWarning, mbOK);
        // The dialog stays open after a refusal, so done has not run yet; the parameters are saved
        // here as well.
        m_params->SaveParams();
        edResetTo->setFocus();
        return;
    }
    accept();
}

void TFolioAdvanced_Dg::done(int Result) {
    // Both accept and reject end up here, so the position is saved on Cancel too.
    m_params->SaveParams();
    QDialog::done(Result);
}

void TFolioAdvanced_Dg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    // Escape does not close the dialog: only Cancel does.
    if (Event->key() == Qt::Key_Escape) {
        // The event stops here because QDialog would answer Escape with reject.
        Event->accept();
        return;
    }
    // Enter is among the keys left to QDialog, which presses the default button, btnOk.
    QDialog::keyPressEvent(Event);
}

// Handles one character for the current cell and returns true even for a refused key, so the table
// does not start its own keyboard search.
bool TFolioAdvanced_Dg::gridKey(QTableWidget* Grid, QChar Key) {
    // Without a current cell Qt reports -1, which becomes the first row or column.
    const int row = qMax(0, Grid->currentRow()), column = qMax(0, Grid->currentColumn());
    if (Grid == sgStep) {
        const QChar key = TFolioAdvancedCore::StepKey(Key);
        if (key.isNull())
            return true;
        if (key == u'\b') {
            Grid->item(0, column)->setText(QString());
            return true;
        }
        // Replaces the whole cell, including a longer piece loaded from the stored step.
        Grid->item(0, column)->setText(QString(key));
        // Moves on to the next column and wraps at the end: in column 4 of 5, (4 + 1) % 5 returns
        // to column 0.
        Grid->setCurrentCell(0, (column + 1) % Grid->columnCount());
        return true;
    }
    if (Key == u'\b') {
        Grid->item(row, column)->setText(QString());
        // LimitKey compares with the core's cells, not with the grid, so each edit is copied there
        // at once. Otherwise the next key would be judged against an outdated bound.
        m_core.Up[column] = cell(Grid, 0, column);
        m_core.Down[column] = cell(Grid, 1, column);
        return true;
    }
    if (m_core.LimitKey(row, column, Key)) {
        Grid->item(row, column)->setText(QString(Key));
        (row == 0 ? m_core.Up : m_core.Down)[column] = QString(Key);
    }
    return true;
}

bool TFolioAdvanced_Dg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    auto* key = static_cast<QKeyEvent*>(Event);
    const QString text = key->text();
    // Tab and Enter carry a single unprintable character and skip this block. Arrow keys carry no
    // text, so they enter it but leave again through the null character below.
    if (key->key() == Qt::Key_Backspace || text.size() != 1 || text[0].isPrint() ||
        text[0] == u'\b') {
        const QChar ch = key->key() == Qt::Key_Backspace ? QChar(u'\b')
                         : text.size() == 1              ? text[0]
                                                         : QChar();
        if (ch.isNull())
            return QDialog::eventFilter(Watched, Event);
        if (Watched == edSequence)
            return !m_core.SequenceKey(ch, edSequence->text());
        if (Watched == edResetTo || Watched == edResetAfter)
            return !m_core.ResetKey(ch);
        if (Watched == sgStep || Watched == sgLimit)
            return gridKey(static_cast<QTableWidget*>(Watched), ch);
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace vantu::data
