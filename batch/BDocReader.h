#pragma once

#include "data/zInfoFields.h"

#include <QString>

#include <memory>
#include <vector>

// Questions about a label document, answered by the program's document service and the
// variable data engine.
namespace vantu::batch {

class TDocReader {
public:
    TDocReader(QString DocFile, QString DataFile = QString());

    // The printer stored in the document; empty, after a log entry, when it cannot be read.
    QString GetPrinterName() const;
    // The document's label format; empty, after a log entry, when it cannot be read.
    QString GetFormatName() const;
    // The input fields of the document's variables as the data engine describes them, with the
    // public variables of DataFile.
    std::vector<std::unique_ptr<TInfoField_Gen>> ReadFieldInfos() const;

private:
    QString m_docFile;
    QString m_dataFile;
};

} // namespace vantu::batch
