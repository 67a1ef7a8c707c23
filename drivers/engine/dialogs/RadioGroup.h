#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QGridLayout;

// A titled group of radio buttons chosen by index, as the settings dialogs store it: the item
// texts and the column count are properties, so a form file can set them, and the control
// store keeps the "itemIndex" property.
namespace vantu::drvdialogs {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex USER true)

public:
    explicit TRadioGroup(QWidget* Parent = nullptr);

    QStringList items() const { return m_items; }
    // The chosen index stays when the new items still hold it; items that no longer hold it
    // choose the last of them.
    void setItems(const QStringList& Items);
    int columns() const { return m_columns; }
    void setColumns(int Columns);
    // -1 when no item is chosen.
    int itemIndex() const { return m_buttons.checkedId(); }
    // An index outside the items chooses none until items come that hold it (form files set
    // the index before the items).
    void setItemIndex(int Index);
    int count() const { return static_cast<int>(m_items.size()); }
    QAbstractButton* button(int Index) const { return m_buttons.button(Index); }

signals:
    void itemIndexChanged(int Index);

private:
    void rebuild();
    void check(int Index);

    QStringList m_items;
    int m_columns = 1;
    int m_wanted = -1;
    QButtonGroup m_buttons;
    QGridLayout* m_grid;
};

} // namespace vantu::drvdialogs
