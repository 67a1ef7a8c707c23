#pragma once

#include <QString>

namespace vantu::data {

// The two files the field manager works on: the public field store and the current document.
class TParamData {
public:
    const QString& GetDocumentFile() const { return m_documentFile; }
    // The document file with its extension replaced by ".~dct" (appended when it has none):
    // the working copy the print road uses, beside the document or, when its folder cannot be
    // written, where the designer writes it too.
    QString GetWorkingCopyName() const;
    const QString& GetPublicFile() const { return m_publicFile; }
    void SetFiles(const QString& PublicFile, const QString& DocumentFile);
    void SetDocumentFile(const QString& Name) { m_documentFile = Name; }
    void SetPublicFile(const QString& Name) { m_publicFile = Name; }

private:
    QString m_publicFile;
    QString m_documentFile;
};

// FileName with its extension (from the last dot of the file's own name) replaced by Ext.
QString ChangeFileExt(const QString& FileName, const QString& Ext);

} // namespace vantu::data
