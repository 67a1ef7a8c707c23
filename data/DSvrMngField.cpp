/*
 * Runs the life of a label's variables: creating, copying, editing and deleting them through
 * dialogs, building some without a dialog, and answering questions about their values, types and
 * errors. A new field is built with the request link, shaped by a dialog or by given data, and
 * handed to addAccepted, while edits go through applyEdit. Private fields live in the manager's
 * list. A public change is first made in the shared store under its lock, after which the public
 * list is read again, so field pointers taken before that must not be used afterwards. Both paths
 * end by saving the list to the catalogue record.
 */
#include "data/DSvrMngField.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zWaitCursor.h"
#include "data/DChecking.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldDate.h"
#include "data/DFieldInputCustom.h"
#include "data/DFieldInputStandard.h"
#include "data/DFieldInputValueList.h"
#include "data/DFieldRecord.h"
#include "data/DFieldTime.h"
#include "data/DFolioField.h"
#include "data/DInterpretationField.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "printengine/IInfoP_It.h"
#include "vantu/document/gText_Ge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vantu::data {

namespace {

const QString Unit = QStringLiteral("DSvrMngField");

// The largest file whose text replaces a variable's name on the design view.
constexpr qint64 DynContentFileLimit = 1024 * 1024;

// A change of the public store that was not made is told, with its reason: the dialog that
// asked for it has closed.
void tellNotStored(const QString& Refusal) {
    // Refusal is set between a colon and a full stop, so it has to be a phrase without its own
    // closing stop.
    messages().messageBox(TranslateText(QStringLiteral("The public variables were not changed")) +
                              QStringLiteral(": ") + Refusal + QLatin1Char('.'),
                          QString(), mtError, mbOK);
}

// Changes the public store under its lock, which another writer may hold for seconds: the user
// sees the wait.
bool storePublicChange(TFieldMg& Manager, const QString& OldName, TField_Gen* Field,
                       const std::optional<QString>& ShownCounterValue, QString& Refusal) {
    // Lives until the return, so the wait cursor covers the whole time spent waiting for the lock
    // and writing.
    const TWaitCursor hourglass;
    return Manager.StorePublicChange(OldName, Field, ShownCounterValue, &Refusal);
}

} // namespace

// Asked of the service at each call rather than kept, so a database layer set later also reaches
// fields that already exist.
ITablestore_It* TServiceRequest::GetTablestore() {
    return m_service.interfaces().GetTablestore();
}

void TServiceRequest::GetListWithoutDoublons(TListField& List) {
    m_service.fieldManager().GetListWithoutDoublons(List);
}

bool TServiceRequest::IsWorkingListSet() {
    return m_service.fieldManager().IsWorkingListSet();
}

// The request is built first because the field manager takes its pointer. It stores only a
// reference to this object, so passing it on before construction has ended does no harm as long as
// nothing calls through it yet.
TSvrMngField::TSvrMngField()
    : m_request(std::make_unique<TServiceRequest>(*this)),
      m_fieldManager(std::make_unique<TFieldMg>(m_request.get())),
      m_interfaces(std::make_unique<TInterfaceMg>()),
      m_launcher([](uint8_t Mode) { return std::make_unique<TIntDLG>(Mode); }) {}

// The manager goes first, since it and its fields hold the raw request pointer. The request goes
// last, so a field being freed can still reach it.
TSvrMngField::~TSvrMngField() {
    m_fieldManager.reset();
    m_interfaces.reset();
    m_request.reset();
}

void TSvrMngField::log(const QString& MethodName, const QString& Info,
                       const std::exception& E) const {
    LogError(Unit, ClassName(), MethodName, Info, &E, Continuable);
}

// Each call makes a new launcher for the given mode, which lives only as long as the caller's
// expression or variable.
std::unique_ptr<TIntDLG> TSvrMngField::launcher(uint8_t Mode) const {
    return m_launcher(Mode);
}

namespace {

// Gives every field class a creation function of the same signature, so that the table below can
// hold plain function pointers.
template <class T> std::unique_ptr<TField_Gen> make() {
    return std::make_unique<T>();
}

// The class of each kind a variable can be created as.
const std::pair<TCtxtType, std::unique_ptr<TField_Gen> (*)()> FieldClasses[] = {
    {ctRecord, &make<TFieldRecord>},
    {ctCalculated, &make<TFieldCalculated>},
    {ctTime, &make<TFieldTime>},
    {ctDate, &make<TFieldDate>},
    {ctStandard, &make<TFieldInputStandard>},
    {ctValueList, &make<TFieldInputValueList>},
    {ctCustomed, &make<TFieldInputCustom>},
    {ctFolio, &make<TFolioField>},
    {ctInterpretation, &make<TInterpretationField>},
};

} // namespace

// Looks Kind up in FieldClasses and returns a bare field without decorators. A kind missing from
// the table and a failure while creating both give null, so callers test for null only.
std::unique_ptr<TField_Gen> TSvrMngField::CreateFieldOfKind(TCtxtType Kind) {
    try {
        for (const auto& [kind, create] : FieldClasses)
            if (kind == Kind) {
                std::unique_ptr<TField_Gen> field = create();
                // Without this link the field could not reach the database layer or the working
                // list through the service.
                field->setRequest(m_request.get());
                return field;
            }
    } catch (const std::exception& E) {
        log(QStringLiteral("CreateField"), QStringLiteral("CreateField with type"), E);
    }
    return nullptr;
}

// Takes over only the kind of the named field, not its content; CopyField fills that in
// afterwards.
std::unique_ptr<TField_Gen> TSvrMngField::CreateFieldOfKindOf(const QString& Name) {
    try {
        return CreateFieldOfKind(m_fieldManager->GetFieldKind(Name));
    } catch (const std::exception& E) {
        log(QStringLiteral("CreateField"), QStringLiteral("CreateField with string"), E);
        return nullptr;
    }
}

// Range 2 is the private list and range 1 the public one, the same numbers applyEdit and
// DeleteField use.
bool TSvrMngField::IsExistField(const QString& Name) {
    return m_fieldManager->FieldExists(Name, 2) || m_fieldManager->FieldExists(Name, 1);
}

// The number is always added to the base, never to the previous candidate. With Price and Price01
// taken, the loop tries Price, Price01 and then Price02. Two digits are a minimum width, so 99 is
// followed by 100.
void TSvrMngField::MakeUniqueName(QString& Name) {
    const QString base = MakeValidName(Name);
    QString candidate = base;
    for (int n = 1; IsExistField(candidate); ++n)
        candidate = base + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    Name = candidate;
}

// Selects the public file that is already current, for the sake of the reading that comes with it.
// Field pointers and indexes of the public list must be fetched after this call.
void TSvrMngField::reloadPublic() {
    m_fieldManager->ChangeCurrentPublicDoc(m_fieldManager->GetPublicFile());
}

// Takes ownership in every case: the field ends up in the private list, or is freed once the store
// has its content or has refused it. Name changes only on success.
bool TSvrMngField::addAccepted(std::unique_ptr<TField_Gen> Field, QString& Name) {
    TField_Gen* base = Field->GetBaseField();
    base->PrivateDocument = m_fieldManager->GetDocumentFile();
    base->PublicDocument = m_fieldManager->GetPublicFile();
    if (base->Range == rPublic) {
        // Into the store as it is now, under its lock; the list is then what the store holds.
        QString refusal;
        // The empty old name marks an addition, and no counter value is passed because no stored
        // counter is being edited.
        const bool stored =
            storePublicChange(*m_fieldManager, QString(), Field.get(), std::nullopt, refusal);
        if (stored)
            Name = base->Name;
        // Freed before the reload, which brings the stored field back as an object of the list.
        // Name was copied above because base belongs to this field.
        Field.reset();
        m_fieldManager->ReloadPublicList();
        m_fieldManager->SaveListToRecord();
        if (!stored)
            tellNotStored(refusal);
        return stored;
    }
    if (m_fieldManager->currentPrivateList() == nullptr)
        return false; // no document to hold it: the field goes
    // From here the list owns the field; the raw pointer is kept only to read the name.
    TField_Gen* field = Field.release();
    m_fieldManager->AddField(field);
    Name = field->GetBaseField()->Name;
    m_fieldManager->SaveListToRecord();
    return true;
}

// Answers 0 only when the field was added. Name is cleared at the start, so a cancelled dialog or
// a refusal leaves it empty.
uint8_t TSvrMngField::CreateField(QString& Name, TCtxtType Kind) {
    uint8_t result = 1;
    try {
        Name.clear();
        reloadPublic();
        std::unique_ptr<TField_Gen> field = CreateFieldOfKind(Kind);
        if (!field)
            return 1;
        TReloadField holder(field.get());
        if (!launcher(dmCreate)->CallDlg(Kind, holder, *this))
            return 1;
        if (holder.GetField() == nullptr)
            return 1;
        // The dialog hands back the head of the chain it made, which owns the field.
        if (holder.GetField() != field.get()) {
            // The old pointer is released first, because reset would otherwise delete a field that
            // the new head already owns.
            field.release();
            field.reset(holder.GetField());
        }
        if (addAccepted(std::move(field), Name))
            result = 0;
    } catch (const std::exception& E) {
        log(QStringLiteral("CreateField"), QStringLiteral("CreateField..."), E);
    }
    return result;
}

// Name goes in as the field to copy and comes out as the name of the copy. It is emptied when the
// dialog is cancelled or the copy cannot be added.
uint8_t TSvrMngField::CopyField(QString& Name) {
    uint8_t result = 1;
    try {
        reloadPublic();
        std::unique_ptr<TField_Gen> field = CreateFieldOfKindOf(Name);
        if (!field)
            return 1;
        // The new field has the right class but no content yet; it is filled before the dialog so
        // that the user starts from the values of the original.
        m_fieldManager->CopyFieldInto(Name, *field);
        TReloadField holder(field.get());
        if (!launcher(dmCopy)->CallDlg(field->GetKind() == ctUnknown ? 0 : field->GetKind(), holder,
                                       *this) ||
            holder.GetField() == nullptr) {
            Name.clear();
            return 1;
        }
        // The dialog hands back the head of the chain it made, which owns the field.
        if (holder.GetField() != field.get()) {
            field.release();
            field.reset(holder.GetField());
        }
        if (addAccepted(std::move(field), Name))
            result = 0;
        else
            Name.clear();
    } catch (const std::exception& E) {
        log(QStringLiteral("CopyField"), QStringLiteral("CopyField..."), E);
    }
    return result;
}

// Shared by updating and consulting. Result is written only on success and only when NewName is
// given, so the caller sets it to a failure value beforehand. An accepted dialog is stored in
// every mode, consulting included.
void TSvrMngField::applyEdit(uint8_t Mode, const QString& Name, QString* NewName, uint8_t& Result) {
    int32_t index = -1;
    TField_Gen* field = m_fieldManager->GetFieldAndIndex(Name, index);
    if (field == nullptr)
        return;
    // Range and name are noted before the dialog, which works on the listed field itself and may
    // change both. The store knows the field by its old name only.
    const TRange oldRange = field->GetBaseField()->Range;
    const uint8_t listRange = oldRange == rPublic ? 1 : 2;
    const QString oldName = field->GetBaseField()->Name;
    // What the dialog shows of the counter's value: kept as the store has it unless changed.
    std::optional<QString> shownValue;
    if (auto* counter = dynamic_cast<TFolioField*>(field->GetDecorator(dkCounter)))
        shownValue = counter->CurrentValue;
    TReloadField holder(field);
    if (!launcher(Mode)->CallDlg(field->GetKind(), holder, *this) || holder.GetField() == nullptr)
        return;
    TField_Gen* edited = holder.GetField();
    // A new head owns the old one (a decorator added) or the dialog freed it (one removed).
    m_fieldManager->ReplaceField(edited, index, listRange, false);
    const bool isPublic = edited->GetBaseField()->Range == rPublic;
    // Copied now, because the reload further down may free the edited field.
    const QString newName = edited->GetBaseField()->Name;
    // Stays true for a change that is private before and after, which needs no store.
    bool done = true;
    QString refusal;
    if (oldRange == rPublic || isPublic) {
        // Only this change reaches the store, as the store is now: fields added and counters
        // advanced while the dialog was open stay.
        done = storePublicChange(*m_fieldManager, oldRange == rPublic ? oldName : QString(),
                                 isPublic ? edited : nullptr, shownValue, refusal);
        if (!done)
            edited->GetBaseField()->Range = oldRange; // no move the store did not make
    }
    // Moves the field to the other list only once the store has agreed. Index and listRange still
    // describe the list it came from, so this has to precede the reload.
    if (edited->GetBaseField()->Range != oldRange)
        m_fieldManager->PermuteField(index, listRange);
    // The public list is what the store holds; a public field edited but not stored is read
    // back as it was.
    if (oldRange == rPublic || isPublic)
        m_fieldManager->ReloadPublicList();
    if (NewName != nullptr && done) {
        *NewName = newName;
        Result = 0;
    }
    m_fieldManager->SaveListToRecord();
    // Told last, when the lists and the catalogue record are already settled, as the message box
    // waits for the user.
    if (!done)
        tellNotStored(refusal);
}

// On success Name holds the name given in the dialog; otherwise it keeps the old one and the
// answer is 1.
uint8_t TSvrMngField::UpdateField(QString& Name) {
    uint8_t result = 1;
    try {
        reloadPublic();
        applyEdit(dmUpdate, Name, &Name, result);
    } catch (const std::exception& E) {
        log(QStringLiteral("UpdateField"), QStringLiteral("Field Error"), E);
    }
    return result;
}

// Passes no NewName, so the outcome is not reported to the caller.
void TSvrMngField::ConsultField(const QString& Name) {
    uint8_t unused = 1;
    try {
        reloadPublic();
        applyEdit(dmConsult, Name, nullptr, unused);
    } catch (const std::exception& E) {
        log(QStringLiteral("ConSultField"), QString(), E);
    }
}

// Unlike ConsultField, this does not read the public store again first: the dialog opens on the
// lists as they stand.
void TSvrMngField::ConsultFieldFromFormula(const QString& Name) {
    uint8_t unused = 1;
    try {
        applyEdit(dmConsultFormula, Name, nullptr, unused);
    } catch (const std::exception& E) {
        log(QStringLiteral("ConSultField"), QString(), E);
    }
}

// Answers 0 when the field is gone, and 1 when the user declines, the name is unknown or the store
// refuses.
uint8_t TSvrMngField::DeleteField(const QString& Name) {
    try {
        const QString text =
            TranslateText(QStringLiteral("Field deletion:  ")) + u' ' + Name + u'?';
        if (messages().messageBox(text, QString(), mtConfirmation, mbYesNo) != mrYes)
            return 1;
        // Read after the confirmation, which may stay open for long, so that the range and index
        // found next match the current list.
        reloadPublic();
        uint8_t range = 0;
        const int32_t index = m_fieldManager->GetIndexOfField(Name, range);
        if (index < 0)
            return 1;
        if (range == 1) {
            // Out of the store as it is now, under its lock.
            QString refusal;
            const bool deleted =
                storePublicChange(*m_fieldManager, Name, nullptr, std::nullopt, refusal);
            m_fieldManager->ReloadPublicList();
            m_fieldManager->SaveListToRecord();
            if (!deleted)
                tellNotStored(refusal);
            return deleted ? 0 : 1;
        }
        // Only the private range gets here; the public one has returned above.
        m_fieldManager->DeleteFieldAt(range, index);
        m_fieldManager->SaveListToRecord();
        return 0;
    } catch (const std::exception& E) {
        log(QStringLiteral("DeleteField"), QString(), E);
    }
    return 1;
}

// The holder starts empty because the wizard makes the field itself. Ownership is taken only once
// the wizard has accepted and a field is there.
uint8_t TSvrMngField::WizardField(QString& Name) {
    try {
        TReloadField holder(nullptr);
        if (!launcher(dmCreate)->WizardField(*this, holder) || holder.GetField() == nullptr)
            return 1;
        std::unique_ptr<TField_Gen> field(holder.GetField());
        return addAccepted(std::move(field), Name) ? 0 : 1;
    } catch (const std::exception& E) {
        log(QStringLiteral("WizardField"), QString(), E);
    }
    return 1;
}

// Builds the field without a dialog. When the description names City and that name is taken, the
// variable becomes City01. Any Range other than 1 makes it private.
uint8_t TSvrMngField::CreateRecordField(const QStringList& Description, QString& Name,
                                        uint8_t Range) {
    reloadPublic();
    QString name = contextValue(Description, QStringLiteral("FieldName"));
    MakeUniqueName(name);
    auto field = std::make_unique<TFieldRecord>(nullptr, m_request.get(),
                                                Range == 1 ? rPublic : rPrivate, name, Description);
    return addAccepted(std::move(field), Name) ? 0 : 1;
}

uint8_t TSvrMngField::GetRecordBinding(QStringList& Strings) {
    const QStringList* binding = m_fieldManager->GetRecordBinding();
    if (binding == nullptr)
        return 1;
    Strings.append(*binding);
    return Strings.isEmpty() ? 1 : 0;
}

// Code 7 covers an unknown name, a field that is no record and a record whose context is not
// valid. The lines are appended to what Strings already holds.
uint8_t TSvrMngField::GetFieldBinding(QStringList& Strings, const QString& Name) {
    TField_Gen* field = m_fieldManager->GetField(Name);
    auto* record = field ? dynamic_cast<TFieldRecord*>(field) : nullptr;
    if (record == nullptr || !record->IsContextValid())
        return 7;
    Strings.append(record->Ctxt);
    return 0;
}

void TSvrMngField::CreateEAN128Formula(QString& Name, uint8_t Range, const QString& Formula) {
    reloadPublic();
    std::unique_ptr<TField_Gen> field = CreateFieldOfKind(ctCalculated);
    if (!field)
        return;
    QString name = QStringLiteral("EAN128Formula");
    MakeUniqueName(name);
    field->Name = name;
    field->Range = Range == 1 ? rPublic : rPrivate;
    // The cast holds because the table pairs ctCalculated with TFieldCalculated and a new field
    // has no decorator around it.
    auto& formula = static_cast<TFieldCalculated&>(*field);
    formula.List.clear();
    formula.List.append(Formula);
    addAccepted(std::move(field), Name);
}

// The type is asked of the base field, beneath any decorators; 0 stands for an unknown name.
uint8_t TSvrMngField::GetFieldCharType(const QString& Name) {
    TField_Gen* field = m_fieldManager->GetField(Name);
    return field ? field->GetBaseField()->GetValueType() : 0;
}

// An unknown name counts as a refused value.
bool TSvrMngField::VerifieValueFieldInput(const QString& Name, const QString& Value) {
    TField_Gen* field = m_fieldManager->GetField(Name);
    return field != nullptr && field->CheckValue(Value);
}

// Rewrites each entry in place, so City with at most 20 characters becomes City=20. Unknown names
// and fields with an interpretation decorator get 0.
void TSvrMngField::GetDynMaxCharList(QStringList& Names) {
    for (QString& name : Names) {
        TField_Gen* field = m_fieldManager->GetField(name);
        const bool interpreted = field && field->HasDecorator(dkInterpretation);
        name += u'=' + QString::number(field && !interpreted ? field->GetMaxLength() : 0);
    }
}

void TSvrMngField::GetDynContent(uint8_t Kind, QStringList& List) {
    if (Kind != ctStandard)
        return;
    for (QString& entry : List) {
        TField_Gen* field = m_fieldManager->GetField(entry);
        // Such entries stay without an equals sign. The name must match in its exact spelling,
        // letter case included.
        if (field == nullptr || field->GetKind() != Kind || field->Name != entry)
            continue;
        TField_Gen* base = field->GetBaseField();
        // The base value is overwritten with the default, so the design view shows the default and
        // not the last value entered.
        base->Value = base->DefaultValue;
        QString value;
        field->GetValue(1, value);
        auto* interpretation =
            dynamic_cast<TInterpretationField*>(field->GetDecorator(dkInterpretation));
        if (interpretation && interpretation->FileName && !value.isEmpty()) {
            // A relative name is the document's neighbour, and the file checked is the one
            // read: links followed first, then only the data root or the document's folder.
            const QString document = m_fieldManager->GetDocumentFile();
            // The first character of the value is not part of the path and is dropped.
            const QString real = document::ReadableTextFile(
                value.mid(1), document.isEmpty() ? QString() : QFileInfo(document).absolutePath());
            QFile file(real);
            // The size is checked before anything is read, and a file of exactly 1048576 bytes
            // still passes. If the path is refused, the file is too large or it cannot be opened,
            // the value itself is shown instead of the file's text.
            if (!real.isEmpty() && file.size() <= DynContentFileLimit &&
                file.open(QIODevice::ReadOnly))
                value = QString::fromUtf8(file.readAll());
        }
        entry += u'=' + value;
    }
}

// Appends the identifier in place; unknown names stay as they are. An interpretation field at the
// head is told apart by whether its value names a file or a library reference.
void TSvrMngField::GetDynFieldTypes(QStringList& Names) {
    for (QString& name : Names) {
        TField_Gen* field = m_fieldManager->GetField(name);
        if (field == nullptr)
            continue;
        TCtxtType kind = m_fieldManager->GetFieldKind(name);
        if (auto* interpretation = dynamic_cast<TInterpretationField*>(field))
            kind = interpretation->FileName ? ctIntAsFile : ctIntAsLibRef;
        const std::string_view id = EnumIdentifier(kind);
        // The length is passed along because a string view need not end in a null character.
        name += u'=' + QString::fromLatin1(id.data(), qsizetype(id.size()));
    }
}

void TSvrMngField::GetFieldError(const QStringList& Names, QStringList& Errors,
                                 QStringList& Details) {
    QStringList reference;
    QList<TField_Gen*> records;
    for (const QString& name : Names)
        if (TField_Gen* field = m_fieldManager->GetField(name);
            field && field->GetKind() == ctRecord)
            records.append(field);
    // The first record's sources are the reference against which every record is checked, the
    // first included.
    if (!records.isEmpty())
        records.first()->AddContextSources(reference);
    for (TField_Gen* record : records)
        if (record->CheckConnection(Errors, Details, reference))
            break;
    // This second pass covers all names, records included, and each unknown one is reported as
    // UnknownField=name.
    for (const QString& name : Names) {
        if (TField_Gen* field = m_fieldManager->GetField(name))
            field->CollectErrors(Errors, Details);
        else
            Errors.append(QStringLiteral("UnknownField=") + name);
    }
}

// The manager picks the counters within the limit given by the print information, and each is then
// reported there. Without print information nothing is collected.
bool TSvrMngField::CollectCounters() {
    IInfoP_It* info = m_interfaces->GetPrintInfo();
    if (info == nullptr)
        return false;
    QStringList names;
    const bool collected = m_fieldManager->CollectCounters(names, info->GetPrinterCounterLimit());
    for (const QString& name : names)
        info->AddCounter(name);
    return collected;
}

// Works on the counters the print information marks usable, so it belongs after CollectCounters
// has reported them. RestoreCounterFlags undoes it.
void TSvrMngField::ClearCounterFlags() {
    IInfoP_It* info = m_interfaces->GetPrintInfo();
    if (info == nullptr)
        return;
    QStringList names;
    info->GetUsableCounters(names);
    m_fieldManager->ClearCounterFlags(names);
}

} // namespace vantu::data
