/*
 * Reads the catalogue of printer models from an ini file in the data root and groups it by
 * manufacturer. LoadPrinterCatalogue gives a flat list in section-number order, empty when the
 * file cannot be opened, and GroupByFactory turns such a list into one entry per manufacturer.
 * Neither keeps anything between calls.
 */
#include "vantu/shell/printers/MPrinterCatalogue.h"

#include "common/IniFileInterface.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"

namespace vantu {

QString PrintersIniFile() {
    return dataPath(QStringLiteral("Printers.ini"));
}

QList<TPrinterObj> LoadPrinterCatalogue() {
    ensureShippedFile(QStringLiteral("Printers.ini"));
    QList<TPrinterObj> models;
    ComPtr<IIniFile_It> ini;
    try {
        ini = GetIniFile(PrintersIniFile());
    } catch (const EIniFileError&) {
        return models;
    }
    if (!ini)
        return models;
    QStringList sections;
    ini->ReadSections(sections);
    const QString readError = TranslateText(QStringLiteral("-Read Error-"));
    // The number of sections only sets how far to count: with three sections the loop asks for
    // DEVICE1, DEVICE2 and DEVICE3, whatever the sections are called.
    for (int i = 1; i <= sections.size(); ++i) {
        const QString section = QStringLiteral("DEVICE") + QString::number(i);
        models.append({ini->ReadString(section, QStringLiteral("Name"), readError),
                       ini->ReadString(section, QStringLiteral("Type"), readError),
                       ini->ReadString(section, QStringLiteral("Factory"), readError),
                       ini->ReadString(section, QStringLiteral("Library"), readError)});
    }
    return models;
}

QList<TPrinterFactory> GroupByFactory(const QList<TPrinterObj>& Models) {
    QList<TPrinterFactory> factories;
    for (const TPrinterObj& model : Models) {
        // Manufacturer names are compared with case. Models of A, B, A give A with two models,
        // then B with one.
        auto it = std::find_if(factories.begin(), factories.end(),
                               [&](const TPrinterFactory& f) { return f.Name == model.Factory; });
        if (it == factories.end())
            factories.append({model.Factory, {model}});
        else
            it->Models.append(model);
    }
    return factories;
}

} // namespace vantu
