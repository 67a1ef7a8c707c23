// The surroundings of the benchmark of the whole road (scripts/bench.sh): a data root in which
// the program, started by a session bus for automation, prints every row of a dBase table on a
// ZPL printer whose port is "FILE:".
//
//   vantu_road_setup <data root> <folder of PEOPLE.DBF>
//
// writes into the data root the program settings with their format library (a roll of 100 ×
// 50 mm), the printer "Zebra" (Z-4000, 200 dpi) on "FILE:", the data source "Shop" over the
// table PEOPLE.DBF of the folder (field NAME, 20 characters; the benchmark writes the table
// with python3-dbf) and the label "Road.dct": a Code 128 and a text in Arial, drawn as a
// picture, both bound to the field NAME of the current row.
#include "data/DFieldRecord.h"
#include "drivers/engine/testing/DriverJobFixture.h"
#include "testing/TablestoreModel.h"
#include "vantu/automation/tests/SavedDocuments.h"
#include "vantu/tests/ProgramLabels.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <dlfcn.h>

using namespace vantu;
using namespace vantu::testing;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: vantu_road_setup <data root> <folder of PEOPLE.DBF>\n";
        return 2;
    }
    const QDir home(arguments[1]);
    const QString tables = QDir(arguments[2]).absolutePath();
    if (!home.exists() || !QDir(tables).exists()) {
        err << "The data root and the table's folder must exist.\n";
        return 2;
    }
    // The settings files are written as the program reads them, through the Data library.
    if (dlopen(QFile::encodeName(programDir() + QStringLiteral("/Data.so")).constData(),
               RTLD_NOW) == nullptr) {
        err << "The Data library of " << programDir() << " does not load.\n";
        return 1;
    }
    const QString library = home.filePath(QStringLiteral("Labels.fmt"));
    writeJobSettings(home.path(), library);
    const TFormatData roll = drvengine::testing::rowFormat(QStringLiteral("Road roll"), 1000, 500);
    writeFormatLibrary(library, roll);
    writeZebraPrinter(home.path(), QStringLiteral("FILE:"));
    writeModelSource(home.filePath(QStringLiteral("IniFiles")), "Shop",
                     {{"Dbf",
                       QFile::encodeName(tables),
                       {{"People", "PEOPLE.DBF", {{"NAME", "ftStringField", 20}}, "ttDBase"}},
                       "dbtDBase"}});
    const QString doc = saveLabelDocument(
        home.filePath(QStringLiteral("Road.dct")), roll, [](designer::TDocument& D) {
            D.GetLayer(0)->AddGlyphData(boundBarcode(QStringLiteral("Name"), 20));
            D.GetLayer(0)->AddGlyphData(boundText(QStringLiteral("Name"), 160, "Arial"));
        });
    data::TFieldRecord record;
    record.Name = QStringLiteral("Name");
    record.Ctxt =
        QStringList{"SourceName=Shop", "LDBName=Dbf", "LTableName=People", "FieldName=NAME"};
    writeVariables(doc, {&record});
    if (!QFileInfo::exists(doc)) {
        err << "The label could not be saved.\n";
        return 1;
    }
    return 0;
}
