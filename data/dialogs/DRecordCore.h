#pragma once

#include "data/DFieldRecord.h"
#include "data/dialogs/DFieldGenCore.h"

// The database-field dialog without widgets: the link of the variable to a field of a table or
// a query of a data source (the record context), its text, and whether the catalogue of data
// sources still holds it.
namespace vantu::data {

class TRecordDlgCore : public TDefautDlgCore {
public:
    TRecordDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload);
    QString ClassName() const override { return QStringLiteral("TRecordDlg"); }

    // The text of no link: four backslashes.
    static QString NoLink();
    // "\\source\table\field", the query's name in place of the table for a query's field.
    static QString LinkTextOf(const QStringList& Context);

    // Links the node of the tree of Kind and Caption, whose record context (from the source
    // down) is NodeContext: a field of a table or a query becomes the link, asking whether its
    // name becomes the variable's; any other node leaves no link.
    void Connect(TCtxtType Kind, const QString& Caption, const QStringList& NodeContext);
    // The link is one of the catalogue's fields: source, table or query, and field alike.
    bool IsLinked() const;
    // The page "Field" came to the front: an existing field whose link is gone is told so.
    void FieldPageShown();

    // The record contexts of every field of the catalogue, as the tree shows them.
    QList<QStringList> Catalogue;
    // The link being made; empty for none.
    QStringList Ctxt;
    QString LinkText = NoLink();

protected:
    void InitFieldSpec(TField_Gen& Field) override;
    void StoreFieldData(TField_Gen& Field) override;
    bool VerifIntegrity() override;
};

} // namespace vantu::data
