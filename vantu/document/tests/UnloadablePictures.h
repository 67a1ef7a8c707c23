#pragma once
// Files that name a picture and give none, for the tests of the picture loader and its dialog.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace vantu::document::testing {

// A PNG cut short after its header, and a PDF, written into Folder.
struct TUnloadablePictures {
    explicit TUnloadablePictures(const QString& Folder, const QByteArray& Png)
        : Damaged(QDir(Folder).filePath(QStringLiteral("damaged.png"))),
          Pdf(QDir(Folder).filePath(QStringLiteral("plan.pdf"))) {
        write(Damaged, Png.left(60));
        write(Pdf, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n");
    }
    QString Damaged, Pdf;

private:
    static void write(const QString& Path, const QByteArray& Bytes) {
        QFile out(Path);
        if (out.open(QIODevice::WriteOnly))
            out.write(Bytes);
    }
};

// What the loader tells of a file that does not decode.
inline QString NotSupportedText(const QString& File) {
    return QStringLiteral("The specified file \"") + File +
           QStringLiteral("\" cannot be identified as a supported type.");
}

} // namespace vantu::document::testing
