#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The catalogue of the models a native printer can be, "Printers.ini" in the data root (the
// shipped one is put there when missing): sections "DEVICE1" to "DEVICE<n>", n the number of
// sections, each with the keys "Name", "Factory", "Type" and "Library".
namespace vantu {

struct TPrinterObj {
    QString Name;
    QString Type;
    QString Factory;
    QString Library;
};

// The models of one manufacturer, in catalogue order.
struct TPrinterFactory {
    QString Name;
    QList<TPrinterObj> Models;
};

QString PrintersIniFile();

// The models in catalogue order; a missing key reads as the translated "-Read Error-". Read
// through the shared settings-file server.
QList<TPrinterObj> LoadPrinterCatalogue();

// The models grouped by manufacturer, the manufacturers in the order they first appear.
QList<TPrinterFactory> GroupByFactory(const QList<TPrinterObj>& Models);

} // namespace vantu
