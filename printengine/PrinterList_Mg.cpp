/*
 * Keeps one list of printer names: the system's printers that pass a driver filter, then the
 * native printers read from a text file. The current printer is an index into that list, so a
 * reload has to find it again by name. Construction loads the filter, the list and the remembered
 * printer in that order, each step using the one before. SelectPrinterIndex stands apart from the
 * class and switches a holder to a printer of the list its present object shows.
 */
#include "printengine/PrinterList_Mg.h"

#include "common/VantuInterface.h"
#include "common/VntInterfaceFactory.h"
#include "common/zGenericTextPrinter.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "printengine/EPrinterW.h"
#include "printengine/PrinterW.h"

#include <QFile>

namespace vantu::printengine {

namespace {

const QString PrintersFile = QStringLiteral("Printers.nat");
const QString PortsFile = QStringLiteral("Ports.Lst");

// The lines of a text file of the data root; none when it is missing.
QStringList readLines(const QString& Name) {
    QFile file(resolveCaseInsensitive(dataPath(Name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = fromTextFileBytes(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A closing line break leaves an empty last piece: "A\nB\n" splits into A, B and an empty
    // string. Blank lines further up stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TPrinterList_Mg::TPrinterList_Mg(TPrinterW& Printers) : m_printers(Printers) {
    programState().ApplicationIniFile = dataPath(QStringLiteral("Vantu.ini"));
    m_useDriverFilter = GetUsePrinter();
    if (m_useDriverFilter)
        m_allowedDrivers = splitAllowedDrivers(GetAllowedDrivers());
    Reload();
    LoadCurrent();
}

// "Unknown" gives an empty list, as an empty value does. "A; B;;" gives A and B: parts are trimmed
// and empty ones dropped.
QStringList TPrinterList_Mg::splitAllowedDrivers(const QString& Value) {
    QStringList result;
    if (Value == QLatin1String("Unknown"))
        return result;
    for (const QString& part : Value.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            result.append(name);
    }
    return result;
}

// Index counts in the system's list, not in m_names. With no allowed drivers, because the filter
// is off or names none, only the generic text printer is held back; otherwise the driver must
// match exactly, case included.
bool TPrinterList_Mg::passesFilter(int32_t Index) const {
    const TPrinterDevice& device = m_printers.device(Index);
    if (m_allowedDrivers.isEmpty())
        return !IsGenericTextPrinter(device.Device);
    return m_allowedDrivers.contains(device.Driver);
}

const QStringList& TPrinterList_Mg::Refresh() {
    m_printers.Refresh();
    return Reload();
}

const QStringList& TPrinterList_Mg::Reload() {
    // Native printers added or removed since move the others: the current one stays by its name.
    const QString current = GetPrinterName();
    m_names.clear();
    const QStringList& printers = m_printers.GetPrinters();
    for (int32_t i = 0; i < printers.size(); ++i)
        if (passesFilter(i))
            m_names.append(printers[i]);
    const QString file = dataPath(PrintersFile);
    // A missing native list is created empty; should that fail, readLines answers no lines.
    if (!QFile::exists(resolveCaseInsensitive(file))) {
        QFile empty(file);
        empty.open(QIODevice::WriteOnly);
    }
    m_nativeLines = readLines(PrintersFile);
    // Native printers skip the driver filter and come last, so a name found in both lists resolves
    // to its system entry.
    for (const QString& line : m_nativeLines)
        m_names.append(field(line, 1));
    // With A, B, C listed and C current at 2, losing A moves it to 1. A current printer that is
    // gone gives -1, and GetPrinterName then answers empty.
    if (!current.isEmpty())
        m_current = static_cast<int32_t>(m_names.indexOf(current));
    return m_names;
}

void TPrinterList_Mg::LoadCurrent() {
    const QString remembered = GetDefaultPrinter();
    const qsizetype i = remembered.isEmpty() ? -1 : m_names.indexOf(remembered);
    if (i >= 0) {
        m_current = static_cast<int32_t>(i);
        return;
    }
    if (m_names.isEmpty()) {
        m_current = -1; // no printer at all: printing is refused later, with a message
        return;
    }
    // Nothing usable was remembered, so the first printer becomes current and is stored as the new
    // default.
    m_current = 0;
    SetDefaultPrinter(m_names.first());
    UpdateProgramIniFile();
}

QString TPrinterList_Mg::GetPrinterName() const {
    if (m_current < 0 || m_current >= m_names.size())
        return QString();
    return m_names[m_current];
}

// An unlisted name clears the selection to -1; an empty one changes nothing.
void TPrinterList_Mg::SetPrinterName(const QString& Name) {
    if (!Name.isEmpty())
        m_current = static_cast<int32_t>(m_names.indexOf(Name));
}

// Fields count from 1. In "P;LPT1;M;x;F;y;3;4" field 2 is "LPT1" and field 7 is "3;4". A field the
// line lacks is empty.
QString TPrinterList_Mg::field(const QString& Line, int n) {
    if (n >= 7)
        return Line.section(QLatin1Char(';'), n - 1); // the last field takes the rest
    return Line.section(QLatin1Char(';'), n - 1, n - 1);
}

bool TPrinterList_Mg::IsNative(const QString& Name) const {
    for (const QString& line : m_nativeLines)
        if (field(line, 1) == Name)
            return true;
    return false;
}

bool TPrinterList_Mg::IsNativeIndex(int32_t Index) const {
    return Index >= 0 && Index < m_names.size() && IsNative(m_names[Index]);
}

// Several lines may share a name: an empty field is passed over, and a later line of that name can
// supply it.
QString TPrinterList_Mg::nativeField(const QString& Name, int n) const {
    for (const QString& line : m_nativeLines) {
        if (field(line, 1) != Name)
            continue;
        const QString value = field(line, n);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

QString TPrinterList_Mg::GetPort(const QString& Name) const {
    return nativeField(Name, 2);
}

QString TPrinterList_Mg::GetModel(const QString& Name) const {
    return nativeField(Name, 3);
}

QString TPrinterList_Mg::GetFamily(const QString& Name) const {
    return nativeField(Name, 5);
}

// A 0 is passed over for a later line of the same name, and 0 is the answer when none has another
// number. Text that is no integer throws, an empty field included.
int32_t TPrinterList_Mg::GetInstanceNumber(const QString& Name) const {
    for (const QString& line : m_nativeLines) {
        if (field(line, 1) != Name)
            continue;
        bool ok = false;
        const int32_t number = field(line, 7).trimmed().toInt(&ok);
        if (!ok)
            throw EPrinterW(
                QStringLiteral("'%1' is not a valid integer value").arg(field(line, 7)));
        if (number != 0)
            return number;
    }
    return 0;
}

// A name the system does not list has an empty port and answers false.
bool TPrinterList_Mg::IsGenericTextPrinter(const QString& Name) const {
    const QString port = GetWindowsPort(Name);
    return !port.isEmpty() && genericTextPrinterName(port).compare(Name, Qt::CaseInsensitive) == 0;
}

QStringList TPrinterList_Mg::portsList() const {
    return readLines(PortsFile);
}

// The file is read at each call, so its changes count at once; when it is missing, every port is
// unlisted.
bool TPrinterList_Mg::IsPortUnlisted(const QString& Port) const {
    return !portsList().contains(Port, Qt::CaseInsensitive);
}

QString TPrinterList_Mg::GetWindowsPort(const QString& Name) const {
    QString port;
    const QStringList& printers = m_printers.GetPrinters();
    for (int32_t i = 0; i < printers.size(); ++i)
        if (printers[i] == Name)
            port = m_printers.device(i).Port; // the last match wins
    return port;
}

QString TPrinterList_Mg::GetCurrentPort() const {
    const QString name = GetPrinterName();
    return IsNative(name) ? GetPort(name) : GetWindowsPort(name);
}

void SelectPrinterIndex(int32_t Index, TPrinterVar& Holder, bool Force) {
    if (!Holder.PrinterIntf)
        CreatePrinterIntf(Holder);
    // Choosing the printer already current keeps the object as it is, unless Force asks for the
    // whole selection again.
    if (!Force && Holder.PrinterIntf->GetPrinterIndex() == Index)
        return;
    // The index counts in the list the caller was shown; a new printer object reads the
    // system's printers afresh, where a queue added or removed since moves the others, so the
    // printer is carried over by its name.
    const QStringList shown = Holder.PrinterIntf->GetPrinters();
    if (Index < 0 || Index >= shown.size())
        throw EPrinterW(QString::fromLatin1(SPrinterIndexError));
    const QString name = shown[Index];
    // The new object takes the holder's place only once it has the printer: a refused
    // selection leaves the holder as it was.
    TPrinterVar chosen;
    // A native entry gets a new native object. A system entry gets a new Windows object if the
    // held one is native (CanPrint is false); otherwise the held object is reused and just changes
    // its selection.
    if (Holder.PrinterIntf->IsNativePrinterIndex(Index))
        CreatePrinterNativeIntf(chosen);
    else if (!Holder.PrinterIntf->CanPrint())
        CreatePrinterIntf(chosen);
    else
        chosen.PrinterIntf = Holder.PrinterIntf;
    IPrinter_ItGe& printer = *chosen.PrinterIntf;
    if (!printer.GetPrinters().contains(name))
        throw EPrinterW(QString::fromLatin1(SPrinterNotListed).arg(name));
    printer.SetPrinterName(name);
    // SetPrinterName reports no refusal, so the name is read back before the holder changes.
    if (printer.GetPrinterName() != name)
        throw EPrinterW(QString::fromLatin1(SPrinterNotListed).arg(name));
    Holder.PrinterIntf = chosen.PrinterIntf;
}

} // namespace vantu::printengine
