/*
 * Fronts the field manager for a data object: it hands over the database and print information,
 * chooses the fields and fetches their input list or context lines. State lives in the service, so
 * calls build on each other: InitPrint sets the current files, a list method selects fields, and
 * InquireFields then produces the data file. The field methods log exceptions and return normally,
 * while InitPrint and InquireFields let them through.
 */
#include "data/DData_In.h"

#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"

namespace vantu::data {

namespace {

const QString Unit = QStringLiteral("DData_in");

} // namespace

TData_In::TData_In()
    : m_service(std::make_unique<TSvrMngField>()),
      m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("DataDico"))) {}

TData_In::~TData_In() = default;

void TData_In::SetIdLanguage(int32_t Language) {
    if (m_dictionary)
        m_dictionary->setLanguage(Language);
}

void TData_In::InitPrint(IInterface* Database, IInterface* Info) {
    TInterfaceMg& interfaces = m_service->interfaces();
    // A null Database keeps the table store set earlier, whereas Info is handed on even when null;
    // the current files change only if print information can be read back.
    if (Database != nullptr)
        interfaces.SetTablestore(Database);
    interfaces.SetPrintInfo(Info);
    if (IInfoP_It* info = interfaces.GetPrintInfo())
        m_service->fieldManager().SetParam(info->GetPublicDataFile(), info->GetDocumentFile(),
                                           false);
}

bool TData_In::InquireFields() {
    IInfoP_It* info = m_service->interfaces().GetPrintInfo();
    if (info == nullptr)
        throw EVantuError("No print information: InitPrint was not called");
    return m_service->CreatePaoDataFile();
}

void TData_In::SetListField(const QStringList& Names, bool& Ok) {
    try {
        // An empty list gives Ok false and leaves the manager's current selection as it was.
        Ok = !Names.isEmpty();
        if (Ok)
            m_service->fieldManager().SetListField(Names);
    } catch (const std::exception& E) {
        LogError(Unit, ClassName(), QStringLiteral("SetListField"), QStringLiteral("List Error"),
                 &E, Continuable);
    }
}

void TData_In::SetListAllFields() {
    try {
        m_service->fieldManager().SetListAllFields();
    } catch (const std::exception& E) {
        LogError(Unit, ClassName(), QStringLiteral("SetListField"), QStringLiteral("List Error"),
                 &E, Continuable);
    }
}

void TData_In::GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) {
    try {
        Ok = List != nullptr;
        if (Ok)
            m_service->fieldManager().GetFieldInputList(*List);
    } catch (const std::exception& E) {
        LogError(Unit, ClassName(), QStringLiteral("GetListFieldInput"), QString(), &E,
                 Continuable);
    }
}

void TData_In::GetContextFromDyn(QStringList& Names, const QString& DocumentFile,
                                 const QString& PublicFile, uint8_t Kind, QStringList& Values) {
    try {
        TFieldMg& manager = m_service->fieldManager();
        // The files must be current before names are selected. SetParam takes the public file
        // first, the reverse of this method's own parameters.
        manager.SetParam(PublicFile, DocumentFile, false);
        // With no names the files have still been switched, but Values is untouched.
        if (Names.isEmpty())
            return;
        manager.SetListField(Names);
        manager.GetContextLines(Kind, Values, Names);
    } catch (const std::exception& E) {
        LogError(Unit, ClassName(), QStringLiteral("GetContextFromDyn"), QString(), &E,
                 Continuable);
    }
}

} // namespace vantu::data
