#include "tablestore/STExcelReader.h"

#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/storage/EStorageError.h"
#include "platform/storage/Storage.h"
#include "tablestore/STExcelStream.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STReaderRun.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

// FreeXL reads the workbook in the program "ExcelReader" (STExcelProgram.cpp), never in this
// process: a damaged workbook makes FreeXL free memory twice and read outside its buffers.
// Here the answer is read within limits and checked record by record; whatever stops the
// program is a refusal with its reason, written to the error log.
namespace vantu::tablestore {

namespace {

using namespace excel;
using TEnd = TReaderEnd;

QString notExcel(const QString& Path) {
    return QStringLiteral("%1 is not an Excel workbook or is damaged").arg(Path);
}

void logFailure(const QString& Method, const QString& Error) {
    LogError(QStringLiteral("STExcelReader"), QStringLiteral("None"), Method, Error, nullptr,
             Continuable);
}

// The library reads the compound file's directory as it finds it, and a damaged entry overruns
// its stack: the program is given the workbook's stream alone, in a compound file of our own
// writing that our reader took it from.
class TWorkbookCopy {
public:
    // False when the file holds no workbook stream or cannot be read, or the copy cannot be
    // made (Error says which).
    bool Make(const QString& Path, QString& Error) {
        if (!m_folder.isValid()) {
            Error =
                QStringLiteral("The workbook %1 cannot be read: no work folder can be made (%2)")
                    .arg(Path, m_folder.errorString());
            return false;
        }
        try {
            const auto source = storage::Storage::open(Path, storage::Access::ReadOnly);
            for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book")}) {
                if (!source->contains(name))
                    continue;
                const auto stream = source->openStream(name, storage::Access::ReadOnly);
                QByteArray bytes(static_cast<qsizetype>(stream->size()), Qt::Uninitialized);
                if (stream->read(bytes.data(), static_cast<size_t>(bytes.size())) !=
                    static_cast<size_t>(bytes.size()))
                    break;
                const QString copy = m_folder.filePath(QStringLiteral("book.xls"));
                const auto target = storage::Storage::create(copy);
                target->createStream(name)->write(bytes.constData(),
                                                  static_cast<size_t>(bytes.size()));
                target->commit();
                m_path = copy;
                m_size = QFileInfo(copy).size();
                return true;
            }
        } catch (const storage::EStorageError& e) {
            // a file held by a writer, or one that cannot be read, is no damaged workbook; nor
            // is a copy that cannot be written
            using Kind = storage::EStorageError::Kind;
            if (e.kind() != Kind::Invalid && e.kind() != Kind::NotFound) {
                Error = QStringLiteral("The workbook %1 cannot be read: %2")
                            .arg(Path, QString::fromStdString(e.what()));
                return false;
            }
        } catch (const std::exception&) {
            // a damaged compound file
        }
        Error = notExcel(Path);
        m_damaged = true;
        return false;
    }
    const QString& Path() const { return m_path; }
    qint64 Size() const { return m_size; }
    // Whether Make failed on the file's own contents.
    bool Damaged() const { return m_damaged; }

private:
    QTemporaryDir m_folder;
    bool m_damaged = false;
    QString m_path;
    qint64 m_size = 0;
};

TChildLimits limitsFor(qint64 Size) {
    return {std::chrono::seconds(IdleSeconds(Size)), std::chrono::seconds(RunSeconds(Size)),
            MemoryBytes, MaxAnswerBytes(Size)};
}

TEnd refusal(TReaderRun& Run, std::string_view Payload, TRefusal Expected) {
    return ReaderRefusal(Run, Payload, static_cast<std::uint8_t>(Expected));
}

// The answer up to the list of sheets.
TEnd readSheets(TReaderRun& Run, QStringList& Names) {
    TRecord tag{};
    std::string_view payload;
    if (!Run.Next(tag, payload))
        return TEnd::Failed;
    if (tag == TRecord::Refused)
        return refusal(Run, payload, TRefusal::NotExcel);
    if (tag != TRecord::Opened || !payload.empty())
        return DamagedAnswer(Run);
    while (Run.Next(tag, payload)) {
        if (tag == TRecord::SheetsEnd && payload.empty())
            return TEnd::Read;
        QString name;
        if (tag != TRecord::Sheet || Names.size() >= MaxSheets(Run.Size()) ||
            !ReaderText(payload, MaxNameBytes, name))
            return DamagedAnswer(Run);
        Names << name;
    }
    return TEnd::Failed;
}

// A cell as the program passes it on; Text lasts as long as its record.
struct TCellValue {
    TCell Kind = TCell::Null;
    double Number = 0;
    std::string_view Text;
};

bool readCell(TPayloadReader& Row, TCellValue& Cell) {
    std::uint8_t kind = 0;
    if (!Row.u8(kind))
        return false;
    Cell = TCellValue();
    Cell.Kind = static_cast<TCell>(kind);
    switch (Cell.Kind) {
    case TCell::Null:
        return true;
    case TCell::Int: {
        std::int32_t value = 0;
        if (!Row.i32(value))
            return false;
        Cell.Number = value;
        return true;
    }
    case TCell::Double: {
        std::uint64_t bits = 0;
        if (!Row.u64(bits))
            return false;
        Cell.Number = std::bit_cast<double>(bits);
        return true;
    }
    case TCell::Text:
    case TCell::Date:
    case TCell::DateTime:
    case TCell::Time: {
        std::uint32_t length = 0;
        return Row.u32(length) && length <= MaxTextBytes && Row.bytes(Cell.Text, length) &&
               Cell.Text.find('\0') == std::string_view::npos;
    }
    }
    return false;
}

// A row record: one cell per column, empty after the cells it holds.
bool readRow(std::string_view Payload, std::uint32_t Columns, std::vector<TCellValue>& Cells) {
    TPayloadReader row(Payload);
    std::uint32_t count = 0;
    if (!row.u32(count) || count > Columns)
        return false;
    Cells.assign(Columns, TCellValue());
    for (std::uint32_t c = 0; c < count; ++c)
        if (!readCell(row, Cells[c]))
            return false;
    return row.atEnd();
}

enum TCellKind { ckNull, ckNumber, ckDate, ckText };

TCellKind kindOf(const TCellValue& Cell) {
    switch (Cell.Kind) {
    case TCell::Int:
    case TCell::Double:
        return ckNumber;
    case TCell::Date:
    case TCell::DateTime:
    case TCell::Time:
        return ckDate;
    case TCell::Text:
        return ckText;
    default:
        return ckNull;
    }
}

QString utf8(std::string_view Text) {
    return QString::fromUtf8(Text.data(), qsizetype(Text.size()));
}

QString textOf(const TCellValue& Cell) {
    switch (Cell.Kind) {
    case TCell::Int:
        return QString::number(static_cast<qint64>(Cell.Number));
    case TCell::Double:
        return QString::number(Cell.Number, 'g', 15);
    case TCell::Null:
        return {};
    default:
        return utf8(Cell.Text);
    }
}

QVariant valueOf(const TCellValue& Cell, TCellKind Column) {
    if (kindOf(Cell) != Column)
        return {}; // as Jet, a value of another kind than its column's reads as null
    QDateTime when;
    switch (Cell.Kind) {
    case TCell::Int:
    case TCell::Double:
        return Cell.Number;
    case TCell::Date:
        when = QDateTime(QDate::fromString(utf8(Cell.Text), QStringLiteral("yyyy-MM-dd")),
                         QTime(0, 0));
        break;
    case TCell::DateTime:
        when = QDateTime::fromString(utf8(Cell.Text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        break;
    case TCell::Time:
        when = QDateTime(QDate(1899, 12, 30),
                         QTime::fromString(utf8(Cell.Text), QStringLiteral("hh:mm:ss")));
        break;
    default:
        return utf8(Cell.Text);
    }
    return when.isValid() ? QVariant(when) : QVariant();
}

// The columns from the first rows: the first names them, the kind most of the next ones have
// in a column is its type; a tie goes to numbers, then dates.
std::vector<TCellKind> describe(const std::vector<std::vector<TCellValue>>& First,
                                std::uint32_t Columns, TTableData& Data) {
    std::vector<TCellKind> kinds;
    for (std::uint32_t c = 0; c < Columns; ++c) {
        TColumnDef column;
        column.Name = First.empty() ? QString() : textOf(First[0][c]).trimmed();
        if (column.Name.isEmpty())
            column.Name = QStringLiteral("F%1").arg(c + 1);
        std::array<int, 4> counts{};
        for (std::size_t r = 1; r < First.size(); ++r)
            ++counts[kindOf(First[r][c])];
        TCellKind kind = ckText;
        int best = 0;
        for (TCellKind k : {ckNumber, ckDate, ckText})
            if (counts[k] > best) {
                best = counts[k];
                kind = k;
            }
        kinds.push_back(kind);
        switch (kind) {
        case ckNumber:
            column.Type = TFieldType::ftFloat;
            column.Size = 8;
            break;
        case ckDate:
            column.Type = TFieldType::ftDateTime;
            column.Size = 8;
            break;
        default:
            column.Type = TFieldType::ftWideString;
            column.Size = 255;
            break;
        }
        Data.Columns.push_back(column);
    }
    return kinds;
}

void addRow(const std::vector<TCellValue>& Cells, const std::vector<TCellKind>& Kinds,
            TTableData& Data) {
    std::vector<QVariant> row;
    row.reserve(Cells.size());
    for (std::size_t c = 0; c < Cells.size(); ++c)
        row.push_back(valueOf(Cells[c], Kinds[c]));
    Data.Rows.push_back(std::move(row));
}

// The answer after the sheet was chosen: its dimensions, then its rows from the first, every
// one or those that decide the columns. The first rows are kept as they came until the
// columns are decided from them; the first row names the columns and is no record.
TEnd readSheet(TReaderRun& Run, bool WithRows, TTableData& Data) {
    TRecord tag{};
    std::string_view payload;
    if (!Run.Next(tag, payload))
        return TEnd::Failed;
    if (tag == TRecord::Refused)
        return refusal(Run, payload, TRefusal::SheetUnreadable);
    TPayloadReader dimensions(payload);
    std::uint32_t rows = 0, columns = 0;
    if (tag != TRecord::Dimensions || !dimensions.u32(rows) || !dimensions.u32(columns) ||
        !dimensions.atEnd() || rows > MaxSheetRows || columns > MaxSheetColumns)
        return DamagedAnswer(Run);
    const std::uint32_t expected = WithRows ? rows : std::min(rows, SampledRows + 1);
    const std::uint32_t head = std::min(expected, SampledRows + 1);
    std::vector<QByteArray> first;
    std::vector<std::vector<TCellValue>> firstCells;
    std::vector<TCellKind> kinds;
    std::vector<TCellValue> cells;
    std::uint32_t received = 0;
    const auto decide = [&] {
        firstCells.resize(first.size());
        for (std::size_t r = 0; r < first.size(); ++r)
            readRow(std::string_view(first[r].constData(), std::size_t(first[r].size())), columns,
                    firstCells[r]);
        kinds = describe(firstCells, columns, Data);
        if (WithRows)
            for (std::size_t r = 1; r < firstCells.size(); ++r)
                addRow(firstCells[r], kinds, Data);
    };
    if (head == 0)
        decide();
    while (Run.Next(tag, payload)) {
        if (tag == TRecord::End && payload.empty() && received == expected)
            return TEnd::Read;
        if (tag != TRecord::Row || received >= expected || !readRow(payload, columns, cells))
            return DamagedAnswer(Run);
        ++received;
        if (received <= head) {
            first.emplace_back(payload.data(), qsizetype(payload.size()));
            if (received == head)
                decide();
        } else {
            addRow(cells, kinds, Data);
        }
    }
    return TEnd::Failed;
}

} // namespace

QString ExcelReaderProgram() {
    return programDir() + QStringLiteral("/ExcelReader");
}

QStringList ExcelSheetNames(const QString& Path, QString& Error, bool* Damaged) {
    return ExcelSheetNamesWith(ExcelReaderProgram(), Path, Error, Damaged);
}

bool ReadExcelSheet(const QString& Path, const QString& Sheet, TTableData& Data, QString& Error,
                    bool WithRows) {
    return ReadExcelSheetWith(ExcelReaderProgram(), Path, Sheet, Data, Error, WithRows);
}

QStringList ExcelSheetNamesWith(const QString& Program, const QString& Path, QString& Error,
                                bool* Damaged) {
    if (Damaged)
        *Damaged = false;
    TWorkbookCopy copy;
    if (!copy.Make(Path, Error)) {
        if (Damaged)
            *Damaged = copy.Damaged();
        return {};
    }
    TReaderRun run(Program, copy.Size(), limitsFor(copy.Size()), MaxRecordBytes);
    QStringList names;
    // once the program runs, whatever stops it stops on this workbook
    const bool started = run.Start("sheets", copy.Path());
    const TEnd end = started ? readSheets(run, names) : TEnd::Failed;
    if (end == TEnd::Read && run.Finish()) {
        for (QString& name : names)
            name += QLatin1Char('$');
        return names;
    }
    if (Damaged)
        *Damaged = started;
    if (end == TEnd::Refused) {
        Error = notExcel(Path);
    } else {
        Error = QStringLiteral("The workbook %1 cannot be read: %2").arg(Path, run.Why());
        logFailure(QStringLiteral("ExcelSheetNames"), Error);
    }
    return {};
}

bool ReadExcelSheetWith(const QString& Program, const QString& Path, const QString& Sheet,
                        TTableData& Data, QString& Error, bool WithRows) {
    Data = TTableData();
    TWorkbookCopy copy;
    if (!copy.Make(Path, Error))
        return false;
    TReaderRun run(Program, copy.Size(), limitsFor(copy.Size()), MaxRecordBytes);
    QStringList names;
    TEnd end = run.Start(WithRows ? "rows" : "columns", copy.Path()) ? readSheets(run, names)
                                                                     : TEnd::Failed;
    if (end == TEnd::Refused) {
        Error = notExcel(Path);
        return false;
    }
    bool chosen = false;
    if (end == TEnd::Read) {
        const QString wanted = Sheet.endsWith(QLatin1Char('$')) ? Sheet.chopped(1) : Sheet;
        const qsizetype index = IndexOfName(names, wanted);
        if (index < 0) {
            run.Send(NoSheet);
            Error = QStringLiteral("The sheet %1 is not in %2").arg(Sheet, Path);
            return false;
        }
        chosen = true;
        end = run.Send(std::uint32_t(index)) ? readSheet(run, WithRows, Data) : TEnd::Failed;
        if (end == TEnd::Read && run.Finish())
            return true;
    }
    Data = TTableData();
    if (end == TEnd::Refused) {
        Error = QStringLiteral("The sheet %1 of %2 cannot be read").arg(Sheet, Path);
    } else {
        Error = chosen ? QStringLiteral("The sheet %1 of %2 cannot be read: %3")
                             .arg(Sheet, Path, run.Why())
                       : QStringLiteral("The workbook %1 cannot be read: %2").arg(Path, run.Why());
        logFailure(QStringLiteral("ReadExcelSheet"), Error);
    }
    return false;
}

} // namespace vantu::tablestore
