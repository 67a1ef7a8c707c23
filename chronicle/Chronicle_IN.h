#pragma once

#include "chronicle/Historic.h"
#include "common/zDictionary.h"

#include <QStringList>
#include <memory>

namespace vantu {
class IIniFile_It;
}

namespace vantu::chronicle {

// The print history's working object: the settings of section "Historic parameters" of
// "Vantu.ini", the definition files of "Historic" in the data root, and the definition of the
// current print session. Failures are thrown; the interface logs them.
class TChronicle_IN {
public:
    TChronicle_IN();

    static QString historicDir();
    // The ".str" file of a definition name; refuses a name that is no plain file name, so
    // that nothing is ever written outside the folder.
    static QString definitionFile(const QString& Name);
    // The names of the global definitions: the values of the numbered keys "Historic<n>" there
    // are with n below "NbHistorics", in the order of n.
    static QStringList readGlobals(IIniFile_It& Ini);
    // Names become the global definitions, numbered from 0, in place of those read; the file is
    // not updated.
    static void writeGlobals(IIniFile_It& Ini, const QStringList& Names);

    void SetLanguage(int32_t Language);
    void SetActive(bool Value);
    bool IsActive();
    void SetLocalMode(bool Value);
    bool IsLocalMode();
    void SetCurrentGlobal(const QString& Name);
    QString GetCurrentGlobal();
    void ListGlobals(QStringList& Names);
    void RenameGlobal(const QString& OldName, const QString& NewName);
    void DuplicateGlobal(const QString& SourceName, const QString& NewName);
    void RemoveGlobal(const QString& Name);
    void DeleteLocal(const QString& Name);
    bool HasOwnDefinition(const QString& DocumentPath);
    QString GetReportFile(const QString& Name);
    QString GetEditedName() const { return EditedName; }
    int32_t GetStructure(const QString& Name);
    QString GetDocumentPath(const QString& Name);
    void ListFields(const QString& Name, QStringList& Fields);
    bool OpenSession(const QString& DocumentName);
    bool CloseSession();
    void SetQuantity(const QString& Value);
    void WriteRecord();
    void RenameDefinitionFile(const QString& OldName, const QString& NewName);

    std::unique_ptr<THistoric> Definition;
    QStringList ChosenFields;
    QString EditedName;
    QString EditedReportFile;

private:
    QStringList globals();
    static THistoric loaded(const QString& Name);
    void resetDefinition(const QString& File, const QString& NewName);

    std::unique_ptr<TDictionary> m_dictionary;
};

} // namespace vantu::chronicle
