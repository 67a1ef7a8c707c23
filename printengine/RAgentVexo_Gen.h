#pragma once

#include <QString>

namespace vantu {
class TPrinterVar;
}

// The abstract front, agent and job runner of a print job with a data-entry form.
namespace vantu::printengine {

class TVexo_Gen {
public:
    virtual ~TVexo_Gen() = default;
    virtual void PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                               const QString& DataFile) = 0;
    virtual void PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                               const QString& DataFile) = 0;
    virtual bool IsPrinting() = 0;
};

class TAgent_Gen {
public:
    virtual ~TAgent_Gen() = default;
    virtual void PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                               const QString& DataFile) = 0;
    virtual void PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                               const QString& DataFile) = 0;
    virtual bool IsPrinting() = 0;
};

class TDF_Gen {
public:
    virtual ~TDF_Gen() = default;
    // The job's data and work files, named after its document, in its work folder.
    virtual void SetWorkFileNames() = 0;
    virtual void PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                               const QString& DataFile) = 0;
    virtual void PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                               const QString& DataFile) = 0;
    virtual void Print() = 0;
    virtual void Preview() = 0;
    virtual void EndJob() = 0;
    virtual void AbortPrint() = 0;
    virtual bool IsPrinting() = 0;
};

} // namespace vantu::printengine
