#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The combined printer list of the program: the system's printers (its pass-through printers
// left out), then the native printers of "Printers.nat"; and the default printer among them.
namespace vantu {

class ISpooler;

class TPrinterList_Mg {
public:
    // Builds the list and chooses the default printer.
    explicit TPrinterList_Mg(ISpooler& Spooler);

    // Rebuilds the names and the native lines ("Printers.nat" is created empty when
    // missing) and answers the names.
    const QStringList& BuildPrinterList();
    // The current index: the printer named by [General Tips] "Default Printer" (letter case
    // ignored), else the first printer, whose name then becomes the default. With no printer
    // at all nothing is current (-1) and no default is written.
    void SelectDefaultPrinter();
    // Field 3 of the first line whose field 1 is PrinterName (with case); empty when none.
    QString GetModelName(const QString& PrinterName) const;
    // Whether PrinterName is a pass-through printer of the system (hidden from every list).
    bool IsNativeDriverPrinter(const QString& PrinterName);
    // True when no line of "Ports.Lst" is Port (letter case ignored); a missing file has no
    // lines.
    bool IsPortUnlisted(const QString& Port) const;

    const QStringList& PrinterNames() const { return m_names; }
    const QStringList& NativeLines() const { return m_nativeLines; }
    int32_t CurrentIndex() const { return m_current; }

private:
    ISpooler& m_spooler;
    QStringList m_names;
    QStringList m_nativeLines;
    int32_t m_current = -1;
};

} // namespace vantu
