// The Excel reader program: opens one workbook with FreeXL and writes what the database layer
// asks for to its standard output (STExcelStream.h). The layer runs it in a process of its own
// under limits, so that whatever FreeXL does with a damaged workbook ends here.

#include "tablestore/STExcelStream.h"
#include "tablestore/STReaderProgram.h"

#include <freexl.h>

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vantu::tablestore::excel;
using namespace vantu::tablestore::reader;

TCell kindOf(const FreeXL_CellValue& Cell) {
    switch (Cell.type) {
    case FREEXL_CELL_INT:
        return TCell::Int;
    case FREEXL_CELL_DOUBLE:
        return TCell::Double;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return TCell::Text;
    case FREEXL_CELL_DATE:
        return TCell::Date;
    case FREEXL_CELL_DATETIME:
        return TCell::DateTime;
    case FREEXL_CELL_TIME:
        return TCell::Time;
    default:
        return TCell::Null;
    }
}

void putCell(TPayload& Row, const FreeXL_CellValue& Cell) {
    const TCell kind = kindOf(Cell);
    Row.u8(static_cast<std::uint8_t>(kind));
    switch (kind) {
    case TCell::Null:
        break;
    case TCell::Int:
        Row.i32(Cell.value.int_value);
        break;
    case TCell::Double:
        Row.u64(std::bit_cast<std::uint64_t>(Cell.value.double_value));
        break;
    default: {
        const std::string_view text = Cell.value.text_value ? Cell.value.text_value : "";
        Row.u32(static_cast<std::uint32_t>(text.size())).rest(text);
        break;
    }
    }
}

// The rows from the first: the cells up to the last that is not empty.
void sendRows(TAnswer& Answer, const void* Book, unsigned Rows, unsigned short Columns) {
    std::vector<FreeXL_CellValue> cells(Columns);
    for (unsigned r = 0; r < Rows; ++r) {
        unsigned count = 0;
        for (unsigned short c = 0; c < Columns; ++c) {
            if (freexl_get_cell_value(Book, r, c, &cells[c]) != FREEXL_OK)
                cells[c].type = FREEXL_CELL_NULL;
            if (kindOf(cells[c]) != TCell::Null)
                count = c + 1u;
        }
        TPayload row;
        row.u32(count);
        for (unsigned c = 0; c < count; ++c)
            putCell(row, cells[c]);
        Answer.put(row, TRecord::Row);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string mode;
    const std::int64_t size = ReaderArguments(argc, argv, {"sheets", "columns", "rows"}, mode);
    TAnswer answer;
    if (size < 0)
        answer.refuse(TRecord::Refused, TRefusal::NotExcel);
    LimitProcess(RunSeconds(size), MemoryBytes);

    // the library may say OK and give no workbook (a cell outside the sheet's dimensions)
    const void* book = nullptr;
    if (freexl_open(argv[2], &book) != FREEXL_OK || !book)
        answer.refuse(TRecord::Refused, TRefusal::NotExcel);
    answer.put(TPayload(), TRecord::Opened);
    unsigned int count = 0;
    if (freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    // the library numbers sheets in 16 bits
    count = std::min(count, 65536u);
    for (unsigned i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book, static_cast<unsigned short>(i), &name) != FREEXL_OK ||
            !name)
            name = "";
        answer.put(TPayload().rest(name), TRecord::Sheet);
    }
    answer.put(TPayload(), TRecord::SheetsEnd, true);
    std::uint32_t choice = NoSheet;
    if (mode == "sheets" || !ReadChoice(choice) || choice >= count)
        answer.finish();

    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book, static_cast<unsigned short>(choice)) != FREEXL_OK ||
        freexl_worksheet_dimensions(book, &rows, &columns) != FREEXL_OK || rows > MaxSheetRows ||
        columns > MaxSheetColumns)
        answer.refuse(TRecord::Refused, TRefusal::SheetUnreadable);
    answer.put(TPayload().u32(rows).u32(columns), TRecord::Dimensions, true);
    sendRows(answer, book, mode == "rows" ? rows : std::min(rows, SampledRows + 1), columns);
    answer.put(TPayload(), TRecord::End);
    answer.finish();
}
