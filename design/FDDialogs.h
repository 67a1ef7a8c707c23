#pragma once

#include <QDialog>
#include <QListWidget>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QToolButton;

// The small windows of the form designer: the Alignment, Size and tab order dialogs, and the
// alignment palette.
namespace vantu::design {

class TCustomFormDesigner;

// A titled group of radio buttons whose item index is the checked one.
class TFDRadioGroup : public QWidget {
    Q_OBJECT
public:
    TFDRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

class TfrmAlign : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlign(QWidget* parent = nullptr);
    TFDRadioGroup* rgrHorizontal;
    TFDRadioGroup* rgrVertical;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

class TfrmSize : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSize(QWidget* parent = nullptr);
    QGroupBox* grbWidth;
    QRadioButton* rbtWNoChange;
    QRadioButton* rbtWToSmallest;
    QRadioButton* rbtWToLargest;
    QRadioButton* rbtWidth;
    QLineEdit* edtWidth;
    QGroupBox* grbHeight;
    QRadioButton* rbtHNoChange;
    QRadioButton* rbtHToSmallest;
    QRadioButton* rbtHToLargest;
    QRadioButton* rbtHeight;
    QLineEdit* edtHeight;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void radioClick();
};

class TfrmTabOrder;

// The list of the tab order dialog: an item dragged within it drops after the dialog's rule
// (StartDrag, DragOver, DragDrop), with a focus rectangle on the item it would go to.
class TTabOrderList : public QListWidget {
    Q_OBJECT
public:
    TTabOrderList(TfrmTabOrder& dialog, QWidget* parent);
    // What a drag of this list carries: it names the list, so that a drop takes only its own.
    QMimeData* DragData() const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool ownDrag(const QDropEvent* event) const;
    TfrmTabOrder& m_dialog;
    bool m_dragging = false;
};

class TfrmTabOrder : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTabOrder(QWidget* parent = nullptr);
    QLabel* lblControls;
    TTabOrderList* lsbControls;
    QToolButton* bbtMoveUp;
    QToolButton* bbtMoveDown;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void MoveUp();
    void MoveDown();
    // The drag of an item inside the list: it starts on the selected item, goes over the
    // item at `target` (-1 for none; the answer says whether a drop is taken there) and
    // drops the selected item where the drag last was.
    void StartDrag();
    bool DragOver(int target);
    void DragDrop();
    int DragIndex() const { return m_dragIndex; }

private:
    int m_dragIndex = -1;
};

class TfrmAlignmentPalette : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAlignmentPalette(TCustomFormDesigner& owner);
    void SetFlat(bool value);
    void SetStayOnTop(bool value);
    bool StayOnTop() const;
    void SetShowHints(bool value);
    bool ShowHints() const { return m_showHints; }

    QToolButton* sbtLeft;
    QToolButton* sbtHorCenter;
    QToolButton* sbtHorWinCenter;
    QToolButton* sbtHorSpace;
    QToolButton* sbtRight;
    QToolButton* sbtTop;
    QToolButton* sbtVerCenter;
    QToolButton* sbtVerWinCenter;
    QToolButton* sbtVerSpace;
    QToolButton* sbtBottom;
    QMenu* pmnMain;
    QAction* mniStayOnTop;
    QAction* mniShowHints;
    QAction* mniHide;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QToolButton* addButton(const char* name, int row, int column, int tag, const QString& hint);

    TCustomFormDesigner& m_owner;
    QList<QToolButton*> m_buttons;
    bool m_showHints = true;
};

} // namespace vantu::design
