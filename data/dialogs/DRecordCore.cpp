/*
 * Links a record field to a database field and makes sure the link exists before the dialog can be
 * accepted. The link lives in Ctxt as "key=value" lines, with LinkText as its readable form.
 * InitFieldSpec loads it from the field, Connect replaces it from a chosen tree node, and
 * StoreFieldData writes it back. IsLinked looks it up in Catalogue, both when the field page is
 * shown and in VerifIntegrity.
 */
#include "data/dialogs/DRecordCore.h"

#include "common/zUtils.h"
#include "data/DFieldRecord.h"
#include "platform/ui/MessageService.h"

namespace vantu::data {

namespace {

const QString kSource = QStringLiteral("SourceName");
const QString kTable = QStringLiteral("LTableName");
const QString kQuery = QStringLiteral("QueryName");
const QString kField = QStringLiteral("FieldName");

void warn(const char* Text) {
    messages().messageBox(TranslateText(QString::fromLatin1(Text)),
                          TranslateText(QStringLiteral("Warning")), mtWarning, mbOK);
}

// Two contexts name the same link when these four entries match; any other entries are ignored.
bool sameLink(const QStringList& A, const QStringList& B) {
    for (const QString& key : {kSource, kTable, kQuery, kField})
        if (contextValue(A, key) != contextValue(B, key))
            return false;
    return true;
}

} // namespace

TRecordDlgCore::TRecordDlgCore(TSvrMngField& Server, uint8_t Mode, TReloadField& Reload)
    : TDefautDlgCore(Server, Mode, Reload, ctRecord) {}

// Four backslashes once the escapes are resolved, which is what LinkTextOf gives when all its
// parts are empty.
QString TRecordDlgCore::NoLink() {
    return QStringLiteral("\\\\\\\\");
}

// A query name takes precedence over a table name. Source Db, table Parts and field Code give
// \\Db\Parts\Code.
QString TRecordDlgCore::LinkTextOf(const QStringList& Context) {
    const QString table = contextValue(Context, kQuery).isEmpty() ? contextValue(Context, kTable)
                                                                  : contextValue(Context, kQuery);
    return QStringLiteral("\\\\") + contextValue(Context, kSource) + u'\\' + table + u'\\' +
           contextValue(Context, kField);
}

// The old link is dropped first, so choosing a node that is not a field leaves the dialog
// unlinked.
void TRecordDlgCore::Connect(TCtxtType Kind, const QString& Caption,
                             const QStringList& NodeContext) {
    Ctxt.clear();
    LinkText.clear();
    if (Kind != ctField && Kind != ctQField) {
        LinkText = NoLink();
        return;
    }
    Ctxt = NodeContext;
    Ctxt << kField + u'=' + Caption;
    LinkText = LinkTextOf(Ctxt);
    // The question comes last in the condition, so it appears just when the names differ and the
    // mode is not one of the two consulting modes.
    if (V.Name != Caption && mode() != dmConsult && mode() != dmConsultFormula &&
        messages().messageBox(
            TranslateText(QStringLiteral("Use DataBase Field name as Variable Data name")) +
                QStringLiteral(" ?"),
            TranslateText(QStringLiteral("Confirmation")), mtConfirmation, mbYesNo) == mrYes)
        V.Name = Caption;
}

// An empty context is never linked, and neither is one that Catalogue does not list.
bool TRecordDlgCore::IsLinked() const {
    if (Ctxt.isEmpty())
        return false;
    for (const QStringList& known : Catalogue)
        if (sameLink(known, Ctxt))
            return true;
    return false;
}

// A field being created has no link yet, so it gets no warning here; VerifIntegrity still demands
// one.
void TRecordDlgCore::FieldPageShown() {
    if (!IsLinked() && mode() != dmCreate) {
        warn("Database field linked has not been found");
        refuse(TDlgPage::Field, QStringLiteral("edConnexionField"));
    }
}

void TRecordDlgCore::InitFieldSpec(TField_Gen& Field) {
    const auto& f = fieldAs<TFieldRecord>(Field);
    Ctxt = f.Ctxt;
    LinkText = Ctxt.isEmpty() ? NoLink() : LinkTextOf(Ctxt);
}

void TRecordDlgCore::StoreFieldData(TField_Gen& Field) {
    auto& f = fieldAs<TFieldRecord>(Field);
    f.Name = V.Name;
    // Without a context the field keeps the link it already had.
    if (!Ctxt.isEmpty())
        f.Ctxt = Ctxt;
}

// The link is checked before the base checks, so a missing link is the first thing reported.
bool TRecordDlgCore::VerifIntegrity() {
    if (!IsLinked()) {
        warn("Please link your Variable Data to a Database Field");
        refuse(TDlgPage::Field, QStringLiteral("edConnexionField"));
        return false;
    }
    if (!TDefautDlgCore::VerifIntegrity())
        return false;
    return LinkText != NoLink() && !LinkText.isEmpty();
}

} // namespace vantu::data
