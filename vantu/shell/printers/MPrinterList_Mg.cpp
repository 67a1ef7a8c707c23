/*
 * Joins the spooler's printers and the native ones into one list of names and keeps the index of
 * the default printer in it. The names must be built before the default is selected, as the
 * constructor does, because the index points into them. BuildPrinterList leaves that index alone,
 * so after a rebuild it fits the new names only once SelectDefaultPrinter has run again.
 */
#include "vantu/shell/printers/MPrinterList_Mg.h"

#include "common/zVntIniFile.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MSpooler.h"

namespace vantu {

TPrinterList_Mg::TPrinterList_Mg(ISpooler& Spooler) : m_spooler(Spooler) {
    BuildPrinterList();
    SelectDefaultPrinter();
}

const QStringList& TPrinterList_Mg::BuildPrinterList() {
    m_names.clear();
    m_nativeLines.clear();
    for (const TSpoolPrinter& printer : m_spooler.Printers())
        if (!IsPassThroughPrinter(printer))
            m_names.append(printer.Name);
    EnsureListFile(PrintersNatFile());
    m_nativeLines = ReadListFile(PrintersNatFile());
    for (const QString& line : m_nativeLines)
        m_names.append(NativeField(line, 1));
    return m_names;
}

void TPrinterList_Mg::SelectDefaultPrinter() {
    const QString name = GetDefaultPrinter();
    // The index doubles as the loop's stop sign: it stays -1 until the first match ends the
    // search.
    m_current = -1;
    for (int i = 0; i < m_names.size() && m_current < 0; ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            m_current = i;
    if (m_current >= 0 || m_names.isEmpty())
        return;
    m_current = 0;
    SetDefaultPrinter(m_names.first());
    UpdateProgramIniFile();
}

QString TPrinterList_Mg::GetModelName(const QString& PrinterName) const {
    const int line = FindNativeLine(m_nativeLines, PrinterName);
    return line < 0 ? QString() : NativeField(m_nativeLines.at(line), 3);
}

// Asks the spooler and not m_names, since the printers in question were left out of that list.
bool TPrinterList_Mg::IsNativeDriverPrinter(const QString& PrinterName) {
    for (const TSpoolPrinter& printer : m_spooler.Printers())
        if (printer.Name == PrinterName && IsPassThroughPrinter(printer))
            return true;
    return false;
}

bool TPrinterList_Mg::IsPortUnlisted(const QString& Port) const {
    for (const QString& line : ReadListFile(PortsLstFile()))
        if (line.compare(Port, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

} // namespace vantu
