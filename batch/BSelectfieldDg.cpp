/*
 * Shows a list of names in a small dialog that ends as soon as one is chosen. The list hands the
 * name under the released button to OnChosen, which stores it in SelectedName and accepts the
 * dialog; closing it otherwise rejects it and leaves SelectedName null.
 */
#include "batch/BSelectfieldDg.h"

#include "common/zUtils.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vantu::batch {

namespace {

// The choice is made when the button is let go over a name; beside the names nothing happens.
class TFieldList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(const QString&)> OnChosen;

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override {
        // The list finishes its own handling of the release first, because OnChosen ends the
        // dialog.
        QListWidget::mouseReleaseEvent(Event);
        if (QListWidgetItem* item = itemAt(Event->position().toPoint()); item && OnChosen)
            OnChosen(item->text());
    }
};

} // namespace

TSelectfieldDlg::TSelectfieldDlg(const QStringList& Names, QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("SelectfieldDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Select public field")));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* list = new TFieldList(this);
    list->setObjectName(QStringLiteral("lbFields"));
    list->addItems(Names);
    list->OnChosen = [this](const QString& Name) {
        // Set before accept, so it is there when the dialog returns.
        SelectedName = Name;
        accept();
    };
    lbFields = list;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbFields);
    resize(188, 320);
}

} // namespace vantu::batch
