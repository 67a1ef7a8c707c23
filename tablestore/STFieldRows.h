#pragma once

#include <QLabel>
#include <QString>

class QFormLayout;
class QLineEdit;

// The rows of the parameters form: one per parameter of a query, its caption with a dotted
// leader and an edit for its value.
namespace vantu::tablestore {

// What a row shows of a parameter's field-information record.
struct TFieldRowInfo {
    QString Name;
    QString Caption;
    QString Value;
};

// A caption followed by a dotted leader that runs as far as the label is wide. Every caption of
// a form asks for the room of the longest one and a short leader, so the leaders of the shorter
// captions run on to the edits.
class TLeaderLabel : public QLabel {
    Q_OBJECT

public:
    TLeaderLabel(const QString& Caption, QWidget* Parent);
    const QString& caption() const { return m_caption; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int captionWidth() const;

    QString m_caption;
};

// The caption of a row: the record's caption, or its name when that is empty, with the leader.
TLeaderLabel* AddFieldLabel(const TFieldRowInfo& Info, QWidget* Box);
// The edit of a row, Width wide, with a single border when Bordered; named after the
// parameter and holding its value when the record has a name.
QLineEdit* AddFieldEdit(int Width, const TFieldRowInfo& Info, bool Bordered, QWidget* Box);
// A row of the parameters form: the caption, and an edit 200 wide with a border.
void AddFieldRow(QFormLayout& Form, const TFieldRowInfo& Info);

} // namespace vantu::tablestore
