#include "data/DParamData.h"

#include "platform/path/Path.h"

namespace vantu::data {

QString ChangeFileExt(const QString& FileName, const QString& Ext) {
    // Stored names may use "\" and drive letters: a dot before the last of these belongs to a
    // folder.
    for (qsizetype i = FileName.size() - 1; i >= 0; --i) {
        const QChar ch = FileName[i];
        if (ch == u'.')
            return FileName.left(i) + Ext;
        if (ch == u'\\' || ch == u'/' || ch == u':')
            break;
    }
    return FileName + Ext;
}

QString TParamData::GetWorkingCopyName() const {
    return writableWorkingPath(ChangeFileExt(m_documentFile, QStringLiteral(".~dct")));
}

void TParamData::SetFiles(const QString& PublicFile, const QString& DocumentFile) {
    m_publicFile = PublicFile;
    m_documentFile = DocumentFile;
}

} // namespace vantu::data
