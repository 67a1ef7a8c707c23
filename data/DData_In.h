#pragma once

#include "data/DSvrMngField.h"

#include <memory>

namespace vantu {
class TDictionary;
}

// The service object of a Data object: its field service and the library's dictionary
// "DataDico".
namespace vantu::data {

class TData_In {
public:
    TData_In();
    virtual ~TData_In();
    TData_In(const TData_In&) = delete;
    TData_In& operator=(const TData_In&) = delete;
    virtual QString ClassName() const { return QStringLiteral("TData_In"); }

    TSvrMngField& service() { return *m_service; }
    void SetIdLanguage(int32_t Language);
    // Keeps both, then makes Info's public store and document current, without writing the
    // catalogue.
    void InitPrint(IInterface* Database, IInterface* Info);
    // False when the run failed or there is no print information.
    bool InquireFields();
    void SetListField(const QStringList& Names, bool& Ok);
    void SetListAllFields();
    void GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok);
    void GetContextFromDyn(QStringList& Names, const QString& DocumentFile,
                           const QString& PublicFile, uint8_t Kind, QStringList& Values);

private:
    std::unique_ptr<TSvrMngField> m_service;
    std::unique_ptr<TDictionary> m_dictionary;
};

} // namespace vantu::data
