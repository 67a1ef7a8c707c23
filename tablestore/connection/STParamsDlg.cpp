#include "tablestore/connection/STParamsDlg.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

namespace vantu::tablestore {

TFParamsDlg::TFParamsDlg(const QString& Statement, const QStringList& ParamNames)
    : m_statement(Statement), m_names(ParamNames) {}

bool TFParamsDlg::Execute() {
    QStringList values;
    const QString caption = TranslateText(QStringLiteral("Parameters"));
    for (const QString& name : m_names) {
        QString value;
        if (!messages().inputQuery(caption, name, value))
            return false;
        values << value;
    }
    Values = values;
    return true;
}

} // namespace vantu::tablestore
