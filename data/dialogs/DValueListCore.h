#pragma once

#include "data/dialogs/DFieldGenCore.h"

// The value-list dialog without widgets: the grid's value column as rows, the two lists built
// from it (the default value and the counter's current value), the grid commands and the checks
// OK runs before the list is stored.
namespace vantu::data {

// The value column of a value grid, row by row (one row at least), and the grid's commands.
struct TValueRows {
    virtual ~TValueRows() = default;

    // The grid commands on 0-based rows; each answers the row to select.
    int Add();
    int Delete(int Row);
    int Insert(int Row);
    int MoveUp(int Row);
    int MoveDown(int Row);

    QStringList Rows{QString()};
};

class TValueListDlgCore : public TDefautDlgCore, public TValueRows {
public:
    TValueListDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);
    QString ClassName() const override { return QStringLiteral("TValueListdlg"); }

    // A cell was edited: both lists are rebuilt from the rows, the default goes back to the
    // first value and the current value is chosen no more.
    void RowsEdited();

    // What the field keeps: the rows without empty ones and those holding one blank.
    QStringList StoredList() const;
    // The chosen entries of the two lists (empty when none is chosen); the lists hold Rows.
    QString DefaultChoice;
    QString CurrentChoice;

protected:
    void InitFieldSpec(TField_Gen& Field) override;
    void StoreFieldData(TField_Gen& Field) override;
    void StoreCounter(TFolioField& Decorator) override;
    bool CheckField(TField_Gen& Field) override;
};

// Whether every character of Value is one of the counter's (the "|" between its alphabets
// excluded); a warning names them when not.
bool CheckCounterChars(const TFolioComplex& Folio, const QString& Value);

} // namespace vantu::data
