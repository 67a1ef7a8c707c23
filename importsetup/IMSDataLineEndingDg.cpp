/*
 * Lets the user pick one of three fixed line endings or type another, and keeps the result as text
 * in Value. Showing the dialog turns Value into a checked radio button, and Ok turns the button
 * back into Value before closing. Cancel leaves Value untouched.
 */
#include "importsetup/IMSDataLineEndingDg.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantu::importsetup {

namespace {

// These are visible escape texts, not control characters: the first is seven characters long.
// Their order must match the first three radio buttons, since both directions use the same index.
const char* const Standard[3] = {"\\0D+\\0A", "\\0D", "\\0A"};

} // namespace

TfmDataLineEnding::TfmDataLineEnding(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("fmDataLineEnding"));
    setWindowTitle(TranslateText(QStringLiteral("Data Line Ending")));
    auto* group =
        new QGroupBox(TranslateText(QStringLiteral("Define your dataline ending ")), this);
    group->setObjectName(QStringLiteral("rgDataLineEnding"));
    const char* captions[4] = {"Standard CR+LF (\\0D + \\0A)", "Carriage Return  DR (\\0D)",
                               "Line Feed LF (\\0A)", "Other : "};
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 4; ++i) {
        Items[i] = new QRadioButton(TranslateText(QString::fromLatin1(captions[i])), group);
        Items[i]->setObjectName(QStringLiteral("rbItem%1").arg(i));
        grid->addWidget(Items[i], i, 0);
    }
    edOther = new QLineEdit(group);
    edOther->setObjectName(QStringLiteral("edOther"));
    // Checking the fourth button later enables the edit through its toggled signal, which is not
    // sent for the initial unchecked state.
    edOther->setEnabled(false);
    grid->addWidget(edOther, 3, 1);
    connect(Items[3], &QRadioButton::toggled, edOther, &QLineEdit::setEnabled);

    auto* ok = new QPushButton(TranslateText(QStringLiteral("Ok")), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

// The comparison is exact: "\0D" checks button 1, but "\0d" matches none and lands in the edit as
// a custom text. An empty Value also selects the last button, with an empty edit.
void TfmDataLineEnding::LoadValue() {
    for (int i = 0; i < 3; ++i)
        if (Value == QLatin1String(Standard[i])) {
            Items[i]->setChecked(true);
            return;
        }
    Items[3]->setChecked(true);
    edOther->setText(Value);
}

void TfmDataLineEnding::showEvent(QShowEvent* Event) {
    // Loading at show time rather than in the constructor picks up a Value the caller assigned in
    // between.
    LoadValue();
    QDialog::showEvent(Event);
}

void TfmDataLineEnding::Confirm() {
    if (Items[3]->isChecked()) {
        if (edOther->text().isEmpty()) {
            messages().messageBox(
                TranslateText(QStringLiteral("A Data Line Ending must be Filled")), QString(),
                mtWarning, mbOK);
            // Returning before accept() keeps the dialog open, with Value unchanged.
            return;
        }
        Value = edOther->text();
    } else {
        for (int i = 0; i < 3; ++i)
            if (Items[i]->isChecked())
                Value = QString::fromLatin1(Standard[i]);
    }
    // Value is set by now, so a caller may read it as soon as the dialog closes.
    accept();
}

void TfmDataLineEnding::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(8925, 0);
        return;
    }
    // Other keys must reach QDialog, which handles Escape and Enter.
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::importsetup
