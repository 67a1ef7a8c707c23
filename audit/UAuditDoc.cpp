/*
 * Checks a label document against what the machine offers and records each problem as a translated
 * line in a TDocReport, or lists what the document holds for display. Both paths first pass
 * readable, then ask the document service Gdi for names and paths. AuditDocument stores the
 * answers in members, points DocReport at the caller's report and runs the four Verif steps, which
 * depend on that state and their order. ReadContents builds its own result and leaves those
 * members alone. TInterface_Mg supplies the data, format and printer objects and must outlive the
 * TAuditDoc that refers to it.
 */
#include "audit/UAuditDoc.h"

#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/controls/FormText.h"
#include "common/zEnumDefs.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "format/IFormat_It.h"
#include "platform/com/ComObj.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"
#include "printengine/IPrinter_It.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/designer/zFileVerif.h"
#include "vantu/document/gDocumentNtt.h"

#include <QFileInfo>

namespace vantu::audit {

namespace {

const QString Unit = QStringLiteral("UAuditDoc");

} // namespace

// ---- interfaces -----------------------------------------------------------------------------

TInterface_Mg::TInterface_Mg(TPrinterVar* PrinterVar, IData_IT* Data)
    : DataIntf(Data), PrinterVar(PrinterVar), m_fromPlugin(true) {
    GetFormatIntf(FormatIntf);
}

// With m_fromPlugin false the destructor makes no ReleaseFormatIntf call, so a null Format is
// accepted here; VerifFormat is where a missing one shows.
TInterface_Mg::TInterface_Mg(TPrinterVar* PrinterVar, IData_IT* Data, ComPtr<IFormat_It> Format)
    : DataIntf(Data), FormatIntf(std::move(Format)), PrinterVar(PrinterVar), m_fromPlugin(false) {}

// Runs before the members go, so FormatIntf is still set when an object obtained through
// GetFormatIntf is handed back by the matching call.
TInterface_Mg::~TInterface_Mg() {
    if (m_fromPlugin)
        ReleaseFormatIntf(FormatIntf);
}

// ---- check ----------------------------------------------------------------------------------

TAuditDoc::TAuditDoc(TInterface_Mg& Interfaces)
    : Interfaces(Interfaces), Gdi(InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI))) {}

// Defined here because the header only forward-declares IGDI_It, and letting go of the Gdi member
// needs the full type.
TAuditDoc::~TAuditDoc() = default;

bool TAuditDoc::readable(const QString& Document) {
    {
        // The check holds the file only while it looks at it.
        bool opened = false;
        // The constructor reports through opened whether it got the file, so the flag is tested
        // before Check is called.
        designer::TFileVerif verif(Document, opened, false);
        if (!opened || !verif.Check())
            return false;
    }
    // The parts the document service reads next (layers, format, printer) are read here
    // first, without a box: a damaged one makes the document unreadable instead of passing
    // the picture and variable checks with nothing found.
    return document::TDocumentNtt(Document).Readable();
}

// An empty optional means the contents are unknown; a result with empty lists means the document
// was read and names nothing in those categories.
std::optional<TDocContents> TAuditDoc::ReadContents(const TDocReport& Report) {
    // Plain joining gives the full path because CreateForFile stores Path with its trailing
    // separator.
    const QString document = Report.Path + Report.FileName;
    if (!Gdi || !QFileInfo(document).isFile() || !readable(document))
        return std::nullopt;
    TDocContents contents;
    // A null pointer from the service leaves the category empty; otherwise the list is copied into
    // the result.
    if (const QStringList* files = Gdi->GetLinkedFilesOf(document))
        contents[acImage] = *files;
    if (const QStringList* names = Gdi->GetVariableNamesOf(document))
        contents[acVariable] = *names;
    // Without variables there is no connection to look up, so acDataBase stays empty, as it does
    // without a data object.
    if (Interfaces.DataIntf && !contents[acVariable].isEmpty()) {
        // The connection of the document's database variables, by its source and table.
        QStringList names = contents[acVariable];
        QStringList context;
        // The call gets the copy in names, so the variable list already in contents keeps its
        // value whatever happens to the argument. The answer arrives in context as "Key=value"
        // lines.
        Interfaces.DataIntf->GetContextFromDyn(names, document,
                                               fromStoredPath(GetVariableFieldsDirectory()) +
                                                   QStringLiteral("/Public.dat"),
                                               ctRecord, context);
        // Takes the first line whose key matches, letter case aside. Everything after the first
        // "=" is the value, so "SourceName=a=b" gives "a=b"; a missing key gives an empty string,
        // the same as an empty value.
        const auto value = [&](const char* Key) {
            for (const QString& line : context)
                if (line.section(u'=', 0, 0).compare(QLatin1String(Key), Qt::CaseInsensitive) == 0)
                    return line.section(u'=', 1);
            return QString();
        };
        const QString source = value("SourceName");
        // A connection without a table name is described by its query instead.
        QString table = value("LTableName");
        if (table.isEmpty())
            table = value("QueryName");
        // Source "Stock" with table "Items" is listed as "Stock (Items)", and "Stock" without a
        // table as "Stock". When both are empty nothing is added.
        if (!source.isEmpty() || !table.isEmpty())
            contents[acDataBase] << (table.isEmpty() ? source
                                                     : source + u' ' + u'(' + table + u')');
    }
    if (const QString format = Gdi->GetFormatNameOf(document); !format.isEmpty())
        contents[acFormat] << format;
    if (const QString printer = Gdi->GetPrinterNameOf(document); !printer.isEmpty())
        contents[acPrinter] << printer;
    return contents;
}

void TAuditDoc::AuditDocument(TDocReport& Report) {
    // Set before anything can fail, because SetReadError and the Verif methods write through this
    // pointer. Report has to live until the call ends.
    DocReport = &Report;
    const QString document = Report.Path + Report.FileName;
    // Comes before the tests for missing services, so an unreadable document gets its five marks
    // and a normal return even where a readable one would raise.
    if (!readable(document)) {
        SetReadError();
        return;
    }
    if (!Gdi)
        throw EVantuError("EAuditError", "No document service");
    DocFormatName = Gdi->GetFormatNameOf(document);
    DocPrinterName = Gdi->GetPrinterNameOf(document);
    // Cleared first because the object serves a series of documents: a null answer from the
    // service must not leave the previous document's pictures to be checked again.
    Images.clear();
    if (const QStringList* files = Gdi->GetLinkedFilesOf(document))
        Images = *files;
    Variables.clear();
    if (const QStringList* names = Gdi->GetVariableNamesOf(document))
        Variables = *names;

    // VerifVariables uses DataIntf without testing it, so this is the guard for both that call and
    // SetParam.
    if (!Interfaces.DataIntf)
        throw EVantuError("EAuditError", "No variable data object");
    // Names the shared field file and the document to the data object before VerifVariables
    // queries it, since GetFieldError is passed nothing but variable names.
    Interfaces.DataIntf->SetParam(
        fromStoredPath(GetVariableFieldsDirectory()) + QStringLiteral("/Public.dat"), document);
    // VerifFormat logs its own failures and lets the others run. An exception from one of the next
    // three ends the check, with the lines found so far left in Report.
    VerifFormat();
    VerifPrinter();
    VerifImages();
    VerifVariables();
}

void TAuditDoc::SetReadError() {
    const QString text = translated("-Read Error-");
    for (QStringList* list : {&DocReport->Image, &DocReport->Variable, &DocReport->DataBase,
                              &DocReport->Format, &DocReport->Printer})
        list->append(text);
}

void TAuditDoc::VerifFormat() {
    try {
        // Thrown inside the try on purpose of reaching the handler below: a missing plug-in ends
        // in the log and not in the report, and the remaining checks still run.
        if (!Interfaces.FormatIntf)
            throw EVantuError("EAuditError", "The format plug-in is not there");
        if (!Interfaces.FormatIntf->LoadFormat(GetLabelsLibraryName(), DocFormatName))
            DocReport->Format.append(Format(translated("Format (%s) not found"), DocFormatName));
        // Called after a failed load as well as a successful one, so the next document starts with
        // no format loaded by this one.
        Interfaces.FormatIntf->FreeFormat();
    } catch (const std::exception& E) {
        LogError(Unit, QStringLiteral("TAuditDoc"), QStringLiteral("VerifFormat"),
                 QStringLiteral("FDocReport Error"), &E, Continuable);
    }
}

void TAuditDoc::VerifPrinter() {
    if (Interfaces.PrinterVar == nullptr || !Interfaces.PrinterVar->PrinterIntf)
        throw EVantuError("EAuditError", "No printer object");
    // Names are compared without regard to letter case, and the first match ends the check. An
    // empty printer list falls through to the message.
    const QStringList printers = Interfaces.PrinterVar->PrinterIntf->GetPrinters();
    for (const QString& printer : printers)
        if (printer.compare(DocPrinterName, Qt::CaseInsensitive) == 0)
            return;
    DocReport->Printer.append(Format(translated("Printer (%s) not found"), DocPrinterName));
}

void TAuditDoc::VerifImages() {
    // A picture linked twice and missing is reported twice.
    for (const QString& image : Images)
        if (!QFileInfo(resolveCaseInsensitive(fromStoredPath(image))).isFile())
            DocReport->Image.append(Format(translated("Image (%s) not found"), image));
}

// The engine sorts its findings into two lists of "Key=value" lines. Each is matched against its
// own table, which is why "ContextError" can stand in both with a different text.
void TAuditDoc::VerifVariables() {
    QStringList variableErrors;
    QStringList databaseErrors;
    Interfaces.DataIntf->GetFieldError(Variables, variableErrors, databaseErrors);
    struct TKeyMessage {
        const char* Key;
        const char* Message;
    };
    // Each %s takes one ";"-separated part of the value, in order: "UnknownFormulaVar=x;Total"
    // names parameter x and variable Total. The table's order is also the order of the messages in
    // the report.
    static const TKeyMessage variableKeys[] = {
        {"Catalogue", "(%s) Unknown text library path in the default value of variable (%s)"},
        {"FileName", "(%s) Unknown file in the default value of variable (%s)"},
        {"CirularyRef", "(%s) Formula variable icludes a circular reference"},
        {"ContextError", "Database Connexion not found for (%s)"},
        {"UnknownField", "Variable (%s) not found"},
        {"UnknownFormulaVar", "Uknown parameter (%s) in the formula of variable (%s)"},
    };
    static const TKeyMessage databaseKeys[] = {
        {"ContextError", "Database Connexion (%s) not found"},
        {"BiConnection", "Connection to several Databases"},
    };
    for (const auto& k : variableKeys)
        TransferErrors(variableErrors, DocReport->Variable, QLatin1String(k.Message),
                       QLatin1String(k.Key));
    for (const auto& k : databaseKeys)
        TransferErrors(databaseErrors, DocReport->DataBase, QLatin1String(k.Message),
                       QLatin1String(k.Key));
}

void TAuditDoc::TransferErrors(QStringList& Source, QStringList& Target, const QString& Message,
                               const QString& Key) {
    // The index moves on only past lines that stay; after a removal the next line has slid into
    // position i.
    for (qsizetype i = 0; i < Source.size();) {
        const QString& line = Source[i];
        // A line without "=" counts as a key with an empty value.
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq >= 0 ? line.left(eq) : line;
        if (name.compare(Key, Qt::CaseInsensitive) != 0) {
            ++i;
            continue;
        }
        const QString text = FormatErrorText(Message, eq >= 0 ? line.mid(eq + 1) : QString());
        // A repeated message is not added, yet its line still leaves Source. The removal comes
        // last because line refers to an element of Source.
        if (!Target.contains(text, Qt::CaseInsensitive))
            Target.append(text);
        Source.removeAt(i);
    }
}

QString TAuditDoc::FormatErrorText(const QString& Message, const QString& Value) {
    const QStringList parts = Value.split(u';');
    const QString message = TranslateText(Message);
    try {
        // Splitting yields at least one part, even for an empty Value, so default means three or
        // more; with "a;b;c;d" the d is dropped.
        switch (parts.size()) {
        case 1:
            return Format(message, parts[0]);
        case 2:
            return Format(message, parts[0], parts[1]);
        default:
            return Format(message, parts[0], parts[1], parts[2]);
        }
    } catch (const EVantuError&) {
        // The message asks for more parts than the engine gave.
        return Value;
    }
}

} // namespace vantu::audit
