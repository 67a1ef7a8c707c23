/*
 * Holds the rows of the printer manager and carries out its changes on the list files. Refresh
 * rebuilds the grid and the port list from the spooler and the files, and DefaultPrinterName
 * decides which row gets a default picture. Changes are written to the file first and shown
 * afterwards, so a failed write leaves the stored values in the grid. Each name and port cell
 * carries its text twice, as shown and as stored, and EditEnded compares the two to find out what
 * was edited.
 */
#include "vantu/shell/printers/MPrinterMgModel.h"

#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/ui/MessageService.h"
#include "vantu/shell/printers/MPrinterFiles.h"
#include "vantu/shell/printers/MSpooler.h"

#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace vantu {

namespace {

const QString FilePort = QStringLiteral("FILE:");

} // namespace

// The default name has to be there before the first Refresh, which chooses the row pictures by it.
TPrinterMgModel::TPrinterMgModel(ISpooler& Spooler) : m_spooler(Spooler) {
    DefaultPrinterName = GetDefaultPrinter();
    Refresh();
}

// The default test comes first, so a default printer on a network port or on "FILE:" still gets
// the default picture.
int TPrinterMgModel::nativeImage(const QString& Name, const QString& Port) const {
    if (Name == DefaultPrinterName)
        return riNativeDefault;
    if (IsNetworkPort(Port))
        return riNativeNetwork;
    if (Port == FilePort)
        return riNativeFile;
    return riNativeLocal;
}

// An edit in the view changes only the shown text, and the copy under StoredRole keeps the old
// value until it is saved. The grid takes ownership of the three items.
void TPrinterMgModel::appendRow(const QString& Name, const QString& Port, int Image) {
    auto* image = new QStandardItem;
    image->setData(m_nextKey++, PrinterIndexRole);
    image->setData(Image, ImageRole);
    image->setEditable(false);
    auto* name = new QStandardItem(Name);
    name->setData(Name, StoredRole);
    auto* port = new QStandardItem(Port);
    port->setData(Port, StoredRole);
    Grid.appendRow({image, name, port});
}

int TPrinterMgModel::Refresh() {
    // Not silenced: the grid's view follows the reset and the rows as they are added.
    Grid.clear();
    Grid.setHorizontalHeaderLabels({QString(), TranslateText(QStringLiteral("Names")),
                                    TranslateText(QStringLiteral("Ports"))});
    struct Row {
        QString name, port;
        int image;
    };
    QList<Row> rows;
    for (const TSpoolPrinter& printer : m_spooler.Printers()) {
        if (IsPassThroughPrinter(printer))
            continue;
        // The system's own default is marked only while the program has no default name of its
        // own.
        const bool isDefault = printer.Name == DefaultPrinterName ||
                               (DefaultPrinterName.isEmpty() && printer.IsDefault);
        rows.append({printer.Name, printer.Port, isDefault ? riSystemDefault : riSystem});
    }
    EnsureListFile(PrintersNatFile());
    for (const QString& line : ReadListFile(PrintersNatFile())) {
        const QString name = NativeField(line, 1);
        const QString port = NativeField(line, 2);
        rows.append({name, port, nativeImage(name, port)});
    }
    // Being stable, the sort keeps a system printer ahead of a native one when their names differ
    // at most in letter case, since the system rows were added first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const Row& row : rows)
        appendRow(row.name, row.port, row.image);

    // The spooler's ports come first, and a port from the file is added only if no earlier entry
    // equals it without regard to case.
    PortPickList = m_spooler.Ports();
    EnsureListFile(PortsLstFile());
    for (const QString& port : ReadListFile(PortsLstFile()))
        if (!port.isEmpty() && !PortPickList.contains(port, Qt::CaseInsensitive))
            PortPickList.append(port);
    return RowOfName(DefaultPrinterName);
}

QString TPrinterMgModel::RowName(int Row) const {
    return Grid.data(Grid.index(Row, NameColumn), StoredRole).toString();
}

QString TPrinterMgModel::RowPort(int Row) const {
    return Grid.data(Grid.index(Row, PortColumn), StoredRole).toString();
}

int TPrinterMgModel::RowImage(int Row) const {
    const QVariant image = Grid.data(Grid.index(Row, ImageColumn), ImageRole);
    return image.isValid() ? image.toInt() : -1;
}

int TPrinterMgModel::RowOfName(const QString& Name) const {
    for (int row = 0; row < Grid.rowCount(); ++row)
        if (RowName(row) == Name)
            return row;
    return -1;
}

namespace {

void tellPrinters(const QString& Text) {
    messages().messageBox(Text, TranslateText(QStringLiteral("Printers")), mtWarning, mbOK);
}

} // namespace

int TPrinterMgModel::SetAsDefault(int Row) {
    if (Row < 0 || Row >= Grid.rowCount())
        return -1;
    const QString name = RowName(Row);
    // Other programs read the default printer from the file: one it does not reach stays
    // the former one, here as well.
    if (!SaveDefaultPrinter(name))
        return Row;
    // The new default changes the pictures, so the grid is filled again. The row is then looked up
    // by name, because row numbers from before the refill no longer count.
    DefaultPrinterName = GetDefaultPrinter();
    Refresh();
    return RowOfName(name);
}

bool TPrinterMgModel::Remove(int Row) {
    if (!RemoveEnabled(Row))
        return false;
    if (messages().messageBox(TranslateText(QStringLiteral("Do you want to delete this printer?")),
                              TranslateText(QStringLiteral("Printers")), mtConfirmation,
                              mbOKCancel) != mrOk)
        return false;
    QString failure;
    // The file is read afresh and the line found by name. A row number is no line number: the grid
    // is sorted and holds the system's printers too.
    std::optional<QStringList> lines = ReadListFileToChange(PrintersNatFile(), failure);
    const int line = lines ? FindNativeLine(*lines, RowName(Row)) : -1;
    if (line >= 0) {
        lines->removeAt(line);
        // Dropping the lines marks the failed write, so that it takes the same way out below as a
        // failed read.
        if (!WriteListFile(PrintersNatFile(), *lines, &failure))
            lines.reset();
    }
    if (!lines) {
        tellPrinters(failure);
        return false;
    }
    Refresh();
    // When the file no longer held the printer, nothing was removed and the answer is false, but
    // the refill above has already brought the grid up to date.
    return line >= 0;
}

// The grid's signals are blocked so that this write does not raise itemChanged, which would report
// the restored text as another edit.
void TPrinterMgModel::putBack(int Row, int Column) {
    QStandardItem* item = Grid.item(Row, Column);
    const QSignalBlocker blocker(&Grid);
    item->setText(item->data(StoredRole).toString());
}

// Works through an edit in a fixed order: refuse what may not change, read the file, change the
// one line, write the file, and only then update the stored values. Every refusal or failure
// before the write leaves the file as it was.
void TPrinterMgModel::EditEnded(int Row) {
    if (Row < 0 || Row >= Grid.rowCount())
        return;
    const QString oldName = RowName(Row);
    const QString oldPort = RowPort(Row);
    QString newName = Grid.item(Row, NameColumn)->text();
    const QString newPort = Grid.item(Row, PortColumn)->text();
    if (newName.trimmed().isEmpty()) {
        putBack(Row, NameColumn);
        return;
    }
    if (!IsNativeRow(Row)) {
        putBack(Row, NameColumn);
        putBack(Row, PortColumn);
        return;
    }
    const bool nameChanged = newName != oldName;
    const bool portChanged = newPort != oldPort;
    if (!nameChanged && !portChanged)
        return;
    // Both texts are checked even if only one changed, because the whole line is written again.
    for (const QString& text : {newName, newPort}) {
        if (IsValidNativeText(text))
            continue;
        messages().messageBox(InvalidNativeTextMessage(text),
                              TranslateText(QStringLiteral("Printers")), mtWarning, mbOK);
        putBack(Row, NameColumn);
        putBack(Row, PortColumn);
        return;
    }
    QString failure;
    std::optional<QStringList> stored = ReadListFileToChange(PrintersNatFile(), failure);
    if (!stored) {
        tellPrinters(failure);
        putBack(Row, NameColumn);
        putBack(Row, PortColumn);
        return;
    }
    QStringList& lines = *stored;
    const int line = FindNativeLine(lines, oldName);
    if (line < 0) {
        // The file changed under the dialog: show what it holds now.
        Refresh();
        return;
    }
    QStringList fields = lines.at(line).split(u';');
    // A short line is filled up to seven fields, so that the name and port positions exist and the
    // later fields keep their places. "A;LPT1:" is joined again as "A;LPT1:;;;;;".
    while (fields.size() < 7)
        fields.append(QString());
    if (nameChanged) {
        // The name that comes back may carry a "#2" or higher suffix, so from here on newName is
        // what gets stored and shown, not what was typed.
        newName = RenamedNativePrinterName(lines, newName, line);
        fields[0] = newName;
    }
    if (portChanged) {
        // A port other than "FILE:" gets a pass-through printer unless the spooler already has one
        // for it.
        if (newPort != FilePort && !m_spooler.PassThroughExists(newPort))
            m_spooler.InstallPassThrough(newPort);
        fields[1] = newPort;
    }
    lines[line] = fields.join(u';');
    if (!WriteListFile(PrintersNatFile(), lines, &failure)) {
        tellPrinters(failure);
        putBack(Row, NameColumn);
        putBack(Row, PortColumn);
        return;
    }

    // The row is updated where it stands and is sorted in at the next Refresh. Blocked signals
    // keep these writes from counting as new edits. The port cell already shows the new text, so
    // only its stored copy changes.
    const QSignalBlocker blocker(&Grid);
    QStandardItem* name = Grid.item(Row, NameColumn);
    name->setText(newName);
    name->setData(newName, StoredRole);
    QStandardItem* port = Grid.item(Row, PortColumn);
    port->setData(newPort, StoredRole);
    Grid.item(Row, ImageColumn)->setData(nativeImage(newName, newPort), ImageRole);
}

} // namespace vantu
