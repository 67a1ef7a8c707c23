#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace vantu::data {
class TPAODataFile;
}

// The work file of a data session: the labels of several prints of one document, collected
// from each print's data file so that the end of the session prints them as one job.
namespace vantu::printengine {

class TDataFileMg {
public:
    // The work file beside DataFile, with the extension ".wrk": the data file's variable names
    // followed by its fixed names, and its first Count labels, each followed by the fixed
    // values.
    TDataFileMg(const QString& DataFile, int32_t Count);
    ~TDataFileMg();
    TDataFileMg(const TDataFileMg&) = delete;
    TDataFileMg& operator=(const TDataFileMg&) = delete;

    // The first Count labels of DataFile after those held; the header stays.
    void Append(const QString& DataFile, int32_t Count);
    // The file stays on disk.
    void Close();

    QString WorkFileName() const { return m_workFileName; }
    int32_t Count() const { return m_count; }

private:
    void addLabels(const QString& DataFile, int32_t Count, bool WriteHeader);

    QString m_workFileName;
    int32_t m_count = 0;
    std::unique_ptr<data::TPAODataFile> m_file;
};

} // namespace vantu::printengine
