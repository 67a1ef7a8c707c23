/*
 * Ties an editable combo box and its two optional buttons to a stored catalogue of commands. The
 * combo box holds both the catalogue, as its entries, and the command in use, as its edit text, so
 * every change to the entries puts the edit text back afterwards. Entries reach the control store
 * only through save, and load and save must use a store opened for the same section to meet the
 * same catalogue.
 */
#include "drivers/engine/dialogs/CommandList.h"

#include "common/zUtils.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "platform/text/Cp1252.h"

#include <QAbstractButton>
#include <QComboBox>

namespace vantu::drvdialogs {

TCommandList::TCommandList(QComboBox& Edit, QAbstractButton* Add, QAbstractButton* Remove)
    : QObject(&Edit), m_edit(Edit) {
    // The list keeps what "+" adds, never what Enter would insert by itself.
    m_edit.setInsertPolicy(QComboBox::NoInsert);
    if (Add)
        connect(Add, &QAbstractButton::clicked, this, [this] { addText(); });
    if (Remove)
        connect(Remove, &QAbstractButton::clicked, this, [this] { removeText(); });
}

bool TCommandList::printable() const {
    const QString command = text();
    // An empty result means that every character fits, so an empty command passes as well.
    const QString character = firstOutsideCp1252(command);
    if (character.isEmpty())
        return true;
    showFailure(TranslateText(QStringLiteral("The command \"%1\" holds \"%2\", which the printer's "
                                             "code page cannot hold."))
                    .arg(command, character));
    return false;
}

void TCommandList::load(TControlStore& Store) {
    // Clearing the list also clears its edit text, so the command is kept aside and stays even
    // when the catalogue lacks it.
    const QString text = m_edit.currentText();
    m_edit.clear();
    m_edit.addItems(Store.loadItems(m_edit.objectName()));
    m_edit.setEditText(text);
}

bool TCommandList::save(TControlStore& Store) const {
    return Store.saveItems(m_edit.objectName(), items());
}

QStringList TCommandList::items() const {
    QStringList items;
    for (int i = 0; i < m_edit.count(); ++i)
        items << m_edit.itemText(i);
    return items;
}

QString TCommandList::text() const {
    return m_edit.currentText();
}

void TCommandList::addText() {
    const QString text = m_edit.currentText();
    if (!text.isEmpty() && m_edit.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        m_edit.addItem(text);
        m_edit.setEditText(text);
    }
}

void TCommandList::removeText() {
    const QString text = m_edit.currentText();
    const int at = m_edit.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        // Removing the current entry makes the combo box show a neighbour, so the removed command
        // is put back and can be added again.
        m_edit.removeItem(at);
        m_edit.setEditText(text);
    }
}

} // namespace vantu::drvdialogs
