#pragma once

#include "vantu/document/ZStructuredFile.h"

#include <QString>

// The checks made before a file is opened as a label: a label document of this system (a
// compound file whose "Document" stream holds the document properties), or a label file of the
// earlier product (the five bytes "LvL02" first). A refused file is reported, by the file's
// name, unless the caller checks silently.
namespace vantu::designer {

class TFileVerif : public document::TStructuredFile {
public:
    // Opened: the file opened as a compound file (it is reported when it did not).
    TFileVerif(const QString& FileName, bool& Opened, bool ShowMessages);

    bool Check();

private:
    void ShowError() const;

    QString m_name;
    bool m_showMessages;
};

class TLvFileVerif {
public:
    explicit TLvFileVerif(const QString& FileName);

    bool Check();

private:
    void ShowError() const;

    QString m_fileName;
    bool m_opened = false;
};

// The message of a refused file.
QString UnsupportedFileMessage(const QString& Name);

} // namespace vantu::designer
