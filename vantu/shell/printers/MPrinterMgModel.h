#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QStringList>

// The printer manager without its widgets: the grid of the system's printers and the native
// printers, the pick list of ports, and what its buttons and in-place edits do to the printer
// lists.
namespace vantu {

class ISpooler;

// The picture of a row.
enum TPrinterRowImage {
    riNativeLocal = 0,
    riNativeDefault = 1,
    riNativeNetwork = 2,
    riNativeFile = 3,
    riSystem = 4,
    riSystemDefault = 5
};

class TPrinterMgModel {
public:
    // Columns of the grid: the row's picture, "Names" and "Ports". The picture column holds
    // the row key (PrinterIndexRole) and the picture (ImageRole); the name and port cells keep
    // what is stored (StoredRole), so that an edit can be told from it.
    enum Column { ImageColumn = 0, NameColumn = 1, PortColumn = 2 };
    static constexpr int PrinterIndexRole = Qt::UserRole + 1;
    static constexpr int ImageRole = Qt::UserRole + 2;
    static constexpr int StoredRole = Qt::UserRole + 3;

    // Reads the default printer's name from the settings and fills the grid.
    explicit TPrinterMgModel(ISpooler& Spooler);

    QStandardItemModel Grid;
    QStringList PortPickList;
    QString DefaultPrinterName;

    // Fills the grid again: the system's printers (pass-through printers left out), then the
    // native printers, sorted by name; "Printers.nat" and "Ports.Lst" are created empty when
    // missing. Answers the row of the default printer, -1 when it is not listed.
    int Refresh();

    QString RowName(int Row) const;
    QString RowPort(int Row) const;
    int RowImage(int Row) const;
    bool IsNativeRow(int Row) const { return RowImage(Row) <= riNativeFile; }
    // The row of a name (with case); -1 when none.
    int RowOfName(const QString& Name) const;
    // "Remove" serves native printers only.
    bool RemoveEnabled(int Row) const { return Row >= 0 && IsNativeRow(Row); }

    // "Set as Default": the row's printer becomes the default printer, in "Vantu.ini" at once;
    // answers its new row. When the file cannot be written the person is told, the default
    // stays the former one and the answer is Row.
    int SetAsDefault(int Row);
    // "Remove": after the question, the printer's line goes from "Printers.nat"; its
    // pass-through printer stays. True when it was removed. A file that cannot be read or
    // written is told ("Cannot read"/"Cannot write" it, and why) and keeps the line.
    bool Remove(int Row);
    // An in-place edit of the row's name or port ended: a blank name, a system printer, or a
    // name or port that cannot stand in the file gets its stored values back; a native
    // printer's new name (made unique) and new port (with its pass-through printer) are
    // stored. When "Printers.nat" cannot be read or written the person is told and the row
    // shows the stored values again.
    void EditEnded(int Row);

private:
    void appendRow(const QString& Name, const QString& Port, int Image);
    void putBack(int Row, int Column);
    int nativeImage(const QString& Name, const QString& Port) const;

    ISpooler& m_spooler;
    int m_nextKey = 1;
};

} // namespace vantu
