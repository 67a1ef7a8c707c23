/*
 * Asks for the input values of an automation print and writes them back into the job's field
 * records. One selection of fields, made by the mode, feeds both the dialog and the unattended
 * check. The dialog builds one control per selected field and keeps names and controls in two
 * lists with matching positions. Ok checks every control's text through the variable data object
 * and only then stores the texts; Cancel leaves the records as they were. The unattended check
 * follows the same two steps on the values the records already hold.
 */
#include "formulary/FOleFormDlg.h"

#include "common/zEnumDefs.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/IData_IT.h"
#include "data/zInfoFieldCustom.h"
#include "data/zInfoFieldValueList.h"
#include "data/zInfoFieldValues.h"
#include "formulary/FFormControls.h"
#include "tablestore/STFieldRows.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vantu::formulary {

namespace {

constexpr int kValueWidth = 298;
// Rows shown at most; more rows scroll.
constexpr int kVisibleRows = 10;

QString textOf(const QWidget* Control) {
    if (auto* combo = qobject_cast<const QComboBox*>(Control))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(Control))
        return edit->text();
    return QString();
}

// A value already present wins over the default. With Mode 0 the selected fields have no value, so
// they start from their default.
QString firstValue(const TInfoField_Gen& Field) {
    return Field.Value.isEmpty() ? Field.DefaultValue : Field.Value;
}

} // namespace

// The list points at the job's own records, in their order. With Mode 0 it depends on the values
// at the time of the call: a field that has since received one is no longer selected.
QList<TInfoField_Gen*> ShownInputFields(TInfoFieldValues* Fields, int Mode) {
    QList<TInfoField_Gen*> shown;
    if (!Fields)
        return shown;
    for (int32_t i = 0; i < Fields->Count(); ++i)
        if (Mode != 0 || Fields->Items(i)->Value.isEmpty())
            shown << Fields->Items(i);
    return shown;
}

// Mode 0 shows the fields without a value, for editing; 1 shows all fields read-only; other modes
// show all fields for editing.
TFOleFormDlg::TFOleFormDlg(TInfoFieldValues* Fields, int Mode, IData_IT* Data, QWidget* Parent)
    : QDialog(Parent), m_fields(Fields), m_data(Data), m_showAll(Mode != 0), m_editable(Mode != 1) {
    setObjectName(QStringLiteral("FOleFormDlg"));
    setWindowTitle(QStringLiteral("FOleFormDlg"));
    // No close box: Ok and Cancel are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    setFont(tahoma);

    auto* layout = new QVBoxLayout(this);
    auto* caption = new TLabelPub(this);
    caption->setObjectName(QStringLiteral("LabelPub1"));
    caption->setText(TranslateText(QStringLiteral("Datas")));
    layout->addWidget(caption);

    auto* box = new QScrollArea(this);
    box->setObjectName(QStringLiteral("sbChamp"));
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWidgetResizable(true);
    auto* rowsBox = new QWidget;
    auto* rows = new QFormLayout(rowsBox);
    rows->setVerticalSpacing(10);
    for (TInfoField_Gen* field : ShownInputFields(Fields, Mode)) {
        QWidget* control = nullptr;
        if (field->Kind == ctValueList) {
            auto* list = new QComboBox(rowsBox);
            if (auto* values = dynamic_cast<TInfoFieldValueList*>(field))
                list->addItems(values->Values);
            // A value missing from the list gives index -1, which selects nothing: with "Red" and
            // "Blue" to choose from, a default of "Green" leaves the box empty, and an empty text
            // goes to the check.
            list->setCurrentIndex(list->findText(firstValue(*field)));
            control = list;
        } else {
            auto* edit = new QLineEdit(rowsBox);
            edit->setFrame(false);
            // The mask comes before the text, so that the text is fitted to it as it is set.
            if (auto* custom = dynamic_cast<TInfoFieldCustom*>(field);
                custom && field->Kind == ctCustomed)
                edit->setInputMask(QtInputMask(custom->Mask));
            edit->setText(firstValue(*field));
            // Setting the text leaves the cursor at its end; moving it back shows the beginning of
            // a long value.
            edit->setCursorPosition(0);
            control = edit;
        }
        // The number is the count of controls so far, giving "ed0", "ed1" and so on, so the name
        // is set before the control joins the list.
        control->setObjectName(QStringLiteral("ed") + QString::number(m_controls.size()));
        control->setFixedWidth(kValueWidth);
        control->setEnabled(m_editable);
        m_controls << control;
        rows->addRow(tablestore::AddFieldLabel({field->Name, field->Prompt, QString()}, rowsBox),
                     control);
        // One name per control, in the same pass: Validate and Commit pair the two lists by
        // position.
        m_names << field->Name;
    }
    // The scroll area takes ownership of the rows here, after their layout is in place.
    box->setWidget(rowsBox);
    // Up to ten rows show whole; beyond, the box scrolls, widened by its scroll bar.
    const int rowCount = int(m_names.size());
    // An average that includes spacing and margins. Twenty rows with a height of 640 give 32 each,
    // so ten rows and a top margin of 10 make a box of 330. Without rows the division is skipped.
    const int rowHeight = rowCount > 0 ? rows->sizeHint().height() / rowCount : 0;
    const int shownHeight = rowCount <= kVisibleRows
                                ? rows->sizeHint().height()
                                : rowHeight * kVisibleRows + rows->contentsMargins().top();
    box->setFixedHeight(shownHeight);
    box->setMinimumWidth(
        rows->sizeHint().width() +
        (rowCount > kVisibleRows ? box->verticalScrollBar()->sizeHint().width() : 0));
    layout->addWidget(box, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(TranslateText(QStringLiteral("Ok")), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFOleFormDlg::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

TFOleFormDlg::~TFOleFormDlg() = default;

// Names are compared exactly, and the first record that matches is the answer; null when there is
// none.
TInfoField_Gen* TFOleFormDlg::recordOf(const QString& Name) const {
    if (m_fields)
        for (int32_t i = 0; i < m_fields->Count(); ++i)
            if (m_fields->Items(i)->Name == Name)
                return m_fields->Items(i);
    return nullptr;
}

void TFOleFormDlg::stayOnTop(bool OnTop) {
    // Changing a window flag hides a visible window, so its state is read first and the window is
    // shown again afterwards.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    if (shown)
        show();
}

void TFOleFormDlg::Button1Click() {
    // The variable data object's messages come in front meanwhile.
    stayOnTop(false);
    // Read-only values are checked too: a value the check refuses never reaches the print.
    if (!Validate()) {
        // The dialog stays open with the refused control focused, and goes back in front of the
        // other windows.
        stayOnTop(true);
        return;
    }
    Commit();
    accept();
}

// Stops at the first refused value, so the later ones are not checked in that pass. Without a
// variable data object every value passes.
bool TFOleFormDlg::Validate() {
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        bool ok = true;
        if (m_data)
            m_data->VerifieValueFieldInput(m_names[i], textOf(m_controls[i]), ok);
        if (!ok) {
            m_controls[i]->setFocus();
            return false;
        }
    }
    return true;
}

// Stores what the controls show, in read-only mode too: a record without a value whose default is
// "7" holds "7" after Ok.
void TFOleFormDlg::Commit() {
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (TInfoField_Gen* record = recordOf(m_names[i]))
            record->Value = textOf(m_controls[i]);
}

bool TFOleFormDlg::CheckUnattended(TInfoFieldValues* Fields, int Mode, IData_IT* Data) {
    // Selected once for both passes, because storing values would change what Mode 0 selects.
    const QList<TInfoField_Gen*> shown = ShownInputFields(Fields, Mode);
    for (TInfoField_Gen* field : shown) {
        bool ok = true;
        if (Data)
            Data->VerifieValueFieldInput(field->Name, firstValue(*field), ok);
        if (!ok) {
            // With no control to focus, the log names the refused field.
            LogError(QStringLiteral("FOleFormDlg"), QStringLiteral("TFOleFormDlg"),
                     QStringLiteral("ShowInputForm"),
                     QStringLiteral("The value of the input field %1 is refused: the print "
                                    "does not go on")
                         .arg(field->Name),
                     nullptr, Continuable);
            return false;
        }
    }
    // Nothing is stored until all values have passed: if the second of two fields is refused, the
    // first record also keeps its old value.
    for (TInfoField_Gen* field : shown)
        field->Value = firstValue(*field);
    return true;
}

} // namespace vantu::formulary
