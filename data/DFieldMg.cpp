/*
 * Holds the public fields of one shared store and the private fields of each open document, and
 * drives print runs over a working list picked from both. The public list and the documents own
 * their fields; the working list and the record binding merely point into them and must be dropped
 * before fields are freed. Callers choose the working list first, then start a run, which takes
 * public counters from the store under its lock and writes their advance back. Many methods log
 * exceptions and go on, while print runs and SaveAllDocuments can let them out.
 */
#include "data/DFieldMg.h"

#include "common/IniFileInterface.h"
#include "common/zErrorMg.h"
#include "data/DEvaluatorLib.h"
#include "data/DFieldCalculated.h"
#include "data/DFieldRecord.h"
#include "data/DFolioField.h"
#include "data/DIniFileAccess.h"
#include "data/DInterpretationField.h"
#include "data/DProcessMg.h"
#include "data/DRequestField.h"
#include "data/DStorageRecord.h"
#include "data/DStorageStructured.h"
#include "data/zInfoFields.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniText.h"
#include "platform/text/DelphiFormat.h"
#include "printengine/IInfoP_It.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace vantu::data {

namespace {

const QString Unit = QStringLiteral("DFieldMg");

// Null both for a field without a counter decorator and for a decorator of another class, so
// callers have a single test to make.
TFolioField* counterOf(TField_Gen& Field) {
    return dynamic_cast<TFolioField*>(Field.GetDecorator(dkCounter));
}

// Frees the chains of a list, the last first.
void freeFields(TListField& Fields) {
    // Going backwards keeps the remaining indexes valid, and each field leaves the list before it
    // is deleted, so the list never holds a freed pointer.
    for (int32_t i = Fields.Count() - 1; i >= 0; --i) {
        TField_Gen* field = Fields.GetField(i);
        Fields.Delete(i);
        delete field;
    }
}

// A list read beside the one in use: its fields are freed with it unless they were taken.
struct TReadFields : TListField {
    // Whoever takes the fields over must call Clear on this list first, as ReloadPrivateFields
    // does; otherwise they are freed here under their new owner.
    ~TReadFields() override { freeFields(*this); }
};

// Releases the shared evaluator at the end of a run, also after a failure.
struct TEvaluatorHold {
    TEvaluatorHold() { AcquireSharedEvaluator(); }
    ~TEvaluatorHold() { ReleaseSharedEvaluator(); }
};

} // namespace

// Request may be null; bind then leaves the fields it is given untouched.
TFieldMg::TFieldMg(TRequestField* Request) : m_request(Request) {}

TFieldMg::~TFieldMg() {
    // The order matters: counters go back to their saved values before either save, so the files
    // receive those, and the lists are freed last. Each step catches its own exceptions, so a
    // failed one does not keep the next from running.
    if (!m_savedCounterValues.isEmpty())
        guarded("Destroy", QStringLiteral("RestoreCounterValues Error"),
                [&] { RestoreCounterValues(); });
    if (m_publicChanged)
        guarded("Destroy", QStringLiteral("SavePublicField Error"),
                [&] { SavePublicField(GetPublicFile(), QString()); });
    SavePrivateField(GetDocumentFile(), GetDocumentFile());
    // The working list points at fields of the documents and of the public list, so it is emptied
    // before both are freed below.
    dropReferences();
    guarded("Destroy", QStringLiteral("DocumentList Error"), [&] { ClearDocumentList(); });
    guarded("Destroy", QStringLiteral("Public List Error"), [&] { freeFields(m_public); });
}

void TFieldMg::log(const QString& MethodName, const QString& Info, const std::exception& E) const {
    LogError(Unit, ClassName(), MethodName, Info, &E, Continuable);
}

template <class Work>
void TFieldMg::guarded(const char* MethodName, const QString& Info, Work&& Run) {
    // A return inside the work ends the work, not the calling method, and the caller is not told
    // of an exception. A method that needs the outcome sets a flag as the last statement of its
    // work, as SavePrivateField does with written.
    try {
        Run();
    } catch (const std::exception& E) {
        log(QString::fromLatin1(MethodName), Info, E);
    }
}

void TFieldMg::dropReferences() {
    // Needed before any field of the lists is freed: m_working holds plain pointers to them, and
    // m_recordBinding points at the Ctxt inside a TFieldRecord.
    m_working.Clear();
    m_recordBinding = nullptr;
}

void TFieldMg::bind(TListField& Fields, int32_t From) {
    if (m_request == nullptr)
        return;
    // From lets a caller bind just the entries it has appended. The request goes to the outer
    // object and to the base field, since a decorated field is a chain of objects.
    for (int32_t i = From; i < Fields.Count(); ++i)
        if (TField_Gen* field = Fields.GetField(i)) {
            field->setRequest(m_request);
            field->GetBaseField()->setRequest(m_request);
        }
}

TDocument* TFieldMg::findDocument(const QString& FileName) const {
    // The names are compared exactly, letter case included, so two spellings of one path count as
    // two documents.
    for (TDocument* document : m_documents)
        if (document != nullptr && document->FileName == FileName)
            return document;
    return nullptr;
}

// Document switching.

void TFieldMg::switchDocuments(const QString& PublicFile, const QString& DocumentFile, bool LoadNew,
                               const char* MethodName, const QString& Info) {
    // The old name must be read before SetFiles replaces it. The public list is reloaded only when
    // the name differs, so a document switch within one store keeps public changes that are not
    // saved yet.
    const QString old = GetPublicFile();
    m_params.SetFiles(PublicFile, DocumentFile);
    if (PublicFile != old) {
        ClearPublicList();
        LoadPublicField();
    }
    guarded(MethodName, Info, [&] {
        // A document already held is selected as it stands in memory and its file is not read
        // again, so unsaved edits survive going back and forth.
        if (TDocument* document = findDocument(DocumentFile)) {
            m_currentPrivate = &document->GetFields();
            return;
        }
        auto document = std::make_unique<TDocument>(DocumentFile);
        // The address is taken before the move, which empties the local pointer; the document
        // itself stays where it is. LoadPrivateField fills m_currentPrivate, so the selection must
        // come before it.
        m_currentPrivate = &document->GetFields();
        m_documents.Add(std::move(document));
        if (LoadNew)
            LoadPrivateField();
    });
}

void TFieldMg::SetParam(const QString& PublicFile, const QString& DocumentFile,
                        bool WriteCatalogue) {
    switchDocuments(PublicFile, DocumentFile, true, "SetParam",
                    QStringLiteral("LoadPrivateField Error"));
    if (WriteCatalogue)
        SaveListToRecord();
}

void TFieldMg::SetParamNewDoc(const QString& PublicFile, const QString& DocumentFile) {
    // LoadNew is false: the document starts with an empty list, even if a file of that name is
    // there.
    switchDocuments(PublicFile, DocumentFile, false, "SetParamNewDoc",
                    QStringLiteral("TDocument Error"));
    SaveListToRecord();
}

void TFieldMg::ChangeCurrentPrivateDoc(const QString& DocumentFile) {
    m_params.SetDocumentFile(DocumentFile);
    guarded("UpdateCurrentPrivateDoc", QStringLiteral("FListPrivateField Error"), [&] {
        if (TDocument* document = findDocument(DocumentFile))
            m_currentPrivate = &document->GetFields();
    });
    SaveListToRecord();
}

void TFieldMg::ChangeCurrentPublicDoc(const QString& PublicFile) {
    // The name is set first because the reload takes it from GetPublicFile. Unlike a document
    // switch, this reloads even when the name stays the same.
    m_params.SetPublicFile(PublicFile);
    ReloadPublicList();
    SaveListToRecord();
}

void TFieldMg::ReloadPublicList() {
    ClearPublicList();
    LoadPublicField();
}

// Loading and saving.

void TFieldMg::LoadPublicField() {
    guarded("LoadPublicField", QStringLiteral("FStorage Error"), [&] {
        if (GetPublicFile().isEmpty())
            return;
        // The read appends to the list, so the count before it marks where the new, still unbound
        // fields begin.
        const int32_t from = m_public.Count();
        m_iniStorage.ReadPublicList(m_public, GetPublicFile());
        bind(m_public, from);
    });
    m_publicChanged = false;
}

void TFieldMg::LoadPrivateField() {
    guarded("LoadPrivateField", QStringLiteral("FStorage Error"), [&] {
        // A document whose file does not exist yet is no error: its list stays as it is.
        if (m_currentPrivate == nullptr || !QFileInfo(GetDocumentFile()).isFile())
            return;
        const int32_t from = m_currentPrivate->Count();
        TStorageStructured file(GetDocumentFile());
        file.ReadFieldList(*m_currentPrivate);
        bind(*m_currentPrivate, from);
    });
}

namespace {

// An automatic counter of Now holds another value than the counter of its name in Before.
bool countersMoved(const TListField& Before, const TListField& Now) {
    // With "0005" before and "0007" now the answer is true, and so it is for an automatic counter
    // that Before does not know. Counters found only in Before are not looked at.
    for (TField_Gen* field : Now) {
        const TFolioField* counter = field ? counterOf(*field) : nullptr;
        if (counter == nullptr || counter->FolioMode != mfAutomatic)
            continue;
        TField_Gen* earlier = Before.FindByName(field->Name);
        const TFolioField* previous = earlier ? counterOf(*earlier) : nullptr;
        if (previous == nullptr || previous->CurrentValue != counter->CurrentValue)
            return true;
    }
    return false;
}

} // namespace

// True means that the fields were replaced and an automatic counter moved. False covers an
// unchanged reload as well as a failed one, which is logged.
bool TFieldMg::ReloadPrivateFields() {
    if (m_currentPrivate == nullptr)
        return false;
    // Read beside the list: a working copy that cannot be read leaves the fields the user has.
    TReadFields read;
    bool readWhole = false;
    guarded("LoadPrivateField", QStringLiteral("FStorage Error"), [&] {
        const QString copy = m_params.GetWorkingCopyName();
        if (!QFileInfo(copy).isFile())
            throw EVantuError("EInOutError", "The working copy \"" + copy.toStdString() +
                                                 "\" is missing: the variables stay");
        TStorageStructured file(copy);
        if (!file.ReadFieldList(read))
            throw EVantuError("EInOutError", "The variables of \"" + copy.toStdString() +
                                                 "\" cannot be read: the variables stay");
        // Reached only when nothing was thrown, which is how the code after guarded tells a full
        // read from a logged failure.
        readWhole = true;
    });
    if (!readWhole)
        return false;
    // Has to come before freeFields, which deletes the old counters it compares with.
    const bool moved = countersMoved(*m_currentPrivate, read);
    dropReferences();
    freeFields(*m_currentPrivate);
    for (TField_Gen* field : read)
        m_currentPrivate->Add(field);
    // The fields now belong to the current list; without this, the destructor of read would free
    // them too.
    read.Clear();
    bind(*m_currentPrivate, 0);
    return moved;
}

void TFieldMg::SavePublicField(const QString& PublicFile, const QString& FileName) {
    const QString target = FileName.isEmpty() ? PublicFile : FileName;
    if (target.isEmpty())
        return;
    // Writing under another name leaves the flag set, because the store in use still lacks the
    // changes.
    if (m_iniStorage.WritePublicList(m_public, target) && target == GetPublicFile())
        m_publicChanged = false;
}

// Adds, replaces or deletes one field in the store file without touching m_public. An empty
// OldName with a Field adds it, an OldName found in the store with a Field replaces that entry,
// and an OldName with a null Field deletes it. An OldName the store does not hold makes Field an
// addition.
bool TFieldMg::StorePublicChange(const QString& OldName, TField_Gen* Field,
                                 const std::optional<QString>& ShownCounterValue,
                                 QString* Refusal) {
    try {
        const QString file = GetPublicFile();
        if (file.isEmpty())
            throw EVantuError("EInOutError", "No public store to change");
        // Held from the read to the write, so that a change made by another holder of the lock
        // cannot slip in between and be overwritten.
        const TIniFileLock lock(file);
        if (!lock.locked())
            throw EVantuError("EInOutError", lock.refusal().toStdString());
        TListField fields;
        // Only the store's own fields are freed; Field stays the caller's.
        struct TFree {
            TListField& Fields;
            TField_Gen* Kept;
            // Runs on return and on throw alike. The guard is declared after fields, so it is
            // destroyed first and the list still exists here.
            ~TFree() {
                Fields.Remove(Kept);
                freeFields(Fields);
            }
        } free{fields, Field};
        m_iniStorage.ReadPublicList(fields, file);
        // Names compare as the store's sections do: "ÉTÉ" is the section of "été".
        int32_t at = -1;
        for (int32_t i = 0; !OldName.isEmpty() && i < fields.Count(); ++i)
            if (TField_Gen* entry = fields.GetField(i); entry && SameIniName(entry->Name, OldName))
                at = i;
        TField_Gen* replaced = at >= 0 ? fields.GetField(at) : nullptr;
        if (Field != nullptr) {
            // The entry being replaced is no clash, so a field may keep its name or change only
            // the letter case.
            for (TField_Gen* other : fields)
                if (other != replaced && SameIniName(other->Name, Field->Name))
                    throw EVantuError("EInOutError", "A variable \"" + other->Name.toStdString() +
                                                         "\" is stored already");
            // Jobs went on counting while the dialog was open: the stored value holds unless
            // the user typed another one.
            TFolioField* counter = counterOf(*Field);
            // Say the dialog showed 10 while jobs moved the store to 15: a Field still at 10 takes
            // 15, but one where the user typed 20 keeps 20.
            TFolioField* storedCounter = replaced ? counterOf(*replaced) : nullptr;
            if (counter && storedCounter && ShownCounterValue &&
                counter->CurrentValue == *ShownCounterValue)
                counter->CurrentValue = storedCounter->CurrentValue;
            if (replaced != nullptr)
                fields.PutField(at, Field);
            else
                fields.Add(Field);
        } else if (replaced != nullptr) {
            // When OldName is not in the store there is nothing to remove, and the list is written
            // back as it was read.
            fields.Delete(at);
        }
        // By now the old entry has left the list, through PutField or Delete, so the guard cannot
        // free it a second time.
        delete replaced;
        // The writer logs its own failure.
        if (!m_iniStorage.WritePublicList(fields, file, &lock)) {
            if (Refusal != nullptr)
                *Refusal = QStringLiteral("\"%1\" could not be written").arg(file);
            return false;
        }
        return true;
    } catch (const std::exception& E) {
        log(QStringLiteral("SavePublicField"), QStringLiteral("FStorage Error"), E);
        if (Refusal != nullptr)
            *Refusal = QString::fromUtf8(E.what());
        return false;
    }
}

namespace {

// Fields become the file's private fields. An empty list is written where the file holds
// private fields (or always, with EvenEmpty), so that the deletion of the last ones reaches it;
// a file that never had any gains no stream, and a list this program cannot read (damaged, or
// holding a kind of field it does not know) stays as it is: nobody here could have emptied
// it. A file that can only be read raises.
void writeFields(const TListField& Fields, const QString& FileName, bool EvenEmpty) {
    if (Fields.Count() == 0 && !EvenEmpty) {
        // Opened without creating: a missing file stays missing.
        bool opened = false;
        // Three outcomes follow for an empty list: no file or no stream returns, an unreadable
        // stream returns, and a readable one goes on to be overwritten with the empty list.
        TStorageStructured existing(FileName, opened);
        if (!opened || !existing.Storage->contains(VariableFieldStream))
            return;
        existing.Quiet = true;
        // Read only to learn whether the list is readable; the fields are freed again when this
        // block ends.
        TReadFields held;
        if (!existing.ReadFieldList(held))
            return;
    }
    TStorageStructured file(FileName);
    // A failed write is the caller's to tell, once: the file object leaving tells nothing.
    file.Quiet = true;
    // Thrown rather than returned: the guarded savers turn it into a logged false, while
    // SaveAllDocuments passes it on.
    if (!file.Storage || file.Storage->readOnly())
        throw EVantuError("EInOutError", "\"" + FileName.toStdString() + "\" cannot be written");
    file.WriteFieldList(Fields);
    file.Commit();
}

} // namespace

bool TFieldMg::SavePrivateField(const QString& DocumentFile, const QString& FileName) {
    bool written = false;
    guarded("SavePrivateField", QStringLiteral("FStorage Error"), [&] {
        const QString target = FileName.isEmpty() ? DocumentFile : FileName;
        // When saving under another name the held document takes that name too, so that
        // findDocument knows it by the new file from now on.
        if (target != DocumentFile)
            if (TDocument* document = findDocument(DocumentFile))
                document->FileName = target;
        if (!target.isEmpty() && m_currentPrivate != nullptr)
            writeFields(*m_currentPrivate, target, false);
        // Stays false only after an exception. With no target name or no current document there is
        // nothing to write, and that counts as success.
        written = true;
    });
    return written;
}

bool TFieldMg::SaveToTemporaryFile(const QString& FileName) {
    bool written = false;
    guarded("SavePrivateField", QStringLiteral("FStorage Error"), [&] {
        // Unlike SavePrivateField this writes an empty list without conditions, so a temporary
        // file reused after the last deletion does not keep old fields. The document keeps its own
        // name.
        if (!FileName.isEmpty() && m_currentPrivate != nullptr)
            writeFields(*m_currentPrivate, FileName, true);
        written = true;
    });
    return written;
}

void TFieldMg::SaveAllDocuments() {
    // Not guarded: an exception for one document reaches the caller and the documents after it are
    // not written, while those before it already are.
    for (TDocument* document : m_documents)
        if (document != nullptr && !document->FileName.isEmpty())
            writeFields(document->GetFields(), document->FileName, false);
}

void TFieldMg::SaveListToRecord() {
    guarded("SaveListToRecord", QStringLiteral("FStorageRecord Error"), [&] {
        TListField list;
        GetListWithoutDoublons(list);
        TStorageRecord storage;
        // The table is rebuilt whole at each call, so fields that are gone leave no entry behind;
        // with no field at all it stays cleared.
        storage.ClearTable();
        if (list.Count() > 0)
            storage.WriteList(list);
    });
}

// Closing.

void TFieldMg::CloseDocument(const QString& DocumentFile) {
    guarded("CloseDocument", QStringLiteral("CloseDocument : ") + DocumentFile, [&] {
        TDocument* document = findDocument(DocumentFile);
        if (document == nullptr)
            return;
        // This pointer lies inside the document removed below, and SaveListToRecord would follow
        // it. Once it is null, the record gets the public fields alone.
        if (m_currentPrivate == &document->GetFields())
            m_currentPrivate = nullptr;
        dropReferences();
        m_documents.Remove(document);
        SaveListToRecord();
        // Closing leaves no document selected, even when the closed one was not the current one; a
        // caller has to select the next.
        m_currentPrivate = nullptr;
        m_params.SetDocumentFile(QString());
    });
}

void TFieldMg::CloseAll() {
    ClearDocumentList();
    m_currentPrivate = nullptr;
}

void TFieldMg::ClearPublicList() {
    // Nothing is saved here: changes that have to be kept must be written before the list is
    // cleared.
    dropReferences();
    guarded("ClearPublicList", QStringLiteral("FListPublicField Error"),
            [&] { freeFields(m_public); });
}

void TFieldMg::ClearDocumentList() {
    dropReferences();
    // Reset before the documents go, since it points at the field list of one of them.
    m_currentPrivate = nullptr;
    guarded("ClearDocumentList", QStringLiteral("FDocumentList Error"),
            [&] { m_documents.Clear(); });
}

// Fields.

TField_Gen* TFieldMg::GetField(const QString& Name) {
    int32_t index = -1;
    return GetFieldAndIndex(Name, index);
}

TField_Gen* TFieldMg::GetFieldAndIndex(const QString& Name, int32_t& Index) {
    Index = -1;
    TField_Gen* found = nullptr;
    guarded("GetField", QStringLiteral("Field Error"), [&] {
        // The current document is searched before the public list, so a private field hides a
        // public one of the same name. Index counts within the list where the field was found, and
        // stays -1 when neither has it.
        for (TListField* list : {m_currentPrivate, &m_public}) {
            if (list == nullptr)
                continue;
            for (int32_t i = 0; i < list->Count(); ++i)
                if (TField_Gen* field = list->GetField(i);
                    field && field->GetBaseField()->Name == Name) {
                    Index = i;
                    found = field;
                    return;
                }
        }
    });
    return found;
}

int32_t TFieldMg::GetIndexOfField(const QString& Name, uint8_t& Range) {
    Range = 0;
    int32_t result = -1;
    guarded("GetIndexOfField", QStringLiteral("Field Error"), [&] {
        // Range tells which list the index belongs to: 2 for the current document, 1 for the
        // public list, and 0 together with -1 when the name is in neither.
        uint8_t range = 2;
        for (TListField* list : {m_currentPrivate, &m_public}) {
            if (list != nullptr)
                for (int32_t i = 0; i < list->Count(); ++i)
                    if (TField_Gen* field = list->GetField(i);
                        field && field->GetBaseField()->Name == Name) {
                        Range = range;
                        result = i;
                        return;
                    }
            // Outside the null test on purpose: without a current document the public hits must
            // still report 1.
            range = 1;
        }
    });
    return result;
}

TCtxtType TFieldMg::GetFieldKind(const QString& Name) {
    TField_Gen* field = GetField(Name);
    if (field == nullptr)
        return ctUnknown;
    if (dynamic_cast<TFolioField*>(field) != nullptr)
        return ctFolio;
    if (dynamic_cast<TInterpretationField*>(field) != nullptr)
        return ctInterpretation;
    const TCtxtType kind = field->GetKind();
    // A range test on the enumeration, so its order matters: a kind placed outside ctRecord to
    // ctCustomed is reported as ctUnknown.
    return kind >= ctRecord && kind <= ctCustomed ? kind : ctUnknown;
}

bool TFieldMg::FieldExists(const QString& Name, uint8_t Range) {
    // With no current document no private name is taken. Any Range other than 2 is answered from
    // the public list.
    if (Range == 2)
        return m_currentPrivate != nullptr && m_currentPrivate->ContainsName(Name);
    // A public name is taken as the store takes it: one section for "été" and "ÉTÉ".
    for (TField_Gen* field : m_public)
        if (field != nullptr && SameIniName(field->Name, Name))
            return true;
    return false;
}

void TFieldMg::AddField(TField_Gen* Field) {
    // The base field decides the list. A public field also sets the changed flag, without which
    // the destructor would not save the public list.
    if (Field->GetBaseField()->Range == rPublic) {
        m_public.Add(Field);
        m_publicChanged = true;
    } else if (m_currentPrivate != nullptr) {
        m_currentPrivate->Add(Field);
    }
}

void TFieldMg::ReplaceField(TField_Gen* Field, int32_t Index, uint8_t Range, bool FreeOld) {
    TListField* list = Range == 1 ? &m_public : Range == 2 ? m_currentPrivate : nullptr;
    if (list == nullptr)
        return;
    TField_Gen* old = list->GetField(Index);
    list->PutField(Index, Field);
    if (Range == 1)
        m_publicChanged = true;
    // Putting the same pointer back must not delete it. With FreeOld false the old field is no
    // longer in the list and its release is left to the caller.
    if (old != Field) {
        dropReferences();
        if (FreeOld)
            delete old;
    }
}

void TFieldMg::PermuteField(int32_t Index, uint8_t Range) {
    guarded("PermuteField", QStringLiteral("List Error"), [&] {
        // Both directions need a current document, as source or as target.
        if (m_currentPrivate == nullptr || (Range != 1 && Range != 2))
            return;
        // The pointer itself moves from one list to the other and nothing is freed, so references
        // in the working list stay valid.
        TListField& from = Range == 1 ? m_public : *m_currentPrivate;
        TListField& to = Range == 1 ? *m_currentPrivate : m_public;
        TField_Gen* field = from.GetField(Index);
        from.Delete(Index);
        to.Add(field);
        // A move either way alters the public list, which gains or loses the field.
        m_publicChanged = true;
    });
}

void TFieldMg::DeleteFieldAt(uint8_t Range, int32_t Index) {
    TListField* list = Range == 1 ? &m_public : Range == 2 ? m_currentPrivate : nullptr;
    if (list == nullptr)
        return;
    // Fetched before Delete takes the entry out, because afterwards the list can no longer give
    // the pointer to free.
    TField_Gen* field = list->GetField(Index);
    dropReferences();
    list->Delete(Index);
    if (Range == 1)
        m_publicChanged = true;
    delete field;
}

void TFieldMg::CopyFieldInto(const QString& Name, TField_Gen& Target) {
    // An unknown name leaves Target as it was.
    if (TField_Gen* field = GetField(Name))
        Target.Assign(*field);
}

void TFieldMg::GetListWithoutDoublons(TListField& List) {
    try {
        // Private fields go in first, so a public field of the same name is skipped: with a
        // private and a public "Lot" the list gets the private one. The list receives borrowed
        // pointers. Each half has its own try, so a failure in the first still lets the public
        // fields in.
        if (m_currentPrivate != nullptr)
            for (TField_Gen* field : *m_currentPrivate)
                List.Add(field);
    } catch (const std::exception& E) {
        log(QStringLiteral("GetListWithoutDoublons"),
            QStringLiteral("GetListWithoutDoublons For PrivateList Error"), E);
    }
    try {
        for (TField_Gen* field : m_public)
            if (!List.ContainsName(field->GetBaseField()->Name))
                List.Add(field);
    } catch (const std::exception& E) {
        log(QStringLiteral("GetListWithoutDoublons"),
            QStringLiteral("GetListWithoutDoublons For PublicList Error"), E);
    }
}

// Working list.

void TFieldMg::SetListField(const QStringList& Names) {
    m_workingListSet = true;
    TListField all;
    GetListWithoutDoublons(all);
    m_working.Clear();
    // The result follows the order of the fields, not that of Names, and a name without a field is
    // passed over.
    for (TField_Gen* field : all)
        for (const QString& name : Names)
            if (field->Name == name)
                m_working.Add(field);
    // The count is fixed before the loop because it appends to the same list; the fields added for
    // their references are not expanded again here.
    const int32_t named = m_working.Count();
    for (int32_t i = 0; i < named; ++i) {
        TListField referenced;
        m_working.GetField(i)->GetBaseField()->GetAllReferencedFields(referenced);
        for (TField_Gen* field : referenced)
            if (field != nullptr && !m_working.ContainsName(field->Name))
                m_working.Add(field);
    }
}

void TFieldMg::SetListAllFields() {
    m_working.Clear();
    // Public fields go in first; the call below then adds the private ones and passes over the
    // public names already present.
    for (TField_Gen* field : m_public)
        m_working.Add(field);
    GetListWithoutDoublons(m_working);
}

void TFieldMg::GetFieldInputList(QList<TInfoField_Gen*>& List) {
    guarded("GetFieldInputList", QString(), [&] {
        for (TField_Gen* field : m_working) {
            TField_Gen* base = field->GetBaseField();
            switch (base->GetKind()) {
            case ctRecord:
                // Points into the field, not at a copy, hence the reset in dropReferences. With
                // several record fields the last one stays bound.
                m_recordBinding = &static_cast<TFieldRecord*>(base)->Ctxt;
                break;
            case ctStandard:
            case ctValueList:
            case ctCustomed: {
                TFolioField* counter = counterOf(*field);
                // The operator is asked for plain entries and for manual counters; an entry with a
                // counter in another mode is left out. The infos are released into the list, so
                // the caller has to free them.
                if (counter == nullptr || counter->GetFolioMode() == mfManual)
                    if (std::unique_ptr<TInfoFieldInput> info = m_converter.ConvertToInfo(*base))
                        List.append(info.release());
                break;
            }
            default:
                break;
            }
        }
    });
}

void TFieldMg::GetContextLines(uint8_t Kind, QStringList& Values, QStringList& Names) {
    if (m_working.Count() == 0)
        return;
    // Only the first field of the wanted kind is looked at, and it gives a line only when its base
    // is a record field.
    for (TField_Gen* field : m_working)
        if (field->GetKind() == Kind) {
            if (auto* record = dynamic_cast<TFieldRecord*>(field->GetBaseField()))
                Values.append(record->Ctxt);
            break;
        }
    if (Kind != ctRecord)
        return;
    for (TField_Gen* field : m_working) {
        auto* record = dynamic_cast<TFieldRecord*>(field->GetBaseField());
        if (record == nullptr || field->GetKind() != ctRecord)
            continue;
        // The entry is changed in place: "Lot" whose context has the FieldName LOTNO becomes
        // "Lot=LOTNO". After that it no longer equals a plain field name.
        for (QString& name : Names)
            if (name == field->Name)
                name += u'=' + contextValue(record->Ctxt, QStringLiteral("FieldName"));
    }
}

// Print runs.

namespace {

// The automatic counters of the working list that the public store keeps.
QList<TFolioField*> storedCounters(const TListField& Working, const TListField& Public) {
    QList<TFolioField*> counters;
    // A field may stand in the working list twice when its name was given twice; the contains test
    // still lists its counter once.
    for (TField_Gen* field : Working)
        if (TFolioField* counter = counterOf(*field);
            counter && counter->FolioMode == mfAutomatic && Public.IndexOf(field) >= 0 &&
            !counters.contains(counter))
            counters.append(counter);
    return counters;
}

} // namespace

void TFieldMg::reloadCounterValues(const QList<TFolioField*>& Counters, bool Required) {
    if (Counters.isEmpty())
        return;
    const QList<QPair<QString, QString>> stored = m_iniStorage.ReadCounterValues(GetPublicFile());
    for (TFolioField* counter : Counters) {
        bool found = false;
        // Letter case does not matter in the name, and the first stored entry that matches is
        // taken.
        for (const auto& [name, value] : stored)
            if (SameText(name, counter->Name)) {
                counter->CurrentValue = value;
                found = true;
                break;
            }
        // A run cannot do without the stored value and stops. A preview passes Required as false
        // and goes on with the value in memory.
        if (!found && Required)
            throw EVantuError("EInOutError", "The public store \"" + GetPublicFile().toStdString() +
                                                 "\" holds the counter \"" +
                                                 counter->Name.toStdString() +
                                                 "\" no more: no counter value is taken");
    }
}

bool TFieldMg::CreatePaoDataFile(IInfoP_It* Info) {
    // Declared first, so the evaluator is released last, on every way out of the method.
    TEvaluatorHold evaluator;
    if (Info == nullptr)
        throw EVantuError("No print information");
    const bool preview = Info->IsPreviewMode();
    // The public counters count on from the store as the disk holds it, whatever other jobs
    // and processes took since this object read it. A run takes its labels' values under the
    // store's lock and writes the advance before it answers, so that no other run can take
    // the same values, whether this object is released, kept for another run or never
    // released; a preview only reads them.
    const QList<TFolioField*> counters = storedCounters(m_working, m_public);
    // Lives to the end of the method, so the lock covers reading the values, the run itself and
    // writing the advance. It stays empty for a preview or when no public counter takes part.
    std::optional<TIniFileLock> lock;
    if (!preview && !counters.isEmpty()) {
        lock.emplace(GetPublicFile());
        if (!lock->locked())
            throw EVantuError("EInOutError",
                              (lock->heldElsewhere()
                                   ? "The public store \"" + GetPublicFile().toStdString() +
                                         "\" is locked by another job"
                                   : lock->refusal().toStdString()) +
                                  ": no counter value is taken");
    }
    // Only the latest run can be given back; whatever an earlier one took is forgotten here.
    m_taken.clear();
    if (Info->IsPrintMode())
        m_savedCounterValues.clear();
    else if (!preview && Info->IsIdleMode() && !m_savedCounterValues.isEmpty())
        RestoreCounterValues();
    // Comes after the restore above, so for public counters the value in the store wins over the
    // one saved in memory.
    reloadCounterValues(counters, !preview);
    // Saved after the reload, so that giveBack returns the counters to the values in the store
    // once the preview has moved them.
    if (preview)
        SaveCounterValues();

    TProcessMg manager;
    // The result is dropped; the call only shows whether the data file can be had. If it throws,
    // the method answers false before the run moves a counter.
    try {
        (void)Info->GetDataFile();
    } catch (const std::exception& E) {
        log(QStringLiteral("CreatePaoDataFile"), QStringLiteral("InfoIt=null"), E);
        return false;
    }
    m_hasCounters = false;
    for (TField_Gen* field : m_working)
        if (field->GetDecorator(dkCounter) != nullptr)
            m_hasCounters = true;
    // The optimized flag goes up only if no counter varies from label to label. When the quantity
    // is no data field the flag keeps its earlier value.
    if (Info->GetQuantityIsDataField()) {
        m_optimized = true;
        for (TField_Gen* field : m_working)
            if (TField_Gen* counter = field->GetDecorator(dkCounter);
                counter && counter->IsVaryingPerLabel())
                m_optimized = false;
    }
    // Parallel to counters: before[i] is the starting value of counters[i], and the comparison
    // after the run relies on that.
    QList<QString> before;
    for (TFolioField* counter : counters)
        before.append(counter->CurrentValue);
    // Every counter the run may move, the label's own ones too, with its value before the run.
    QList<QPair<TFolioField*, QString>> started;
    for (TField_Gen* field : m_working)
        if (TFolioField* counter = counterOf(*field))
            started.append({counter, counter->CurrentValue});
    const auto giveBack = [&](bool Failed) {
        if (preview && !m_savedCounterValues.isEmpty()) {
            RestoreCounterValues();
            m_savedCounterValues.clear();
        }
        // Nothing of a failed run prints (its values file could not be written, say): its
        // values stay free, in the label's own counters as in the public ones.
        if (Failed)
            for (const auto& [counter, value] : started)
                counter->CurrentValue = value;
    };
    bool ok = false;
    try {
        ok = manager.Run(Info, *this);
    } catch (...) {
        // The counters go back first, then the same exception goes on to the caller.
        giveBack(true);
        throw;
    }
    giveBack(!ok);
    // A preview ends here, so its counting never reaches the store.
    if (!ok || preview)
        return ok;
    // A counter that went from 0010 to 0013 is sent as 0013; one that did not move is left out.
    QList<QPair<QString, QString>> advanced;
    for (qsizetype i = 0; i < counters.size(); ++i)
        if (counters[i]->CurrentValue != before[i])
            advanced.append({counters[i]->Name, counters[i]->CurrentValue});
    if (!m_iniStorage.MergeCounterValues(advanced, GetPublicFile(), lock ? &*lock : nullptr)) {
        // The labels must not use values the store does not know as taken, so the counters in
        // memory go back as well before the exception.
        giveBack(true);
        throw EVantuError("EInOutError", "The counters' advance could not be written into \"" +
                                             GetPublicFile().toStdString() +
                                             "\": the labels are not printed");
    }
    // Kept for GiveBackCounterValues as name, value before, value after and whether the counter is
    // public, for example "Lot", 0010, 0013, true.
    for (const auto& [counter, value] : started)
        if (counter->CurrentValue != value)
            m_taken.append(
                {counter->Name, value, counter->CurrentValue, counters.contains(counter)});
    return true;
}

bool TFieldMg::GiveBackCounterValues() {
    // Empties m_taken at once, so a second call has nothing to give back and cannot move the
    // counters twice.
    const QList<TTakenValue> taken = std::exchange(m_taken, {});
    QList<QPair<QString, QString>> stored;
    QList<QPair<QString, QString>> back;
    std::optional<TIniFileLock> lock;
    // The first public value takes the lock and reads the store once; with private values alone
    // neither happens. A refused lock returns false before any counter is changed.
    for (const TTakenValue& value : taken)
        if (value.Public && !lock) {
            lock.emplace(GetPublicFile());
            if (!lock->locked())
                return false;
            stored = m_iniStorage.ReadCounterValues(GetPublicFile());
        }
    for (const TTakenValue& value : taken) {
        // A value another run took after this one's stays taken: giving it back would have a
        // later run print it twice.
        bool free = !value.Public;
        // If the run went from 0010 to 0013, a store still at 0013 goes back to 0010, while a
        // store at 0015 shows that another run came after, and nothing is given back.
        for (const auto& [name, current] : stored)
            if (SameText(name, value.Name) && current == value.After) {
                back.append({name, value.Before});
                free = true;
            }
        if (!free)
            continue;
        // The counters in memory follow under the same condition: one that has moved past the
        // run's last value is left alone.
        for (TField_Gen* field : m_working)
            if (TFolioField* counter = counterOf(*field); counter &&
                                                          SameText(counter->Name, value.Name) &&
                                                          counter->CurrentValue == value.After)
                counter->CurrentValue = value.Before;
    }
    return m_iniStorage.MergeCounterValues(back, GetPublicFile(), lock ? &*lock : nullptr);
}

bool TFieldMg::CollectCounters(QStringList& List, int32_t Capacity) {
    bool collected = false;
    for (TField_Gen* field : m_working) {
        if (field->GetKind() == ctCalculated)
            continue;
        TFolioField* counter = counterOf(*field);
        // All of these must hold for a counter to be collected: simple, without affix or
        // interpretation, and within the digits that Capacity allows.
        if (counter == nullptr || !counter->IsSimpleCounter() ||
            counter->HasAffixOrInterpretation() || !counter->FitsPrinterDigits(Capacity))
            continue;
        bool usedByFormula = false;
        for (TField_Gen* other : m_working) {
            if (other->GetKind() != ctCalculated)
                continue;
            // A counter that a calculated field refers to is kept out of the result. The
            // comparison is with the field of the working list, not with its name.
            TListField referenced;
            other->GetBaseField()->GetReferencedFields(referenced);
            if (referenced.IndexOf(field) >= 0)
                usedByFormula = true;
        }
        if (usedByFormula)
            continue;
        // Names are appended and the list is not cleared first; the result is true once this call
        // has added at least one.
        List.append(field->Name);
        collected = true;
    }
    return collected;
}

void TFieldMg::ClearCounterFlags(const QStringList& Names) {
    // Remembers just the counters switched by this call, which RestoreCounterFlags later switches
    // back. Names missing from the working list and fields without a counter are passed over.
    m_counterList.Clear();
    for (const QString& name : Names) {
        TField_Gen* field = m_working.FindByName(name);
        if (field == nullptr)
            continue;
        if (TFolioField* counter = counterOf(*field)) {
            counter->SetPrinterCounting();
            m_counterList.Add(counter);
        }
    }
}

void TFieldMg::RestoreCounterFlags() {
    // Touches only the counters recorded by ClearCounterFlags, so those that never left the engine
    // are not affected.
    for (TField_Gen* field : m_counterList)
        if (auto* counter = dynamic_cast<TFolioField*>(field))
            counter->SetEngineCounting();
}

void TFieldMg::SaveCounterValues() {
    // Appends lines such as "Lot=0010" without clearing the list first, which is why
    // CreatePaoDataFile empties it after a preview.
    for (TField_Gen* field : m_working)
        if (TFolioField* counter = counterOf(*field); counter && counter->FolioMode == mfAutomatic)
            m_savedCounterValues.append(
                QStringLiteral("%1=%2").arg(counter->Name, counter->CurrentValue));
}

void TFieldMg::RestoreCounterValues() {
    for (TField_Gen* field : m_working) {
        TFolioField* counter = counterOf(*field);
        if (counter == nullptr || counter->FolioMode != mfAutomatic)
            continue;
        QString value;
        // The '=' belongs to the prefix, so "Lot" does not match a line such as "Lot2=0010".
        const QString prefix = counter->Name + u'=';
        // The first matching line wins, so with several saves of one counter the oldest value
        // comes back.
        for (const QString& line : m_savedCounterValues)
            if (line.startsWith(prefix)) {
                value = line.mid(prefix.size());
                break;
            }
        counter->CurrentValue = value;
    }
}

} // namespace vantu::data
