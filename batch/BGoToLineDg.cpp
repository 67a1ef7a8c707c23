/*
 * Builds a small dialog around a spin box limited to 1 to 9999, where Ok, or Enter caught by the
 * event filter, accepts and Cancel rejects. The chosen number stays in spNumLine for whoever
 * opened the dialog.
 */
#include "batch/BGoToLineDg.h"

#include "common/zUtils.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vantu::batch {

TGoToLineDlg::TGoToLineDlg(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("GoToLineDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Go to line")));
    auto* label = new QLabel(TranslateText(QStringLiteral("Number of ligne :")), this);
    label->setObjectName(QStringLiteral("lbNumLine"));
    spNumLine = new QSpinBox(this);
    spNumLine->setObjectName(QStringLiteral("spNumLine"));
    spNumLine->setRange(1, 9999);
    spNumLine->setValue(1);
    label->setBuddy(spNumLine);
    btOk = new QPushButton(TranslateText(QStringLiteral("Ok")), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(spNumLine, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    // Made with the dialog as parent, it takes over the two rows, which were created without one.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // The spin box's own accessor to its line edit is protected, so the edit is found as a child.
    spNumLine->findChild<QLineEdit*>()->installEventFilter(this);
}

bool TGoToLineDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Turns the typed text into the value before the dialog closes. Returning true then
            // ends the key press here, so it goes no further.
            spNumLine->interpretText();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace vantu::batch
