#pragma once

#include "importsetup/TFJobs.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableView;
class QSqlTableModel;
class QWidget;

// "Format File": the delimiter, separator, character set, record terminator and field map of
// a job. The field map is edited in the job dialog's scratch table and copied into the job on
// OK.
namespace vantu::importsetup {

class TFieldsTable;

class TfmFormatFile : public QDialog {
    Q_OBJECT
public:
    explicit TfmFormatFile(QWidget* Parent = nullptr);

    // 0 fixed, 1 delimited, 2 other; set before Setup.
    int Layout = 0;
    // Shows the job dialog's Format File page when a check fails.
    std::function<void()> ShowFormatPage;

    // IsEdit false: a new field map, the job's character set, line ending and fields reset.
    void Setup(bool IsEdit, TTextFileJobs& Job, TFieldsTable& Table);
    // The number of fields becomes N: rows appended after the others, or the last ones
    // deleted.
    void SetFieldCount(int N);
    // The grid's own row commands: Insert appends a row, Ctrl+Delete deletes the current one
    // once confirmed.
    void AppendRow();
    void DeleteCurrentRow();
    // "OK" and "Cancel".
    void Confirm();
    void reject() override;
    // "Data Line Ending...".
    void EditLineEnding();

    QComboBox* cbDelimiter;
    QLineEdit* edDelimiter;
    QComboBox* cbSeparator;
    QLineEdit* edSeparator;
    QRadioButton* rbAnsi;
    QRadioButton* rbAscii;
    QSpinBox* seFieldCount;
    QTableView* Grid;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // F1 opens the dialog's help topic.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    QString delimiterText() const;
    // The first field name of the map given a second time (names compared exactly, as the
    // work tables' keys compare them); null when each is given once.
    QString repeatedFieldName() const;
    QString separatorText() const;
    void reloadGrid();

    TTextFileJobs* m_job = nullptr;
    TFieldsTable* m_table = nullptr;
    QSqlTableModel* m_model = nullptr;
    int m_fieldCount = 0;
    QList<QWidget*> m_parameters;
};

} // namespace vantu::importsetup
