/*
 * Collects one value per statement parameter, from the installed window when the source yields
 * one, otherwise through one input box per name. Either way Values is assigned only once the whole
 * set is in, so a cancel half-way leaves it as it was.
 */
#include "tablestore/connection/STParamsDlg.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <utility>

namespace vantu::tablestore {

namespace {

TParamsDlgFormSource& formSource() {
    static TParamsDlgFormSource source = nullptr;
    return source;
}

} // namespace

TParamsDlgFormSource SetParamsDlgFormSource(TParamsDlgFormSource Source) {
    return std::exchange(formSource(), Source);
}

TFParamsDlg::TFParamsDlg(const QString& Statement, const QStringList& ParamNames)
    : m_statement(Statement), m_names(ParamNames) {}

bool TFParamsDlg::Execute() {
    QStringList values;
    if (std::unique_ptr<IParamsDlgForm> form = formSource() ? formSource()() : nullptr) {
        // A wrong count is treated like Cancel, so a caller can pair names and values by index.
        if (!form->Ask(m_statement, m_names, values) || values.size() != m_names.size())
            return false;
        Values = values;
        return true;
    }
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
