/*
 * Holds the schema of a text file as an editable table model and moves it between the grid and an
 * ini-style file. LoadSchema fills the state, a view edits it through setData, and Save runs
 * Validate before it builds the field lines and writes the section. Each row stores four texts
 * exactly as typed; trimming and number parsing happen when they are checked or written. Column 0
 * is computed from the row number, so a stored item sits one place left of its grid column.
 * Changes to the rows are announced to attached views.
 */
#include "tablestore/STCmnASCII.h"

#include "common/zUtils.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vantu::tablestore {

namespace {

const QString kFiletype = QStringLiteral("Filetype");
const QString kCharset = QStringLiteral("CHARSET");
const QString kDelimiter = QStringLiteral("DELIMITER");
const QString kSeparator = QStringLiteral("SEPARATOR");
const QString kFixed = QStringLiteral("FIXED");
const QString kVarying = QStringLiteral("VARYING");
const QString kAnsi = QStringLiteral("ANSIINTL");
const QString kAscii = QStringLiteral("ASCII");

QString fieldKey(int Number) {
    return QStringLiteral("Field") + QString::number(Number);
}

// A whole decimal number from Low to High, as typed (blanks around it allowed).
bool inRange(const QString& Text, int Low, int High) {
    // Blank, fractional or overflowing text fails toInt and so is out of range; " 12 " counts as
    // 12.
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok, 10);
    return ok && value >= Low && value <= High;
}

// A separator or delimiter typed as blanks alone is written as they are ("SEPARATOR= "); the
// profile reading trims them away, so an empty value is read again as it stands.
QString blanksKept(const QString& Path, const QString& Section, const QString& Key,
                   const QString& Read) {
    // ReadString gives the caller's default for an absent key, so an empty Read means the key is
    // there with nothing left after trimming. The verbatim read then tells a lone blank, which is
    // kept, from a value that is really empty, which Validate refuses for a delimited file.
    if (!Read.isEmpty())
        return Read;
    IniFile raw(Path, IniFlush::OnUpdateFile, IniSyntax::Verbatim);
    const QString value = raw.ReadString(Section, Key, QString());
    return value.trimmed().isEmpty() ? value : Read;
}

} // namespace

TCmnASCII::TCmnASCII() {
    resetState();
}

// Sets the state without telling the views, so a caller with views attached must wrap it in a
// model reset, as LoadSchema does. One empty row remains because a schema has at least one field.
void TCmnASCII::resetState() {
    Fixed = false;
    Ansi = true;
    Separator = QStringLiteral(",");
    Delimiter = QStringLiteral("\"");
    m_fieldCountMax = MaxFields;
    m_rows.assign(1, TRow{});
}

void TCmnASCII::SetFieldCount(int N) {
    // With the usual maximum, 0 becomes 1 and 250 becomes 100.
    N = std::clamp(N, MinFields, m_fieldCountMax);
    const int count = FieldCount();
    if (N > count) {
        // The model wants the first and last row affected, announced before the vector changes:
        // going from 3 rows to 5 inserts rows 3 to 4, going back removes the same two.
        beginInsertRows(QModelIndex(), count, N - 1);
        m_rows.resize(static_cast<std::size_t>(N));
        endInsertRows();
    } else if (N < count) {
        beginRemoveRows(QModelIndex(), N, count - 1);
        m_rows.resize(static_cast<std::size_t>(N));
        endRemoveRows();
    }
}

QString TCmnASCII::Cell(int Row, int Column) const {
    // Gives an empty text for anything outside the stored cells, the number column included, which
    // lets callers skip their own bounds checks.
    if (Row < 0 || Row >= FieldCount() || Column <= colField || Column >= colCount)
        return {};
    return m_rows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(Column - 1)];
}

void TCmnASCII::SetCell(int Row, int Column, const QString& Text) {
    // Goes through setData, so the name length is guarded and the views are told; index() makes an
    // invalid index of a position outside the grid, which setData then turns down.
    setData(index(Row, Column), Text);
}

QString TCmnASCII::GuardName(const QString& Text) const {
    if (Text.size() <= MaxNameLength)
        return Text;
    BeepMessageDlg(TranslateText(QStringLiteral("Maxi number of characters is reached")),
                   mtInformation);
    return Text.left(MaxNameLength);
}

// Must stay in step with TypeWords: the same position in both lists is the same type.
QStringList TCmnASCII::TypeCaptions() {
    return {QStringLiteral("Char"), QStringLiteral("Float"),    QStringLiteral("Number"),
            QStringLiteral("Bool"), QStringLiteral("Longint"),  QStringLiteral("Date"),
            QStringLiteral("Time"), QStringLiteral("TimeStamp")};
}

// Also the list validateRow accepts, in any letter case; a type missing here cannot be saved.
QStringList TCmnASCII::TypeWords() {
    return {QStringLiteral("CHAR"), QStringLiteral("FLOAT"),    QStringLiteral("NUMBER"),
            QStringLiteral("BOOL"), QStringLiteral("LONGINT"),  QStringLiteral("DATE"),
            QStringLiteral("TIME"), QStringLiteral("TIMESTAMP")};
}

int TCmnASCII::ColumnWidth(int Column) {
    static constexpr std::array<int, colCount> widths{50, 200, 80, 50, 58};
    return Column >= 0 && Column < colCount ? widths[static_cast<std::size_t>(Column)] : 0;
}

QString TCmnASCII::SchemaPath(const QString& TextFile) {
    const QFileInfo info(TextFile);
    // Only the last extension is dropped: "parts.v1.txt" gives "parts.v1.sch". SchemaSection cuts
    // the name in the same way and must go on doing so, or the section would no longer match the
    // file.
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return resolveCaseInsensitive(info.dir().filePath(name + QStringLiteral(".sch")));
}

QString TCmnASCII::SchemaSection(const QString& TextFile) {
    const QFileInfo info(TextFile);
    const QString name = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return name.toUpper();
}

// Everything happens between beginResetModel and endResetModel, so the early return and the error
// path each have to close the reset as well. State from an earlier file is dropped first and does
// not leak into this one.
void TCmnASCII::LoadSchema(const QString& TextFile) {
    beginResetModel();
    resetState();
    const QString path = SchemaPath(TextFile);
    if (!QFileInfo(path).isFile()) {
        endResetModel();
        return;
    }
    try {
        IniFile schema(path);
        const QString section = SchemaSection(TextFile);
        // the words are read as the text reader reads them, in any letter case
        Fixed =
            schema.ReadString(section, kFiletype, kFixed).compare(kFixed, Qt::CaseInsensitive) == 0;
        // For fixed width the keys are not read, so separator and delimiter keep their defaults. A
        // schema file without a Filetype entry counts as fixed, while a text file with no schema
        // at all stays delimited.
        if (!Fixed) {
            Delimiter = blanksKept(path, section, kDelimiter,
                                   schema.ReadString(section, kDelimiter, Delimiter));
            Separator = blanksKept(path, section, kSeparator,
                                   schema.ReadString(section, kSeparator, Separator));
        }
        Ansi = schema.ReadString(section, kCharset, kAnsi).compare(kAnsi, Qt::CaseInsensitive) == 0;
        std::vector<TRow> rows;
        // Fields are numbered from 1 without gaps: the first absent or empty entry ends the list,
        // so a Field4 after a missing Field3 is not read.
        for (int n = 1;; ++n) {
            const QString value = schema.ReadString(section, fieldKey(n), QString());
            if (value.isEmpty())
                break;
            const QStringList items = value.split(QLatin1Char(','));
            TRow row;
            // Takes the first four items and leaves the offset behind, as Save works it out anew:
            // "CODE,CHAR,10,0,25" fills name, type, size and decimals. Missing items stay empty
            // for Validate to find.
            for (std::size_t i = 0; i < row.size() && i < static_cast<std::size_t>(items.size());
                 ++i)
                row[i] = items[static_cast<qsizetype>(i)];
            rows.push_back(row);
        }
        // Keeps at least one row in the grid when the section lists no fields.
        if (rows.empty())
            rows.emplace_back();
        // A schema of 130 fields raises the limit to 130; otherwise the next SetFieldCount would
        // cut it to 100.
        m_fieldCountMax = std::max(MaxFields, static_cast<int>(rows.size()));
        m_rows = std::move(rows);
    } catch (...) {
        // Views would stay in the middle of a reset if the exception left without this. The rows
        // are still the single default one, as the new ones are moved in last.
        endResetModel();
        throw;
    }
    endResetModel();
}

bool TCmnASCII::refuse(TSchemaProblem::TPlace Place, int Row, int Column, const QString& Message) {
    // Recorded before the message is shown, so the place is known by the time the user answers it.
    // The constant false lets a check return this call directly.
    LastProblem = TSchemaProblem{Place, Row, Column, Message};
    BeepMessageDlg(Message, mtError);
    return false;
}

// Checks the cells from left to right and stops at the first problem. Messages count rows from 1,
// while LastProblem keeps the row from 0.
bool TCmnASCII::validateRow(int Row) {
    const QString number = QString::number(Row + 1);
    auto problem = [&](int Column, const char* Message) {
        // The messages hold a degree sign, so they must be decoded as UTF-8.
        return refuse(TSchemaProblem::spCell, Row, Column,
                      Format(TranslateText(QString::fromUtf8(Message)), number));
    };
    const QString name = Cell(Row, colName).trimmed();
    if (name.isEmpty())
        return problem(colName, "Field name missing N° %s");
    if (name.size() > MaxNameLength)
        return refuse(TSchemaProblem::spCell, Row, colName,
                      Format(TranslateText(QStringLiteral("Field name length > %s")),
                             QString::number(MaxNameLength)));
    // The items of a field are joined by commas: a comma in a name would shift them.
    if (name.contains(QLatin1Char(',')))
        return refuse(
            TSchemaProblem::spCell, Row, colName,
            TranslateText(QStringLiteral("This character can not be included in the name")) +
                QLatin1Char(','));
    const QString type = Cell(Row, colType).trimmed();
    if (type.isEmpty())
        return problem(colType, "Type missing N° %s");
    if (!TypeWords().contains(type.toUpper()))
        return problem(colType, "Invalid Type N° %s");
    const QString size = Cell(Row, colSize).trimmed();
    if (size.isEmpty())
        return problem(colSize, "Size missing N° %s");
    // With the size held to 1 to 255, Save can add it to the offsets without a further check.
    if (!inRange(size, 1, 255))
        return problem(colSize, "Invalid size N° %s");
    const QString decimals = Cell(Row, colDec).trimmed();
    // Written into the grid and not just into the file, so the user sees the value that is saved.
    if (decimals.isEmpty())
        SetCell(Row, colDec, QStringLiteral("0"));
    else if (!inRange(decimals, 0, 15))
        return problem(colDec, "Invalid number of decimals N° %s");
    return true;
}

bool TCmnASCII::Validate() {
    // Forgets the problem of an earlier run; after success Place is spNone.
    LastProblem = TSchemaProblem{};
    if (!Fixed) {
        // Tested untrimmed, since a blank is a valid delimiter or separator. Fixed-width records
        // use neither, so there they may be empty.
        if (Delimiter.isEmpty())
            return refuse(TSchemaProblem::spDelimiter, -1, -1,
                          TranslateText(QStringLiteral("Delimiter missing")));
        if (Separator.isEmpty())
            return refuse(TSchemaProblem::spSeparator, -1, -1,
                          TranslateText(QStringLiteral("Separator missing")));
    }
    for (int row = 0; row < FieldCount(); ++row)
        if (!validateRow(row))
            return false;
    return true;
}

bool TCmnASCII::Save(const QString& TextFile) {
    if (!Validate())
        return false;
    // Rebuilt on every accepted Save, before the file is touched, so FieldLines() shows these
    // values even when the writing fails.
    m_fieldLines.Clear();
    int offset = 0;
    for (int row = 0; row < FieldCount(); ++row) {
        QStringList items;
        for (int column = colName; column < colCount; ++column)
            items.append(Cell(row, column).trimmed());
        // A field's offset is the sum of the sizes before it: sizes 10, 5 and 8 give offsets 0, 10
        // and 15, and the first line reads like "CODE,CHAR,10,0,0".
        items.append(QString::number(offset));
        m_fieldLines.Add(items.join(QLatin1Char(',')));
        offset += Cell(row, colSize).trimmed().toInt();
    }
    try {
        // Written whole and renamed over the old schema: a failed write leaves the old one.
        IniFile schema(SchemaPath(TextFile));
        const QString section = SchemaSection(TextFile);
        // Removes the old entries first: after cutting five fields to three, a leftover Field4 and
        // Field5 would be read back as fields by LoadSchema.
        schema.EraseSection(section);
        schema.WriteString(section, kFiletype, Fixed ? kFixed : kVarying);
        schema.WriteString(section, kCharset, Ansi ? kAnsi : kAscii);
        schema.WriteString(section, kDelimiter, Delimiter);
        schema.WriteString(section, kSeparator, Separator);
        for (int i = 0; i < m_fieldLines.Count(); ++i)
            schema.WriteString(section, fieldKey(i + 1), m_fieldLines.Strings(i));
        // Flushed inside the try, so that a write error is reported here as "Saving error".
        schema.UpdateFile();
        return true;
    } catch (const EVantuError&) {
        BeepMessageDlg(TranslateText(QStringLiteral("Saving error")), mtError);
        return false;
    }
}

int TCmnASCII::rowCount(const QModelIndex& Parent) const {
    // A table has no child rows, so a valid parent must answer 0, here and in columnCount.
    return Parent.isValid() ? 0 : FieldCount();
}

int TCmnASCII::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : colCount;
}

QVariant TCmnASCII::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return {};
    if (Index.column() == colField)
        return QStringLiteral("     ") + QString::number(Index.row() + 1);
    return Cell(Index.row(), Index.column());
}

bool TCmnASCII::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    // Column 0 has no stored item; letting it through would index the row at -1.
    if (!Index.isValid() || Role != Qt::EditRole || Index.column() == colField ||
        Index.row() >= FieldCount())
        return false;
    QString text = Value.toString();
    if (Index.column() == colName)
        text = GuardName(text);
    m_rows[static_cast<std::size_t>(Index.row())][static_cast<std::size_t>(Index.column() - 1)] =
        text;
    // Without this signal attached views would go on showing the old text, also after validateRow
    // fills in a "0".
    emit dataChanged(Index, Index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TCmnASCII::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    static const char* const captions[colCount] = {"Field", "Name", "Type", "Size", "Dec"};
    if (Section < 0 || Section >= colCount)
        return {};
    return TranslateText(QString::fromLatin1(captions[Section]));
}

Qt::ItemFlags TCmnASCII::flags(const QModelIndex& Index) const {
    if (!Index.isValid())
        return Qt::NoItemFlags;
    // The number column is shown but can be neither selected nor edited, in line with setData
    // refusing it.
    if (Index.column() == colField)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace vantu::tablestore
