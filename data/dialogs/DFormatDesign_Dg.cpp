#include "data/dialogs/DFormatDesign_Dg.h"

#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::data {

namespace {

QLabel* heading(const char* Text) {
    auto* label = new QLabel(translated(Text));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A list drags the list and row of its entry, resolved again on the drop, so nothing but the
// designer's own parts can be appended.
class TPartList : public QListWidget {
public:
    // Index is the position of this list both in the dialog's Lists and in FormatLists, since the
    // drag text is resolved against both.
    explicit TPartList(int Index) : m_index(Index) {}

protected:
    QStringList mimeTypes() const override { return {TFormatDesignDlg::FormatPartMime}; }
    // The second row of the third list travels as "2:1", which dropPart takes apart again. With no
    // items there is no data, and Qt then starts no drag. The receiver of the object owns it.
    QMimeData* mimeData(const QList<QListWidgetItem*>& Items) const override {
        if (Items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(TFormatDesignDlg::FormatPartMime,
                      QStringLiteral("%1:%2").arg(m_index).arg(row(Items.first())).toLatin1());
        return data;
    }

private:
    int m_index;
};

} // namespace

const QString TFormatDesignDlg::FormatPartMime = QStringLiteral("application/x-vantu-format-part");
const QString TFormatDesignDlg::SeparatorMime =
    QStringLiteral("application/x-vantu-format-separator");

TFormatDesignDlg::TFormatDesignDlg(TFormatKind Kind, QWidget* Parent)
    : QDialog(Parent), m_core(Kind) {
    const bool date = Kind == TFormatKind::Date;
    setObjectName(date ? QStringLiteral("TFormatDateDlg") : QStringLiteral("TFormatTimeDlg"));
    setWindowTitle(translated(date ? "Date design" : "Time design"));
    auto* main = new QVBoxLayout(this);

    main->addWidget(heading("Model name"));
    auto* nameLabel = new QLabel(translated("Enter a name to identify your model of date:"));
    nameLabel->setWordWrap(true);
    main->addWidget(nameLabel);
    edFormatName = named(new QLineEdit, "edFormatName");
    main->addWidget(edFormatName);

    main->addWidget(heading("Parameters"));
    auto* grid = new QGridLayout;
    int column = 0;
    // The column number is also the index given to TPartList and the position in Lists. These
    // three must stay equal, or a dropped entry would insert a part from another list.
    for (const TFormatList& list : FormatLists(Kind)) {
        grid->addWidget(new QLabel(translated(list.Label)), 0, column);
        auto* box = named(new TPartList(column), list.Name);
        for (const TFormatEntry& entry : list.Entries)
            box->addItem(translated(entry.Caption));
        // Room for four rows plus the frame: rows of 17 pixels and a frame of 1 give 70. The
        // entries must be added before this, because the row height is taken from the first one.
        box->setMinimumHeight(box->sizeHintForRow(0) * 4 + 2 * box->frameWidth());
        box->installEventFilter(this);
        box->setDragEnabled(true);
        box->setDragDropMode(QAbstractItemView::DragOnly);
        connect(box, &QListWidget::itemDoubleClicked, this, [this, box] { insertFrom(box); });
        grid->addWidget(box, 1, column);
        Lists << box;
        ++column;
    }
    main->addLayout(grid);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(translated("Separator:")));
    edSeparator = named(new QLineEdit, "edSeparator");
    QFont bold = edSeparator->font();
    bold.setBold(true);
    edSeparator->setFont(bold);
    edSeparator->installEventFilter(this);
    row->addWidget(edSeparator);
    btSpace = named(new QPushButton(translated("Space")), "btSpace");
    row->addWidget(btSpace);
    if (date) {
        row->addWidget(new QLabel(translated("Language:")));
        cbxCountry = named(new QComboBox, "cbxCountry");
        for (const QString& language : FormatLanguageNames())
            cbxCountry->addItem(TranslateText(language));
        row->addWidget(cbxCountry);
        // The activated signal comes from a choice by the user, not from setCurrentIndex, so
        // filling the box in showEvent does not run back into SetLanguage.
        connect(cbxCountry, &QComboBox::activated, this, [this](int Index) {
            m_core.SetLanguage(Index);
            showPreview();
        });
    }
    row->addStretch(1);
    main->addLayout(row);

    main->addWidget(heading(date ? "Preview" : "Formatted view"));
    auto* previewRow = new QHBoxLayout;
    lbPreview = named(new QLabel, "lbPreview");
    lbPreview->setFrameShape(QFrame::Panel);
    lbPreview->setFrameShadow(QFrame::Sunken);
    lbPreview->setMinimumHeight(lbPreview->fontMetrics().height() * 2);
    lbPreview->setAutoFillBackground(true);
    // A list entry or the separator dragged here goes in as a double-click puts it.
    lbPreview->setAcceptDrops(true);
    // A plain label does nothing with drops itself; accepting them just makes Qt send the events,
    // which eventFilter then handles.
    lbPreview->installEventFilter(this);
    previewRow->addWidget(lbPreview, 1);
    btBack = named(new QPushButton(translated("Back")), "btBack");
    previewRow->addWidget(btBack);
    main->addLayout(previewRow);

    auto* buttons = new QDialogButtonBox;
    btOk = named(buttons->addButton(translated("OK"), QDialogButtonBox::AcceptRole), "btOk");
    btCancel =
        named(buttons->addButton(translated("Cancel"), QDialogButtonBox::RejectRole), "btCancel");
    btOk->setDefault(true);
    main->addWidget(buttons);

    // OK is not tied to accept directly, because a failed check or write has to leave the dialog
    // open.
    connect(btOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSpace, &QPushButton::clicked, this, [this] {
        m_core.AppendSpace();
        showPreview();
    });
    connect(btBack, &QPushButton::clicked, this, [this] {
        m_core.Back();
        showPreview();
    });
}

TFormatDateDlg::TFormatDateDlg(QWidget* Parent) : TFormatDesignDlg(TFormatKind::Date, Parent) {}

TFormatTimeDlg::TFormatTimeDlg(QWidget* Parent) : TFormatDesignDlg(TFormatKind::Time, Parent) {}

// The caller owns the dialog even when Parent is given, so it must release it before Parent is
// destroyed, which would delete its children too.
std::unique_ptr<TFormatDesignDlg> MakeFormatDesigner(TFormatKind Kind, QWidget* Parent) {
    if (Kind == TFormatKind::Date)
        return std::make_unique<TFormatDateDlg>(Parent);
    return std::make_unique<TFormatTimeDlg>(Parent);
}

// Activate works out the proposed name and resets the separator, so it must run before the
// controls are filled. It does so on each show event, which replaces whatever was typed in the
// name box before.
void TFormatDesignDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    for (QListWidget* list : Lists)
        list->setCurrentRow(-1);
    m_core.Activate();
    edFormatName->setText(m_core.Name);
    edSeparator->setText(m_core.Separator);
    if (cbxCountry != nullptr)
        cbxCountry->setCurrentIndex(m_core.ModelLanguage);
    showPreview();
}

void TFormatDesignDlg::showPreview() {
    lbPreview->setText(m_core.PreviewLabel);
    // An empty preview is drawn as a hollow, a filled one as a field.
    lbPreview->setBackgroundRole(m_core.PreviewEmpty ? QPalette::Button : QPalette::Base);
}

void TFormatDesignDlg::insertFrom(QListWidget* List) {
    const int row = List->currentRow();
    const int index = static_cast<int>(Lists.indexOf(List));
    if (row < 0 || index < 0)
        return;
    m_core.Append(QString::fromUtf8(FormatLists(m_core.kind())[index].Entries[row].Part));
    List->setCurrentRow(-1);
    List->clearSelection();
    showPreview();
}

// The text travels as UTF-8, matching how dropPart reads it. The caller takes over the returned
// object; in eventFilter it passes to the drag.
QMimeData* TFormatDesignDlg::separatorMimeData() const {
    if (edSeparator->text().isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(SeparatorMime, edSeparator->text().toUtf8());
    return data;
}

bool TFormatDesignDlg::acceptsDrop(const QMimeData* Data) const {
    return Data != nullptr && (Data->hasFormat(FormatPartMime) || Data->hasFormat(SeparatorMime));
}

// Data must have passed acceptsDrop, as it is used here without a null check. A separator goes
// into the edit box and the core before it is appended; a list entry is decoded and checked
// against both the number of lists and the number of rows, and text that does not fit is ignored.
void TFormatDesignDlg::dropPart(const QMimeData* Data) {
    if (Data->hasFormat(SeparatorMime)) {
        m_core.Separator = QString::fromUtf8(Data->data(SeparatorMime));
        edSeparator->setText(m_core.Separator);
        m_core.AppendSeparator();
        showPreview();
        return;
    }
    const QList<QByteArray> at = Data->data(FormatPartMime).split(':');
    if (at.size() != 2)
        return;
    bool listOk = false, rowOk = false;
    const int index = at[0].toInt(&listOk);
    const int row = at[1].toInt(&rowOk);
    if (!listOk || !rowOk || index < 0 || index >= Lists.size())
        return;
    const auto& entries = FormatLists(m_core.kind())[index].Entries;
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    m_core.Append(QString::fromUtf8(entries[row].Part));
    Lists[index]->setCurrentRow(-1);
    Lists[index]->clearSelection();
    showPreview();
}

void TFormatDesignDlg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(m_core.kind() == TFormatKind::Date ? DateHelpTopic : TimeHelpTopic, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Returning true ends the handling of an event here; whatever falls through reaches the watched
// control as usual.
bool TFormatDesignDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == lbPreview) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(Event);
            if (acceptsDrop(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            if (!acceptsDrop(drop->mimeData())) {
                drop->ignore();
                return true;
            }
            dropPart(drop->mimeData());
            drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    if (Watched == edSeparator) {
        // Pressing the mouse on the separator and moving starts its drag.
        if (Event->type() == QEvent::MouseButtonPress) {
            m_pressAt = static_cast<QMouseEvent*>(Event)->position().toPoint();
        } else if (Event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(Event);
            // The path is measured as horizontal plus vertical distance: from (10,5) to (16,9)
            // makes 10, enough when the start distance is 10. Below that the move goes to the edit
            // box, so a small slip of the mouse starts no drag.
            if ((move->buttons() & Qt::LeftButton) != 0 &&
                (move->position().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                if (QMimeData* data = separatorMimeData()) {
                    // Qt disposes of the drag object after exec, and the drag owns its data, so
                    // nothing is deleted here.
                    auto* drag = new QDrag(edSeparator);
                    drag->setMimeData(data);
                    drag->exec(Qt::CopyAction);
                }
                return true;
            }
        }
    }
    if (Watched == edSeparator && Event->type() == QEvent::MouseButtonDblClick) {
        // Typing in the box does not update the core, so the current text is fetched before it is
        // appended.
        m_core.Separator = edSeparator->text();
        m_core.AppendSeparator();
        showPreview();
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(Watched)) {
        if (Event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            if (key == Qt::Key_I) {
                insertFrom(list);
                // Consumed here, otherwise the list would also use the letter to search for an
                // entry.
                return true;
            }
        } else if (Event->type() == QEvent::FocusIn) {
            // One list holds a selection at a time.
            for (QListWidget* other : Lists)
                if (other != list)
                    other->setCurrentRow(-1);
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TFormatDesignDlg::BitBtnOkClick() {
    m_core.Name = edFormatName->text();
    if (m_core.Ok()) {
        accept();
        return;
    }
    // The name box gets the focus when the name was at fault; after an empty model alone or a
    // failed write the focus stays where it was.
    if (m_core.FocusName) {
        edFormatName->setFocus();
        edFormatName->selectAll();
    }
}

} // namespace vantu::data
