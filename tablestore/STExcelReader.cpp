#include "tablestore/STFileReaders.h"

#include "platform/storage/Storage.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <freexl.h>

#include <array>
#include <memory>

namespace vantu::tablestore {

namespace {

// The rows after the names that decide a column's type, as the Jet engine samples them.
constexpr unsigned kSampledRows = 8;

struct TWorkbookCloser {
    void operator()(const void* Handle) const { freexl_close(Handle); }
};
using TWorkbook = std::unique_ptr<const void, TWorkbookCloser>;

// The library reads the compound file's directory as it finds it, and a damaged entry overruns
// its stack: it is given the workbook's stream alone, in a compound file of our own writing
// that our reader took it from. Empty when the file holds no workbook stream.
QString workbookCopy(const QString& Path, const QTemporaryDir& Folder) {
    try {
        const auto source = storage::Storage::open(Path, storage::Access::ReadOnly);
        for (const QString& name : {QStringLiteral("Workbook"), QStringLiteral("Book")}) {
            if (!source->contains(name))
                continue;
            const auto stream = source->openStream(name, storage::Access::ReadOnly);
            QByteArray bytes(static_cast<qsizetype>(stream->size()), Qt::Uninitialized);
            if (stream->read(bytes.data(), static_cast<size_t>(bytes.size())) !=
                static_cast<size_t>(bytes.size()))
                return {};
            const QString copy = Folder.filePath(QStringLiteral("book.xls"));
            const auto target = storage::Storage::create(copy);
            target->createStream(name)->write(bytes.constData(), static_cast<size_t>(bytes.size()));
            target->commit();
            return copy;
        }
    } catch (const std::exception&) {
        // no compound file, or a damaged one
    }
    return {};
}

TWorkbook openWorkbook(const QString& Path, QString& Error) {
    const void* handle = nullptr;
    const QTemporaryDir folder;
    const QString copy = folder.isValid() ? workbookCopy(Path, folder) : QString();
    const QByteArray path = QFile::encodeName(copy);
    // the library may say OK and give no workbook (a cell outside the sheet's dimensions)
    if (copy.isEmpty() || freexl_open(path.constData(), &handle) != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        Error = QStringLiteral("%1 is not an Excel workbook or is damaged").arg(Path);
        return nullptr;
    }
    // the library keeps the copy open: removed with its folder, it stays readable to it
    return TWorkbook(handle);
}

QStringList sheetNames(const void* Handle) {
    QStringList names;
    unsigned int count = 0;
    if (freexl_get_info(Handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return names;
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(Handle, i, &name) == FREEXL_OK && name)
            names << QString::fromUtf8(name);
        else
            names << QString();
    }
    return names;
}

enum TCellKind { ckNull, ckNumber, ckDate, ckText };

TCellKind kindOf(const FreeXL_CellValue& Cell) {
    switch (Cell.type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
        return ckNumber;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return ckDate;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return ckText;
    default:
        return ckNull;
    }
}

QString textOf(const FreeXL_CellValue& Cell) {
    switch (Cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(Cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(Cell.value.double_value, 'g', 15);
    case FREEXL_CELL_NULL:
        return {};
    default:
        return Cell.value.text_value ? QString::fromUtf8(Cell.value.text_value) : QString();
    }
}

QVariant valueOf(const FreeXL_CellValue& Cell, TCellKind Column) {
    if (kindOf(Cell) != Column)
        return {}; // as Jet, a value of another kind than its column's reads as null
    switch (Cell.type) {
    case FREEXL_CELL_INT:
        return static_cast<double>(Cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return Cell.value.double_value;
    case FREEXL_CELL_DATE:
        return QDateTime(QDate::fromString(QString::fromLatin1(Cell.value.text_value),
                                           QStringLiteral("yyyy-MM-dd")),
                         QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(Cell.value.text_value),
                                     QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case FREEXL_CELL_TIME:
        return QDateTime(QDate(1899, 12, 30),
                         QTime::fromString(QString::fromLatin1(Cell.value.text_value),
                                           QStringLiteral("hh:mm:ss")));
    default:
        return textOf(Cell);
    }
}

} // namespace

QStringList ExcelSheetNames(const QString& Path, QString& Error) {
    const TWorkbook book = openWorkbook(Path, Error);
    if (!book)
        return {};
    QStringList names;
    for (const QString& name : sheetNames(book.get()))
        names << name + QLatin1Char('$');
    return names;
}

bool ReadExcelSheet(const QString& Path, const QString& Sheet, TTableData& Data, QString& Error,
                    bool WithRows) {
    Data = TTableData();
    const TWorkbook book = openWorkbook(Path, Error);
    if (!book)
        return false;
    const QString wanted = Sheet.endsWith(QLatin1Char('$')) ? Sheet.chopped(1) : Sheet;
    const QStringList names = sheetNames(book.get());
    qsizetype index = -1;
    for (qsizetype i = 0; i < names.size() && index < 0; ++i)
        if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0) {
        Error = QStringLiteral("The sheet %1 is not in %2").arg(Sheet, Path);
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.get(), static_cast<unsigned short>(index)) !=
            FREEXL_OK ||
        freexl_worksheet_dimensions(book.get(), &rows, &columns) != FREEXL_OK) {
        Error = QStringLiteral("The sheet %1 of %2 cannot be read").arg(Sheet, Path);
        return false;
    }
    const auto cell = [&](unsigned Row, unsigned short Column) {
        FreeXL_CellValue value{};
        if (freexl_get_cell_value(book.get(), Row, Column, &value) != FREEXL_OK)
            value.type = FREEXL_CELL_NULL;
        return value;
    };
    std::vector<TCellKind> kinds;
    for (unsigned short c = 0; c < columns; ++c) {
        TColumnDef column;
        column.Name = rows > 0 ? textOf(cell(0, c)).trimmed() : QString();
        if (column.Name.isEmpty())
            column.Name = QStringLiteral("F%1").arg(c + 1);
        // The kind most of the sampled values have; a tie goes to numbers, then dates.
        std::array<int, 4> counts{};
        for (unsigned r = 1; r < rows && r <= kSampledRows; ++r)
            ++counts[kindOf(cell(r, c))];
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
    if (!WithRows)
        return true;
    for (unsigned r = 1; r < rows; ++r) {
        std::vector<QVariant> row;
        row.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c)
            row.push_back(valueOf(cell(r, c), kinds[c]));
        Data.Rows.push_back(std::move(row));
    }
    return true;
}

} // namespace vantu::tablestore
