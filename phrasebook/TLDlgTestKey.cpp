/*
 * Builds a dialog that runs a typed key path through a lookup function given by its creator and
 * shows the answer in a read-only field. The constructor lays out the widgets and connects Test to
 * runTest and Close to accept, while F1 is handled apart in keyPressEvent. The dialog knows
 * nothing of the store behind the lookup, so whatever m_lookup refers to must outlive it.
 */
#include "phrasebook/TLDlgTestKey.h"

#include "common/zDictionary.h"
#include "common/zVntRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace vantu::phrasebook {

namespace {
constexpr int32_t HelpTopic = 4413;
}

TTestAccessKey::TTestAccessKey(TLookup Lookup, const TDictionary* Dictionary, QWidget* Parent)
    : QDialog(Parent), m_lookup(std::move(Lookup)) {
    // Without a dictionary the texts appear as written here. The dictionary is used only during
    // construction, so a later language change does not reach an open dialog.
    auto tr = [Dictionary](const char* Text) {
        const QString text = QString::fromUtf8(Text);
        return Dictionary != nullptr ? Dictionary->translate(text) : text;
    };
    setObjectName(QStringLiteral("TestAccessKey"));
    setWindowTitle(tr("Test your Access Key"));
    auto* prompt = new QLabel(tr("Enter a valid path:"), this);
    prompt->setObjectName(QStringLiteral("LbPath"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("EdPath"));
    prompt->setBuddy(m_path);
    auto* sample = new QLabel(tr("Sample: Topic1\\Topic2\\Key3"), this);
    sample->setObjectName(QStringLiteral("LbSample"));
    QFont bold = sample->font();
    bold.setBold(true);
    sample->setFont(bold);
    auto* test = new QPushButton(tr("Test"), this);
    test->setObjectName(QStringLiteral("BtnTest"));
    test->setToolTip(tr("Click to Run Test"));
    m_result = new QPlainTextEdit(this);
    m_result->setObjectName(QStringLiteral("MemoResult"));
    m_result->setReadOnly(true);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(test);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(pathRow);
    layout->addWidget(sample);
    layout->addWidget(m_result, 1);
    layout->addLayout(buttons);

    connect(test, &QPushButton::clicked, this, &TTestAccessKey::runTest);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TTestAccessKey::runTest() {
    // A path that names nothing shows nothing; the lookup has logged why.
    try {
        m_result->setPlainText(m_lookup(m_path->text()));
    } catch (const std::exception&) {
        // Wipes the answer of the previous test. The exception must end here, since Qt does not
        // support one passing through its signal delivery.
        m_result->clear();
    }
}

void TTestAccessKey::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpTopic, 0);
        return;
    }
    // Other keys must go on to QDialog, or Escape would no longer close the dialog.
    QDialog::keyPressEvent(Event);
}

} // namespace vantu::phrasebook
