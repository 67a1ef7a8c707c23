/*
 * Builds form rows in which a dotted leader runs from each caption to its edit. A label holds its
 * caption and far more dots than it needs, and asks for the width of the longest caption among its
 * siblings plus a few dots. Each hint thus depends on the other labels, so adding a row makes
 * every label of the box have its layout ask again.
 */
#include "tablestore/STFieldRows.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace vantu::tablestore {

namespace {

// Long enough for any row: the label shows as much of it as it is wide.
const QString kLeader(126, QLatin1Char('.'));
// The least of the leader a row always shows.
const QString kShortLeader(4, QLatin1Char('.'));
constexpr int kRowEditWidth = 200;

} // namespace

TLeaderLabel::TLeaderLabel(const QString& Caption, QWidget* Parent)
    : QLabel(Caption + kLeader, Parent), m_caption(Caption) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

int TLeaderLabel::captionWidth() const {
    return fontMetrics().horizontalAdvance(m_caption + kShortLeader);
}

// QLabel's own hint covers the caption and all the dots; less the text's width, it leaves the
// margins to add back. With captions of 60 and 90 pixels, short leader included, and margins of 4,
// both labels ask for 94.
QSize TLeaderLabel::sizeHint() const {
    const QSize full = QLabel::sizeHint();
    const int margins = full.width() - fontMetrics().horizontalAdvance(text());
    int widest = captionWidth();
    if (const QWidget* form = parentWidget())
        for (const TLeaderLabel* row :
             form->findChildren<TLeaderLabel*>(QString(), Qt::FindDirectChildrenOnly))
            widest = std::max(widest, row->captionWidth());
    return QSize(widest + margins, full.height());
}

// QLabel's own minimum would be the whole unwrapped leader, and would hold the form that wide.
QSize TLeaderLabel::minimumSizeHint() const {
    return sizeHint();
}

TLeaderLabel* AddFieldLabel(const TFieldRowInfo& Info, QWidget* Box) {
    return new TLeaderLabel(Info.Caption.isEmpty() ? Info.Name : Info.Caption, Box);
}

QLineEdit* AddFieldEdit(int Width, const TFieldRowInfo& Info, bool Bordered, QWidget* Box) {
    auto* edit = new QLineEdit(Box);
    edit->setFixedWidth(Width);
    edit->setFrame(Bordered);
    // A record without a name leaves the edit empty even when it has a value.
    if (!Info.Name.isEmpty()) {
        edit->setObjectName(Info.Name);
        edit->setText(Info.Value);
    }
    return edit;
}

void AddFieldRow(QFormLayout& Form, const TFieldRowInfo& Info) {
    QWidget* box = Form.parentWidget();
    Form.addRow(AddFieldLabel(Info, box), AddFieldEdit(kRowEditWidth, Info, true, box));
    // A longer caption widens the others.
    if (box)
        for (TLeaderLabel* row :
             box->findChildren<TLeaderLabel*>(QString(), Qt::FindDirectChildrenOnly))
            row->updateGeometry();
}

} // namespace vantu::tablestore
