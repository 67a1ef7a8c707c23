#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace vantu {
class TDictionary;
}

namespace vantu::phrasebook {

// The key test dialog: a key path typed in, and the text it yields shown below.
class TTestAccessKey : public QDialog {
public:
    using TLookup = std::function<QString(const QString& KeyPath)>;
    TTestAccessKey(TLookup Lookup, const TDictionary* Dictionary, QWidget* Parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void runTest();

    TLookup m_lookup;
    QLineEdit* m_path;
    QPlainTextEdit* m_result;
};

} // namespace vantu::phrasebook
