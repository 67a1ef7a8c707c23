/*
 * Maps a dialog's controls and its item lists to sections of one settings file. The constructor
 * registers the controls under the form's section, and open moves them to the section of a model
 * and printer. Call open before loading or saving, since both the control states and the item
 * sections follow the current section.
 */
#include "drivers/engine/dialogs/ControlStore.h"

#include "common/controls/ControlSettings.h"

namespace vantu::drvdialogs {

TControlStore::TControlStore(QWidget& Form, const QString& FormSection, const QStringList& Controls,
                             IControlSettings* Settings)
    : m_params(&Form, Settings), m_formSection(FormSection), m_section(FormSection) {
    for (const QString& control : Controls)
        m_params.Params << control + QLatin1Char(';') + FormSection + QLatin1Char(';') + control;
    m_params.setFilename(fileName());
}

QString TControlStore::fileName() {
    return resolveSettingsFile(QStringLiteral("InitDlg.ini"), controlsDataRoot());
}

void TControlStore::open(const QString& DialogSection, int32_t Printer) {
    // DialogSection "Labels" and Printer 2 give "Labels #2".
    const QString section = DialogSection + QStringLiteral(" #") + QString::number(Printer);
    // The rename starts from the current section, not the form's, so open can be called again for
    // another printer.
    m_params.RenameSection(m_section, section);
    m_section = section;
}

void TControlStore::load() {
    m_params.LoadParams();
}

bool TControlStore::save() {
    return m_params.SaveParams();
}

QString TControlStore::itemsSection(const QString& Control) const {
    return m_section + QLatin1Char('\\') + Control + QStringLiteral(".Items");
}

QStringList TControlStore::loadItems(const QString& Control) {
    QStringList items = m_params.LoadStrings(itemsSection(Control));
    items.removeAll(QString());
    return items;
}

bool TControlStore::saveItems(const QString& Control, const QStringList& Items) {
    // The same list written again would only move its section to the end of the file.
    if (m_params.LoadStrings(itemsSection(Control)) == Items)
        return true;
    return m_params.SaveStrings(itemsSection(Control), Items);
}

} // namespace vantu::drvdialogs
