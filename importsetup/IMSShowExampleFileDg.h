#pragma once

#include <QWidget>

class QTableWidget;

// "Show File": the sample text file of a job split into its fields by a text schema.
namespace vantu::importsetup {

class TfmShowFormatFile : public QWidget {
    Q_OBJECT
public:
    explicit TfmShowFormatFile(QWidget* Parent = nullptr);

    // The text file; its schema is the ".sch" of the same name beside it.
    void SetFileName(const QString& Name);
    // Reads the file through its schema into the grid; a file or schema that cannot be read
    // leaves the grid empty. Answers whether it was read.
    bool Open();
    void Close();

    QTableWidget* Grid;

private:
    QString m_fileName;
};

} // namespace vantu::importsetup
