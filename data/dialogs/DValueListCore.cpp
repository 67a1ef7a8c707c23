/*
 * Keeps the rows of a value list dialog together with two choices among them, the default and the
 * counter's current value. InitFieldSpec() fills them from the field, the row operations edit them
 * and return the row to select next, and CheckField() tests lengths and counter characters.
 * StoreFieldData() writes the rows without the blank ones and settles the default value.
 */
#include "data/dialogs/DValueListCore.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "data/DFieldInputValueList.h"
#include "data/DFolioField.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

// Counted in QChar units and inclusive: 256 pass, 257 are refused.
constexpr qsizetype kMaxValueLength = 256;

} // namespace

bool CheckCounterChars(const TFolioComplex& Folio, const QString& Value) {
    for (const QChar ch : Value) {
        // The bar is refused even if the counter's base contains it. The first bad character ends
        // the check with one message; an empty value passes.
        if (ch != u'|' && Folio.Base.contains(ch))
            continue;
        messages().messageBox(
            TranslateText(QStringLiteral("Invalid character")) + QStringLiteral(". ") +
                TranslateText(QStringLiteral("Is a Counter value. Valid characters are :")) +
                QStringLiteral(" '") + Folio.Base + u'\'',
            TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
        return false;
    }
    return true;
}

TValueListDlgCore::TValueListDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlgCore(Server, Mode, Reload, ctValueList) {}

void TValueListDlgCore::RowsEdited() {
    // value(0) gives an empty string when there are no rows, where an index would be out of range.
    DefaultChoice = Rows.value(0);
    CurrentChoice.clear();
}

// The row operations do not call RowsEdited(), so the two choices are not refreshed by them.
int TValueRows::Add() {
    Rows.append(QString());
    return static_cast<int>(Rows.size()) - 1;
}

int TValueRows::Delete(int Row) {
    if (Row < 0 || Row >= Rows.size())
        return Row;
    // The last remaining row is emptied instead of removed, so a list with rows never loses its
    // final one here.
    if (Rows.size() == 1) {
        Rows[0].clear();
        return 0;
    }
    Rows.removeAt(Row);
    // The next row moves up into the gap and gets selected. After the bottom row goes, the
    // selection steps back: deleting row 2 of three returns 1.
    return std::min(Row, static_cast<int>(Rows.size()) - 1);
}

int TValueRows::Insert(int Row) {
    // Without a valid row the new one goes to the end.
    if (Row < 0 || Row >= Rows.size())
        return Add();
    Rows.insert(Row, QString());
    return Row;
}

int TValueRows::MoveUp(int Row) {
    // The first row cannot rise, and a row out of range is returned unchanged.
    if (Row < 1 || Row >= Rows.size())
        return Row;
    Rows.swapItemsAt(Row, Row - 1);
    return Row - 1;
}

int TValueRows::MoveDown(int Row) {
    if (Row < 0 || Row >= Rows.size() - 1)
        return Row;
    Rows.swapItemsAt(Row, Row + 1);
    return Row + 1;
}

// Drops empty rows and those of a single space: "A", "", " ", "B" are stored as "A", "B". A row of
// two spaces is kept.
QStringList TValueListDlgCore::StoredList() const {
    QStringList list;
    for (const QString& row : Rows)
        if (!row.isEmpty() && row != QStringLiteral(" "))
            list << row;
    return list;
}

void TValueListDlgCore::InitFieldSpec(TField_Gen& Field) {
    auto& f = fieldAs<TFieldInputValueList>(Field);
    // A field without a list leaves the present rows as they are.
    if (!f.List.isEmpty()) {
        Rows = f.List;
        RowsEdited();
    }
    CurrentChoice.clear();
    // The counter's value becomes the current choice only if it is one of the rows; otherwise
    // there is none.
    if (auto* counter = dynamic_cast<TFolioField*>(field()->GetDecorator(dkCounter));
        counter != nullptr && Rows.contains(counter->CurrentValue))
        CurrentChoice = counter->CurrentValue;
    // This replaces the first row that RowsEdited() chose: a default that is not in the list
    // becomes no choice.
    DefaultChoice = Rows.contains(f.DefaultValue) ? f.DefaultValue : QString();
}

void TValueListDlgCore::StoreFieldData(TField_Gen& Field) {
    auto& f = fieldAs<TFieldInputValueList>(Field);
    f.Name = V.Name;
    f.List = StoredList();
    // Without a choice the first stored row becomes the default. If the list is empty too, the
    // field keeps the default it had.
    if (!DefaultChoice.isEmpty())
        f.DefaultValue = DefaultChoice;
    else if (!f.List.isEmpty())
        f.DefaultValue = f.List.first();
    // The decorators stored after it carry the same default.
    V.DefaultValue = f.DefaultValue;
}

void TValueListDlgCore::StoreCounter(TFolioField& Decorator) {
    TDefautDlgCore::StoreCounter(Decorator);
    // Set after the base call so that the user's choice is the value that remains.
    Decorator.CurrentValue = CurrentChoice;
}

bool TValueListDlgCore::CheckField(TField_Gen&) {
    for (const QString& row : Rows) {
        if (row.size() <= kMaxValueLength)
            continue;
        const QString text =
            TranslateText(QStringLiteral("Character string is too long (256 characters maxi)"));
        LogError(QStringLiteral("DValueList_Dg"), ClassName(),
                 QStringLiteral("sgValueListKeyPress"), text, nullptr, Continuable);
        messages().messageBox(text, TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
        refuse(TDlgPage::List, QStringLiteral("sgValueList"));
        return false;
    }
    // The characters matter only with a counter in use; without one the default may hold others. A
    // refusal names the page and the control to correct.
    if (V.UseCounter && !CheckCounterChars(Folio, DefaultChoice)) {
        refuse(TDlgPage::General, QStringLiteral("cbDefaultValue"));
        return false;
    }
    return true;
}

} // namespace vantu::data
