#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// "Reference list": a job element's reference codes as plain lines.
namespace vantu::importsetup {

class TfmRefCodeMemoDg : public QDialog {
    Q_OBJECT
public:
    explicit TfmRefCodeMemoDg(QWidget* Parent = nullptr);

    void SetCodes(const QStringList& Codes);
    // Every line that is not blank once trimmed, as typed, in order.
    QStringList Codes() const;
    // The same rule on any lines.
    static QStringList CodesOf(const QStringList& Lines);

    QPlainTextEdit* Memo;
};

} // namespace vantu::importsetup
