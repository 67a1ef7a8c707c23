#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vantu {
class TPrinterVar;
}

// The list of printers the user chooses from: the CUPS destinations that pass the program's
// filter, followed by the native printers of "Printers.nat" (both files in the data root).
namespace vantu::printengine {

class TPrinterW;

class TPrinterList_Mg {
public:
    // Reads the settings ("General Tips": "Use Printer", "Allowed Drivers", "Default
    // Printer"), the CUPS destinations of Printers and the native printers. With no printer
    // at all the list is empty and nothing is current.
    explicit TPrinterList_Mg(TPrinterW& Printers);

    // Rebuilds the names and answers them: the system's printers as last read, the native
    // printers as "Printers.nat" holds them now; the current printer stays current.
    const QStringList& Reload();
    // Reads the system's printers again, then rebuilds the names.
    const QStringList& Refresh();
    void LoadCurrent();

    const QStringList& Names() const { return m_names; }
    const QStringList& NativeLines() const { return m_nativeLines; }
    const QStringList& AllowedDrivers() const { return m_allowedDrivers; }
    // Empty when nothing is current.
    QString GetPrinterName() const;
    int32_t GetPrinterIndex() const { return m_current; }
    // An empty name changes nothing; an unknown one leaves nothing current (-1).
    void SetPrinterName(const QString& Name);
    void SetPrinterIndex(int32_t Index) { m_current = Index; }

    bool IsNative(const QString& Name) const;
    bool IsNativeIndex(int32_t Index) const;
    // Fields 2, 3 and 5 of the first line of Name whose field is not empty.
    QString GetPort(const QString& Name) const;
    QString GetModel(const QString& Name) const;
    QString GetFamily(const QString& Name) const;
    // Field 7 of the first line of Name whose number is not 0; 0 when none.
    int32_t GetInstanceNumber(const QString& Name) const;
    // The destination Name is the pass-through queue of its own device.
    bool IsGenericTextPrinter(const QString& Name) const;
    // Port is not a line of "Ports.Lst" (compared ignoring case; a missing file lists none).
    bool IsPortUnlisted(const QString& Port) const;
    // The lines of "Ports.Lst".
    QStringList portsList() const;
    // The device URI of the destination Name; empty when none.
    QString GetWindowsPort(const QString& Name) const;
    // Field 2 of the current native printer, else the current destination's device URI.
    QString GetCurrentPort() const;

    // Field n (from 1) of a line of "Printers.nat".
    static QString field(const QString& Line, int n);
    // "Allowed Drivers" cut into names: split at ";" and trimmed, empty names dropped.
    static QStringList splitAllowedDrivers(const QString& Value);

private:
    bool passesFilter(int32_t Index) const;
    QString nativeField(const QString& Name, int n) const;

    TPrinterW& m_printers;
    QStringList m_names;
    QStringList m_nativeLines;
    int32_t m_current = -1;
    bool m_useDriverFilter = false;
    QStringList m_allowedDrivers;
};

// Makes the printer at Index current in the holder, replacing its printer object by a native
// or Windows printer object as the printer needs. Force selects it even when it is current.
// Raises EPrinterW "Printer index out of range" when the index is outside the holder's list,
// and "The printer "<name>" is not installed" when the new object does not list that printer.
void SelectPrinterIndex(int32_t Index, TPrinterVar& Holder, bool Force);

} // namespace vantu::printengine
