/*
 * Destroys a document together with the field chains it owns.
 */
#include "data/DDocument.h"

#include "common/zErrorMg.h"

namespace vantu::data {

TDocument::TDocument(const QString& FileName) : FileName(FileName) {}

TDocument::~TDocument() {
    try {
        for (int32_t i = m_fields.Count() - 1; i >= 0; --i) {
            TField_Gen* field = m_fields.GetField(i);
            // The entry leaves the list before its chain is freed, so the list never holds a
            // dangling pointer; going backwards keeps the remaining indexes valid.
            m_fields.Delete(i);
            if (field != nullptr)
                delete field->DetachBaseField();
        }
    } catch (const std::exception& E) {
        LogError(QStringLiteral("DDocument"), ClassName(), QStringLiteral("Destroy"),
                 QStringLiteral("FListPrivateField Error"), &E, Continuable);
    }
}

} // namespace vantu::data
