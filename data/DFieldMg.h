#pragma once

#include "data/DConvertField.h"
#include "data/DDocument.h"
#include "data/DListField.h"
#include "data/DParamData.h"
#include "data/DStorageIni.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vantu {
class IInfoP_It;
class TInfoField_Gen;
} // namespace vantu

// Every variable field one Data object knows, and the files that keep them: the public fields
// of the public store, the private fields of each document it was told about (a private field
// hides a public field of the same name), the working list of the current job or view, and the
// state of the print runs (counters handed to the printer, counter values kept over a
// preview). Failures of the operations with a logged name are logged under "DFieldMg" and the
// operation returns; the others pass to the caller.
namespace vantu::data {

class TRequestField;
class TFolioField;

class TFieldMg {
public:
    // Request is given to every field loaded; null binds nothing.
    explicit TFieldMg(TRequestField* Request = nullptr);
    // Restores counter values a preview left, writes the public list when it was edited since
    // it was loaded or written and the current document's private fields, then frees
    // everything. The public counters' advance is in the store already: each print run wrote
    // it.
    virtual ~TFieldMg();
    TFieldMg(const TFieldMg&) = delete;
    TFieldMg& operator=(const TFieldMg&) = delete;
    virtual QString ClassName() const { return QStringLiteral("TFieldMg"); }

    // Document switching.
    void SetParam(const QString& PublicFile, const QString& DocumentFile, bool WriteCatalogue);
    void SetParamNewDoc(const QString& PublicFile, const QString& DocumentFile);
    void ChangeCurrentPrivateDoc(const QString& DocumentFile);
    void ChangeCurrentPublicDoc(const QString& PublicFile);
    QString GetDocumentFile() const { return m_params.GetDocumentFile(); }
    QString GetPublicFile() const { return m_params.GetPublicFile(); }

    // Loading and saving.
    void LoadPublicField();
    void LoadPrivateField();
    void SavePublicField(const QString& PublicFile, const QString& FileName);
    // The current private list into FileName (DocumentFile when empty), which another name
    // gives the document's entry. The file then holds exactly that list: an empty one is
    // written where the file held private fields. False, logged, when it could not be written.
    bool SavePrivateField(const QString& DocumentFile, const QString& FileName);
    // The current private list, even an empty one; false, logged, when it could not be
    // written.
    bool SaveToTemporaryFile(const QString& FileName);
    // The current private list read again from the working copy; a copy that is missing or
    // cannot be read leaves the list as it was (logged). True when an automatic counter of
    // the list now holds another value.
    bool ReloadPrivateFields();
    void CloseDocument(const QString& DocumentFile);
    void CloseAll();
    void SaveAllDocuments();
    // The catalogue of Sid: the current document's fields, then the public ones not hidden.
    void SaveListToRecord();
    // The public list freed and read again from the public store.
    void ReloadPublicList();
    // One change of the public store under its lock: the store as the disk holds it now, with
    // the field named OldName (none when empty) replaced by Field, or Field added when there is
    // no such field, or that field removed when Field is null, is written back. A stored
    // counter keeps the stored value when Field's is still ShownCounterValue (what the dialog
    // showed). Field stays the caller's. False, logged, when the lock could not be had, another
    // stored field has Field's name or the store could not be written: the file is as it was,
    // and Refusal, when given, says why.
    bool StorePublicChange(const QString& OldName, TField_Gen* Field,
                           const std::optional<QString>& ShownCounterValue = std::nullopt,
                           QString* Refusal = nullptr);

    // Fields.
    TField_Gen* GetField(const QString& Name);
    TField_Gen* GetFieldAndIndex(const QString& Name, int32_t& Index);
    // Range 2 private, 1 public, 0 not found (-1).
    int32_t GetIndexOfField(const QString& Name, uint8_t& Range);
    TCtxtType GetFieldKind(const QString& Name);
    bool FieldExists(const QString& Name, uint8_t Range);
    void AddField(TField_Gen* Field);
    // Puts Field at Index; the field there before is freed when FreeOld says so (a dialog that
    // changed the head of a chain already owns or freed the old head).
    void ReplaceField(TField_Gen* Field, int32_t Index, uint8_t Range, bool FreeOld = true);
    void PermuteField(int32_t Index, uint8_t Range);
    void DeleteFieldAt(uint8_t Range, int32_t Index);
    void CopyFieldInto(const QString& Name, TField_Gen& Target);
    void GetListWithoutDoublons(TListField& List);

    // Working list and print support.
    void SetListField(const QStringList& Names);
    void SetListAllFields();
    TListField& GetWorkingList() { return m_working; }
    bool IsRecord() const { return m_working.ContainsKind(ctRecord); }
    // The records of the input fields the operator is asked for; the caller owns them.
    void GetFieldInputList(QList<TInfoField_Gen*>& List);
    // The binding lines of the record field GetFieldInputList met last; null when none.
    const QStringList* GetRecordBinding() const { return m_recordBinding; }
    void GetContextLines(uint8_t Kind, QStringList& Values, QStringList& Names);
    bool IsWorkingListSet() const { return m_workingListSet; }

    // The print-time evaluation of the working list into the job's print-values file; false
    // when it failed (nothing usable was written). Failures of the evaluation pass to the
    // caller; so does a print run whose public counters could not be taken under the public
    // store's lock or whose advance could not be written into the store.
    bool CreatePaoDataFile(IInfoP_It* Info);
    bool CollectCounters(QStringList& List, int32_t Capacity);
    void ClearCounterFlags(const QStringList& Names);
    void RestoreCounterFlags();
    void SaveCounterValues();
    void RestoreCounterValues();
    // The values the last print run took go back (see IData_IT): each counter that still
    // holds the value the run left, in memory and in the public store under its lock. False
    // when the store could not be locked or written.
    bool GiveBackCounterValues();

    bool HasCounters() const { return m_hasCounters; }
    bool Optimized() const { return m_optimized; }
    const QStringList& savedCounterValues() const { return m_savedCounterValues; }
    TListField& publicList() { return m_public; }
    TListField* currentPrivateList() { return m_currentPrivate; }
    TRequestField* request() const { return m_request; }

private:
    void ClearPublicList();
    void ClearDocumentList();
    TDocument* findDocument(const QString& FileName) const;
    // Both paths set, the public list read again when its store changed, the document's entry
    // made current (a new one loaded from its file when LoadNew).
    void switchDocuments(const QString& PublicFile, const QString& DocumentFile, bool LoadNew,
                         const char* MethodName, const QString& Info);
    // The working list, counter list and record binding point into the lists: they go
    // whenever a list is reloaded, freed or loses a field.
    void dropReferences();
    void bind(TListField& Fields, int32_t From);
    void log(const QString& MethodName, const QString& Info, const std::exception& E) const;
    // Runs Work, logging a failure under MethodName and Info.
    template <class Work> void guarded(const char* MethodName, const QString& Info, Work&& Run);

    TListDocument m_documents;
    TListField m_public;
    TListField* m_currentPrivate = nullptr;
    TListField m_working;
    TListField m_counterList;
    TParamData m_params;
    TStorageIni m_iniStorage;
    TConvertField m_converter;
    const QStringList* m_recordBinding = nullptr;
    TRequestField* m_request;
    bool m_hasCounters = false;
    bool m_optimized = false;
    QStringList m_savedCounterValues;
    // What the last print run took: each counter it moved, its value before and after, and
    // whether the public store keeps it. Emptied by the next run and by a give-back.
    struct TTakenValue {
        QString Name;
        QString Before;
        QString After;
        bool Public = false;
    };
    QList<TTakenValue> m_taken;
    bool m_workingListSet = false;
    // The current values of Counters as the public store holds them now. Raises when Required
    // and the store holds one of them no more (another program renamed or deleted it): a run
    // counting on from this object's memory could repeat values.
    void reloadCounterValues(const QList<TFolioField*>& Counters, bool Required);

    // The public list was edited since it was last loaded or written.
    bool m_publicChanged = false;
};

} // namespace vantu::data
