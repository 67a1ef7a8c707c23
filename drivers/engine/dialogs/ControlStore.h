#pragma once

#include "common/controls/IniParams.h"

#include <QStringList>
#include <cstdint>

// What the settings dialogs keep of their own controls between showings: the listed controls'
// states and the command catalogues, in "InitDlg.ini" of the data root, one section per model
// and printer ("<dialog section> #<printer>").
namespace vantu::drvdialogs {

class TControlStore {
public:
    // FormSection: the section the form lists its controls under until Open names the model's.
    TControlStore(QWidget& Form, const QString& FormSection, const QStringList& Controls,
                  IControlSettings* Settings = nullptr);

    // The file's full name: the settings server compares names with case, so every dialog
    // hands it the same spelling.
    static QString fileName();

    void open(const QString& DialogSection, int32_t Printer);
    QString section() const { return m_section; }
    void load();
    // False when "InitDlg.ini" could not be written.
    bool save();
    // The values of the section "<Section>\<Control>.Items" in key order, empty ones left out.
    QStringList loadItems(const QString& Control);
    // Erases that section and writes the items under "0", "1", ...; a section that holds
    // them already stays as it is. False when the file could not be written.
    bool saveItems(const QString& Control, const QStringList& Items);

private:
    QString itemsSection(const QString& Control) const;

    TIniParams m_params;
    QString m_formSection;
    QString m_section;
};

} // namespace vantu::drvdialogs
