#pragma once

#include "tablestore/connection/STFieldSelect.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QToolButton;
class QPushButton;

namespace vantu::tablestore {

// "Field's dataset selection": picks fields of one table or query and gives each a scope. The
// explorer calls Prepare before each showing; OK stores the choices of the dataset in Choices,
// which keep those of every dataset visited while the chooser lives.
class TFFieldSelect : public QDialog {
public:
    static constexpr int HelpTopic = 100;

    explicit TFFieldSelect(QWidget* Owner = nullptr);

    TFieldChoices Choices;
    // The next move concerns the selected fields only (otherwise all).
    bool MoveSelected = false;

    // The dataset's caption, its fields, and 1 for a table or 3 for a query.
    void Prepare(const QString& Dataset, std::uint8_t DatasetKind, const QStringList& Fields);
    const TFieldSelectState& state() const { return m_state; }

    // Whether a drop on one of the lists comes from the other one.
    bool AcceptsDropOnSelected(const QObject* Source) const;
    bool AcceptsDropOnFields(const QObject* Source) const;
    // A drop of the dragged fields: on the chosen list the scope menu pops up at Pos.
    void DroppedOnSelected(const QPoint& Pos);
    void DroppedOnFields();

    QLabel* Label1;
    QLineEdit* ED_ActiveTable;
    QLabel* Label2;
    QListWidget* LB_Field;
    QLabel* Label3;
    QListWidget* LV_Selected;
    QToolButton* SB_Down;
    QToolButton* SB_Up;
    QToolButton* SB_DownAll;
    QToolButton* SB_UpAll;
    QPushButton* Ok;
    QPushButton* Cancel;
    QMenu* pmScope;
    QAction* miPrivate;
    QAction* miPublic;

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void showState();
    void ButtonStates();
    void popScope(QWidget* Anchor, const QPoint& Pos);
    void moveDown(int Icon);
    void moveBack();
    void OkClick();

    TFieldSelectState m_state;
};

} // namespace vantu::tablestore
