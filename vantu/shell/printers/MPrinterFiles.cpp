/*
 * Reads and writes the program's semicolon-separated printer list and its plain port list, and
 * works out names and instance numbers for the native printers. Callers read a whole file into a
 * list of lines, pass that list to the lookup and naming functions, change it and write it back
 * whole. Those functions work on the lines they are given and never touch the file, so their
 * answers are only as fresh as the last read.
 */
#include "vantu/shell/printers/MPrinterFiles.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"

#include <QFile>

namespace vantu {

namespace {

constexpr int LastField = 7;

} // namespace

QString PrintersNatFile() {
    return dataPath(QStringLiteral("Printers.nat"));
}

QString PortsLstFile() {
    return dataPath(QStringLiteral("Ports.Lst"));
}

namespace {

// Accepts LF as well as CR LF. Only one final line end is dropped, so an empty line before it
// still counts as a line. Empty text is answered first because split would turn it into one empty
// line.
QStringList listLines(const QByteArray& Bytes) {
    QString text = fromTextFileBytes(Bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

} // namespace

QStringList ReadListFile(const QString& File) {
    QString failure;
    return ReadListFileToChange(File, failure).value_or(QStringList());
}

std::optional<QStringList> ReadListFileToChange(const QString& File, QString& Failure) {
    QFile file(File);
    if (!file.exists())
        return QStringList();
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // readAll hands back what it got even when reading broke off, so the error state decides
        // whether the bytes are the whole file.
        if (file.error() == QFileDevice::NoError)
            return listLines(bytes);
    }
    Failure = TranslateText(QStringLiteral("Cannot read \"%1\": %2")).arg(File, file.errorString());
    return std::nullopt;
}

bool WriteListFile(const QString& File, const QStringList& Lines, QString* Failure) {
    QString text;
    for (const QString& line : Lines)
        text += line + QStringLiteral("\r\n");
    QString reason;
    if (writeFileWhole(File, toTextFileBytes(text), &reason))
        return true;
    if (Failure)
        *Failure = TranslateText(QStringLiteral("Cannot write \"%1\": %2")).arg(File, reason);
    return false;
}

void EnsureListFile(const QString& File) {
    if (!QFile::exists(File))
        WriteListFile(File, {});
}

// A middle field counts only when a separator follows it: "A;LPT1:;M" gives "LPT1:" for field 2,
// but nothing for field 3, which would need a fourth part.
QString NativeField(const QString& Line, int n) {
    const QStringList fields = Line.split(u';');
    // Each field but the last needs the separator after it.
    const qsizetype needed = n < LastField ? n + 1 : n;
    if (n < 1 || fields.size() < needed)
        return QString();
    return fields.at(n - 1);
}

QString NativeLine(const TNativePrinter& Printer) {
    return QStringList{Printer.Name,
                       Printer.Port,
                       Printer.Model,
                       Printer.Library,
                       Printer.Factory,
                       Printer.Type,
                       QString::number(Printer.Number)}
        .join(u';');
}

bool IsNativeNameTaken(const QStringList& Lines, const QString& Name, int Except) {
    for (int i = 0; i < Lines.size(); ++i)
        if (i != Except && NativeField(Lines.at(i), 1).compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString NewNativePrinterName(const QStringList& Lines, const QString& Model) {
    QString candidate = Model;
    // With "Laser" and "laser#2" in the list, a new "Laser" becomes "Laser#3", as letter case does
    // not make a name free.
    for (int number = 2; IsNativeNameTaken(Lines, candidate); ++number)
        candidate = Model.section(u'#', 0, 0) + u'#' + QString::number(number);
    return candidate;
}

int32_t NewInstanceNumber(const QStringList& Lines, const QString& Model) {
    int32_t number = 1;
    // Each time the number goes up the scan starts again at the first line, because an earlier
    // line may hold the new number. With numbers 2 and 1 in file order, 1 is met on the second
    // line, then 2 on the first, and the answer is 3.
    for (bool used = true; used;) {
        used = false;
        for (const QString& line : Lines)
            if (NativeField(line, 3) == Model && NativeField(line, LastField).toInt() == number) {
                ++number;
                used = true;
                break;
            }
    }
    return number;
}

QString RenamedNativePrinterName(const QStringList& Lines, const QString& NewName, int Line) {
    QString candidate = NewName;
    // The whole new name is kept before the suffix, so a taken "Laser#2" becomes "Laser#2#2". The
    // printer's own line does not count, which lets a rename change letter case only.
    for (int number = 2; IsNativeNameTaken(Lines, candidate, Line); ++number)
        candidate = NewName + u'#' + QString::number(number);
    return candidate;
}

int FindNativeLine(const QStringList& Lines, const QString& Name) {
    for (int i = 0; i < Lines.size(); ++i)
        if (NativeField(Lines.at(i), 1) == Name)
            return i;
    return -1;
}

// A semicolon would shift the fields after it, and a line break, which is a control character,
// would cut the printer's line in two.
bool IsValidNativeText(const QString& Text) {
    for (const QChar c : Text)
        if (c == u';' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString InvalidNativeTextMessage(const QString& Text) {
    return TranslateText(QStringLiteral("\"%1\" cannot be used: a printer name or port holds "
                                        "neither \";\" nor control characters."))
        .arg(Text);
}

} // namespace vantu
