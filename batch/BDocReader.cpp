/*
 * Answers questions about one label document through COM services created for each call. The
 * printer and format names come from the document service, and a failure there ends as an empty
 * text. ReadFieldInfos joins three services: the document gives its variable names, and the data
 * engine turns them into input fields.
 */
#include "batch/BDocReader.h"

#include "common/zErrorMg.h"
#include "data/IData_IT.h"
#include "platform/com/ComObj.h"
#include "printengine/IInfoP_It.h"
#include "vantu/automation/IGDI_It.h"

namespace vantu::batch {

namespace {

template <ComInterface I> ComPtr<I> create(const TGUID& ClassId) {
    return InterfaceCast<I>(CreateComObject(ClassId));
}

// The document service's answer about the document; empty when it raised.
template <class Query> QString ask(const char* Method, const QString& DocFile, Query query) {
    // An exception is logged and goes no further; a null service gives the empty text without a
    // log entry.
    try {
        if (const ComPtr<IGDI_It> gdi = create<IGDI_It>(CLASS_GDI))
            return query(*gdi);
    } catch (const std::exception& e) {
        LogError(QStringLiteral("BDocReader"), QStringLiteral("TDocReader"),
                 QString::fromLatin1(Method), DocFile, &e, Continuable);
    }
    return QString();
}

} // namespace

TDocReader::TDocReader(QString DocFile, QString DataFile)
    : m_docFile(std::move(DocFile)), m_dataFile(std::move(DataFile)) {}

QString TDocReader::GetPrinterName() const {
    return ask("GetPrinterName", m_docFile,
               [&](IGDI_It& Gdi) { return Gdi.GetPrinterNameOf(m_docFile); });
}

QString TDocReader::GetFormatName() const {
    return ask("GetFormatName", m_docFile,
               [&](IGDI_It& Gdi) { return Gdi.GetFormatNameOf(m_docFile); });
}

// Unlike the name queries, this one lets exceptions through to the caller.
std::vector<std::unique_ptr<TInfoField_Gen>> TDocReader::ReadFieldInfos() const {
    const ComPtr<IInfoP_It> info = create<IInfoP_It>(CLASS_InfoP);
    const ComPtr<IData_IT> data = create<IData_IT>(CLASS_Data);
    const ComPtr<IGDI_It> gdi = create<IGDI_It>(CLASS_GDI);
    std::vector<std::unique_ptr<TInfoField_Gen>> fields;
    if (!info || !data || !gdi)
        return fields;
    info->Reset();
    info->SetDocumentFile(m_docFile);
    info->SetPublicDataFile(m_dataFile);
    // The files are set before the variable list, and the list before its fields are asked for.
    data->SetParam(m_dataFile, m_docFile);
    const QStringList* names = gdi->GetVariableNamesOf(m_docFile);
    bool ok = false;
    data->SetListField(names != nullptr ? *names : QStringList(), ok);
    if (!ok)
        return fields;
    QList<TInfoField_Gen*> list;
    // The fields arrive as plain pointers, and the returned vector takes over their ownership.
    data->GetListFieldInput(&list, ok);
    for (TInfoField_Gen* field : list)
        fields.emplace_back(field);
    return fields;
}

} // namespace vantu::batch
