#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

namespace vantu {

// The print history: records, for every printed label, one entry of a history definition (a
// global one chosen by name, or a document's own), and keeps the definitions. A print session
// runs from OpenSession to CloseSession; records are written only when a definition was found.
// Names are bare (no folder, no extension) unless an operation says otherwise. Operations in
// slot order (1 to 39).
class IChronicle_IT : public IInterface {
public:
    VANTU_INTERFACE(IChronicle_IT, IInterface, "{0D348F79-C624-4D6C-9AE1-93B80D448948}");

    virtual void SetLanguage(int32_t Language) = 0; // 1
    // The history on or off.
    virtual void SetActive(WordBool Value) = 0; // 2
    virtual WordBool IsActive() = 0;            // 3
    // Local: each document has its own definition; global: one definition serves them all.
    virtual void SetLocalMode(WordBool Value) = 0; // 4
    virtual bool IsLocalMode() = 0;                // 5
    // The global definition in use.
    virtual void SetCurrentGlobal(const QString& Name) = 0; // 6
    virtual QString GetCurrentGlobal() = 0;                 // 7
    // Adds the names of the global definitions to Names, in their order.
    virtual void ListGlobals(QStringList& Names) = 0; // 8
    virtual void EditGlobal(const QString& Name, QStringList& PublicFields,
                            QStringList& OtherFields,
                            WId AppHandle) = 0;                                          // 9
    virtual void RenameGlobal(const QString& OldName, const QString& NewName) = 0;       // 10
    virtual void DuplicateGlobal(const QString& SourceName, const QString& NewName) = 0; // 11
    virtual void RemoveGlobal(const QString& Name) = 0;                                  // 12
    virtual void EditLocal(const QString& Name, QStringList& PublicFields, QStringList& OtherFields,
                           WId AppHandle) = 0;         // 13
    virtual void DeleteLocal(const QString& Name) = 0; // 14
    // A definition named after the document exists and is bound to its path (extension left
    // out, letter case ignored).
    virtual WordBool HasOwnDefinition(const QString& DocumentPath) = 0;    // 15
    virtual QString GetReportFile(const QString& Name) = 0;                // 16
    virtual QString GetEditedName() = 0;                                   // 17
    virtual int32_t GetStructure(const QString& Name) = 0;                 // 18
    virtual QString GetDocumentPath(const QString& Name) = 0;              // 19
    virtual void ListFields(const QString& Name, QStringList& Fields) = 0; // 20
    // Local mode: the definition named DocumentName; global mode: the current global one.
    virtual WordBool OpenSession(const QString& DocumentName) = 0; // 21
    virtual WordBool CloseSession() = 0;                           // 22
    virtual void SetLabelName(const QString& Value) = 0;           // 23
    virtual void SetPort(const QString& Value) = 0;                // 24
    virtual void SetPrinter(const QString& Value) = 0;             // 25
    virtual void SetPrintername(const QString& Value) = 0;         // 26
    virtual void SetFormatName(const QString& Value) = 0;          // 27
    virtual void SetFormatSize(const QString& Value) = 0;          // 28
    // The integer the text spells; other text raises a conversion error.
    virtual void SetQuantity(const QString& Value) = 0; // 29
    virtual void SetOperator(const QString& Value) = 0; // 30
    // One line "name=value" per variable of the label.
    virtual void SetValues(const QStringList& Values) = 0; // 31
    // One record with the values set, when the session found its definition.
    virtual void WriteRecord() = 0;                                                        // 32
    virtual void SetAutoCommit(WordBool Value) = 0;                                        // 33
    virtual void SetFilename(const QString& Value) = 0;                                    // 34
    virtual void SetTransmission(const QString& Value) = 0;                                // 35
    virtual void Commit() = 0;                                                             // 36
    virtual void Flush() = 0;                                                              // 37
    virtual void RenameDefinitionFile(const QString& OldName, const QString& NewName) = 0; // 38
    virtual void SetHeader(const QStringList& Names) = 0;                                  // 39
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIChronicle_itProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIChronicle_itExportName = "GetIChronicle_it";

} // namespace vantu
