#pragma once

#include "tablestore/STStringListPlus.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The schema of a text-file table: the ".sch" file beside the text file that tells the text
// driver whether its records are delimited or of fixed width, its character set, and each
// field's name, type, size and decimals.
namespace vantu::tablestore {

// Where the first problem Validate found lies, for the dialog to put the focus there.
struct TSchemaProblem {
    enum TPlace { spNone, spDelimiter, spSeparator, spCell };
    TPlace Place = spNone;
    int Row = -1; // the grid row (from 0) of a cell
    int Column = -1;
    QString Message;
};

// The editing logic of the "Text File Descriptor" dialog, without widgets: the field grid (one
// row per field; column 0 numbers the rows), the file format, the character set, the separator
// and the delimiter; reading, checking and writing the schema.
class TCmnASCII : public QAbstractTableModel {
public:
    enum TColumn { colField, colName, colType, colSize, colDec, colCount };

    static constexpr int MaxNameLength = 30;
    static constexpr int MinFields = 1;
    static constexpr int MaxFields = 100;

    TCmnASCII();

    // "Fixed" (fixed-width records) or "Variable" (delimited records).
    bool Fixed = false;
    // "Ansi" or "Ascii".
    bool Ansi = true;
    QString Separator;
    QString Delimiter;

    int FieldCount() const { return static_cast<int>(m_rows.size()); }
    // Rows beyond N go with their contents; new rows come empty. N is held to 1 .. the most
    // fields the grid takes.
    void SetFieldCount(int N);
    // 100, or the field count of a schema that held more, so that loading and saving it loses
    // none of them.
    int FieldCountMax() const { return m_fieldCountMax; }
    // A cell of a field row (from 0), as typed.
    QString Cell(int Row, int Column) const;
    void SetCell(int Row, int Column, const QString& Text);

    // A field name as typed: longer than 30 characters it shows "Maxi number of characters is
    // reached" and comes back cut to 30.
    QString GuardName(const QString& Text) const;

    // The type menu: the captions and the words they write, in order.
    static QStringList TypeCaptions();
    static QStringList TypeWords();
    // The widths of the grid's columns.
    static int ColumnWidth(int Column);

    // The schema file of a text file: its path with the extension ".sch", and its section,
    // the file's name without extension in upper case. A schema beside it whose name differs
    // only in letter case ("PARTS.SCH" beside "PARTS.TXT", as a system that ignores case wrote
    // them) is that file: the text reader, the explorer's check and the dialog find the same
    // one, and the dialog writes no second schema beside it.
    static QString SchemaPath(const QString& TextFile);
    static QString SchemaSection(const QString& TextFile);

    // Reads the schema of the text file into the state; the defaults (one empty field,
    // variable, Ansi, "," and a double quote) when it has none. Raises EVantuError when the
    // schema cannot be read.
    void LoadSchema(const QString& TextFile);
    // Checks the state; the first problem is shown as an error, kept in LastProblem and
    // answers false. An empty "Dec" cell becomes "0" as its row passes.
    bool Validate();
    // Validates, then writes the schema whole (a temporary file renamed over the old one).
    // False when the state is refused or the file could not be written ("Saving error").
    bool Save(const QString& TextFile);
    // The "Field<n>" values the last Save built: name, type, size, decimals, offset.
    const TStringListPlus& FieldLines() const { return m_fieldLines; }

    TSchemaProblem LastProblem;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role = Qt::EditRole) override;
    QVariant headerData(int Section, Qt::Orientation Orientation,
                        int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    using TRow = std::array<QString, colCount - 1>; // name, type, size, decimals

    void resetState();
    bool refuse(TSchemaProblem::TPlace Place, int Row, int Column, const QString& Message);
    bool validateRow(int Row);

    std::vector<TRow> m_rows;
    int m_fieldCountMax = MaxFields;
    TStringListPlus m_fieldLines;
};

} // namespace vantu::tablestore
