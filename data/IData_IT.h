#pragma once

#include "platform/com/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

class QWidget;

namespace vantu {

class IInfoP_It;
class ITablestore_It;
class TInfoField_Gen;

// The variable data object of the Data library. Creating it loads the library, whose
// settings-file server every other library then reaches. Operations in slot order (3 to 45).
// Every object keeps its own field lists; objects share variables only through files (the
// document's working copy ".~dct", the public store "Public.dat" and the catalogue of Sid).
// Dialog results are 0 done, 1 cancelled or nothing done. Unknown variable names are no
// failure; the guarded operations log their failures and return normally.
class IData_IT : public IInterface {
public:
    VANTU_INTERFACE(IData_IT, IInterface, "{7856B7E3-EF75-11D2-B3AB-0040F67455FE}");

    // The owner of the library's dialogs and message boxes.
    virtual void SetAppHandle(WId Handle) = 0; // 3
    // Keeps the database layer for the record fields.
    virtual void SetTablestore(ITablestore_It* Tablestore) = 0; // 4
    virtual void Reserved(IInterface* Unused) = 0;              // 5: no effect
    // Makes DocumentFile the current document and PublicFile the public variable store.
    virtual void SetParam(const QString& PublicFile, const QString& DocumentFile) = 0; // 6
    // As SetParam for a document without variables yet: a new entry starts empty.
    virtual void SetParamNewDoc(const QString& PublicFile, const QString& DocumentFile) = 0; // 7
    virtual void ChangeCurrentPrivateDoc(const QString& DocumentFile) = 0;                   // 8
    virtual void ChangeCurrentPublicDoc(const QString& PublicFile) = 0;                      // 9
    // The property dialog of a variable of Kind (19 to 27), owned by AppHandle's window.
    virtual void CreateField(uint8_t& Result, QString& Name, uint8_t Kind,
                             QWidget* AppHandle) = 0;                                 // 10
    virtual void CopyField(uint8_t& Result, QString& Name, QWidget* AppHandle) = 0;   // 11
    virtual void UpdateField(uint8_t& Result, QString& Name, QWidget* AppHandle) = 0; // 12
    virtual void ConsultField(const QString& Name, QWidget* AppHandle) = 0;           // 13
    // Asks for confirmation first.
    virtual void DeleteField(uint8_t& Result, const QString& Name) = 0;               // 14
    virtual void WizardField(uint8_t& Result, QString& Name, QWidget* AppHandle) = 0; // 15
    virtual void CloseDocument(const QString& DocumentFile) = 0;                      // 16
    // An empty FileName stands for DocumentFile; another name renames the document's entry.
    // The file then holds exactly the current document's variables (an empty list is written
    // where the file held variables before). False when they could not be written (logged).
    virtual bool SavePrivateField(const QString& DocumentFile, const QString& FileName) = 0; // 17
    virtual void SavePublicField(const QString& PublicFile, const QString& FileName) = 0;    // 18
    virtual void CloseAll() = 0;                                                             // 19
    virtual void SaveAllDocuments() = 0;                                                     // 20
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0; // 21
    // A record variable from "key=value" lines; "FieldName" gives its name, made unique. Range 1
    // makes it public.
    virtual void CreateRecordField(uint8_t& Result, const QStringList& Description, QString& Name,
                                   uint8_t Range) = 0; // 22
    // The binding lines of the record variable GetListFieldInput met last.
    virtual void GetRecordBinding(uint8_t& Result, QStringList& Strings) = 0; // 23
    // Result 7 when Name is no record variable.
    virtual void GetFieldBinding(uint8_t& Result, QStringList& Strings,
                                 const QString& Name) = 0; // 24
    virtual void IsRecord(bool& IsRecord) = 0;             // 25
    // Reads the current document's variables again from its working copy ".~dct"; a copy
    // that cannot be read leaves them as they were. True when an automatic counter among them
    // now holds another value (a print advanced it): the document then has a change to save.
    virtual bool ReloadPrivateFields() = 0; // 26
    // Prepares the variable fields of the document named in Info for a print with the given
    // database layer, keeping both. Failures are logged.
    virtual void InitPrint(ITablestore_It* Tablestore, IInfoP_It* Info) = 0; // 27
    // The current document's variables, even none, into FileName; false when they could not
    // be written (logged).
    virtual bool SaveToTemporaryFile(const QString& FileName) = 0; // 28
    // The working list: the named variables and those they depend on.
    virtual void SetListField(const QStringList& Names, bool& Ok) = 0; // 29
    virtual void SetListAllFields() = 0;                               // 30
    // Appends the records of the working list's input variables; the caller owns them.
    virtual void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) = 0; // 31
    virtual void VerifieValueFieldInput(const QString& Name, const QString& Value,
                                        bool& Ok) = 0; // 32
    // Computes the values of every label of the job given to InitPrint into its data file
    // (IInfoP_It.GetDataFile). False when the run failed (failures are logged): the job then
    // prints nothing.
    virtual bool InquireFields() = 0;                                 // 33
    virtual void IsExistField(const QString& Name, bool& Exists) = 0; // 34
    virtual void ReleasePrintInfo() = 0;                              // 35
    // A formula variable "EAN128Formula" (made unique) holding Formula; Range 1 makes it public.
    virtual void CreateEAN128Formula(QString& Name, uint8_t Range,
                                     const QString& Formula) = 0; // 36
    // 1 real, 2 integer, 3 boolean, 4 text; 0 for an unknown name.
    virtual uint8_t GetFieldCharType(const QString& Name) = 0; // 37
    virtual void GetContextFromDyn(QStringList& Names, const QString& DocumentFile,
                                   const QString& PublicFile, uint8_t Kind,
                                   QStringList& Values) = 0; // 38
    // Each name becomes name "=" maximum length.
    virtual void GetDynMaxCharList(QStringList& Names) = 0; // 39
    // Each name of a variable of Kind becomes name "=" its display value.
    virtual void GetDynContent(uint8_t Kind, QStringList& List) = 0; // 40
    // Each known name becomes name "=" the identifier of its kind.
    virtual void GetDynFieldTypes(QStringList& Names) = 0; // 41
    virtual void GetFieldError(const QStringList& Names, QStringList& Errors,
                               QStringList& Details) = 0; // 42
    // The counters the job's counter list marks usable are run by the printer: their
    // per-label flag is cleared and they are remembered.
    virtual void ClearCounterFlags() = 0; // 43
    // Reports to the job's counter list the counters the printer could run; true when at
    // least one was reported.
    virtual bool CollectCounters() = 0; // 44
    // Sets the per-label flag again on every counter remembered by ClearCounterFlags.
    virtual void RestoreCounterFlags() = 0; // 45
    // The counter values the last print run took go back, in the public store as long as no
    // later run took values after them: the printer refused the job before it took any label.
    // False when the public store could not be written (those values stay used up).
    virtual bool GiveBackCounterValues() = 0; // 46
};

inline constexpr TGUID CLASS_Data = TGUID::literal("{7856B7E2-EF75-11D2-B3AB-0040F67455FE}");

} // namespace vantu
