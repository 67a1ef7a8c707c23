/*
 * Edits a list of codes as plain text in a modal dialog, one code per line. The caller fills the
 * memo through SetCodes, runs the dialog and, once it is accepted, reads the lines back through
 * Codes, which filters them by CodesOf.
 */
#include "importsetup/IMSRefCodeListMemoDg.h"

#include "common/zUtils.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::importsetup {

TfmRefCodeMemoDg::TfmRefCodeMemoDg(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("fmRefCodeMemoDg"));
    setWindowTitle(TranslateText(QStringLiteral("Reference list")));
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    auto* ok = new QPushButton(TranslateText(QStringLiteral("OK")), this);
    ok->setObjectName(QStringLiteral("btOk"));
    // Enter does not press OK: when the dialog receives that key it presses Cancel, and the list
    // is not accepted.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    cancel->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addLayout(buttons);
}

void TfmRefCodeMemoDg::SetCodes(const QStringList& Codes) {
    Memo->setPlainText(Codes.join(u'\n'));
}

QStringList TfmRefCodeMemoDg::Codes() const {
    return CodesOf(Memo->toPlainText().split(u'\n'));
}

QStringList TfmRefCodeMemoDg::CodesOf(const QStringList& Lines) {
    QStringList codes;
    // The trim only decides whether a line counts: "A1", "  " and " B" give "A1" and " B", the
    // leading space kept.
    for (const QString& line : Lines)
        if (!line.trimmed().isEmpty())
            codes << line;
    return codes;
}

} // namespace vantu::importsetup
