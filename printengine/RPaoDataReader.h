#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// What the page loop reads of a job's print-values file (".~dat", written by the variable data
// engine): the fixed fields with their values, the names of the fields that vary, and the values
// of each stored label, "Lbl1" on.
namespace vantu::printengine {

class TPaoDataSource {
public:
    virtual ~TPaoDataSource() = default;
    virtual void ReadHeader(QStringList& FixedNames, QStringList& FixedValues,
                            QStringList& VariableNames) = 0;
    // Clears Values, then fills them from label K (from 1); a label the file does not hold
    // leaves them empty.
    virtual void ReadLabel(QStringList& Values, int32_t K) = 0;
    // The number of stored labels.
    virtual int32_t LabelCount() = 0;
    virtual void CloseStreams() = 0;
};

// The reader of FileName: opened read-write, else read-only, else a new empty file.
std::unique_ptr<TPaoDataSource> OpenPaoDataFile(const QString& FileName);

} // namespace vantu::printengine
