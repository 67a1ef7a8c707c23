#pragma once

// What the labels of the program tests count and where they print: the counter "Serial", the
// variables a saved document keeps, and the ZPL printer of the printer administration's file.
#include "data/DFieldInputStandard.h"
#include "data/DFolioField.h"
#include "data/DListField.h"
#include "data/DRegisterFields.h"
#include "data/DStorageIni.h"
#include "data/DStorageStructured.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <memory>

#include <dlfcn.h>

namespace vantu::testing {

// The counter "Serial": four digits from 0001, counted automatically, one per label.
inline std::unique_ptr<data::TFolioField> serialCounter() {
    auto input = std::make_unique<data::TFieldInputStandard>();
    input->Name = QStringLiteral("Serial");
    auto counter = std::make_unique<data::TFolioField>();
    counter->Decorate(std::move(input));
    counter->Folio->BaseType = data::btNumeric;
    counter->Folio->Base = QStringLiteral("0123456789");
    counter->Folio->NbDigit = 4;
    counter->Folio->CopyCount = 1;
    counter->FolioMode = data::mfAutomatic;
    counter->CurrentValue = QStringLiteral("0001");
    return counter;
}

// Fields become the variables of the saved document Doc, in their order.
inline void writeVariables(const QString& Doc, std::initializer_list<data::TField_Gen*> Fields) {
    data::TListField fields;
    for (data::TField_Gen* field : Fields)
        fields.Add(field);
    data::TStorageStructured file(Doc);
    file.WriteFieldList(fields);
    file.Commit();
}

// Fields become the public variables of the store Store ("Public.dat"), in their order. The
// store is written through the settings-file server of the program folder's Data library, which
// this loads when the test has not (the program's start then finds it loaded).
inline bool writePublicVariables(const QString& Store,
                                 std::initializer_list<data::TField_Gen*> Fields) {
    if (dlopen(QFile::encodeName(programDir() + QStringLiteral("/Data.so")).constData(),
               RTLD_NOW) == nullptr)
        return false;
    data::TListField fields;
    for (data::TField_Gen* field : Fields) {
        field->Range = data::rPublic;
        fields.Add(field);
    }
    return data::TStorageIni().WritePublicList(fields, Store);
}

// The value of the first counter the saved document Doc keeps.
inline QString storedCounter(const QString& Doc) {
    data::registerFieldClasses();
    struct TOwned : data::TListField {
        ~TOwned() override { FreeObjects(); }
    } fields;
    data::TStorageStructured file(Doc);
    file.ReadFieldList(fields);
    for (int i = 0; i < fields.Count(); ++i)
        if (auto* counter = dynamic_cast<data::TFolioField*>(fields.GetField(i)))
            return counter->CurrentValue;
    return QString();
}

// The printer "Zebra" of the printer administration's file in the data root Home: the shipped
// catalogue's Z-4000 of 200 dpi on the port Port, through the ZPL driver.
inline void writeZebraPrinter(const QString& Home, const QString& Port) {
    writeFile(QDir(Home).filePath(QStringLiteral("Printers.nat")),
              ("Zebra;" + Port + ";Z-4000 (200 dpi);ZebraDriver;Zebra;1;1\r\n").toLatin1());
}

} // namespace vantu::testing
