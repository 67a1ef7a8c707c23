/*
 * Gathers the labels of several prints in one work file. The constructor starts the file and
 * writes its header, and later prints append labels only. The file is closed after each addition,
 * and a running count keeps the label numbers continuous.
 */
#include "printengine/RDataFileMg.h"

#include "data/DPAODataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantu::printengine {

TDataFileMg::TDataFileMg(const QString& DataFile, int32_t Count) {
    const QFileInfo data(DataFile);
    // Only the last extension is replaced: "a.b.dat" gives "a.b.wrk".
    m_workFileName = data.dir().filePath(data.completeBaseName() + QStringLiteral(".wrk"));
    // A file left by an earlier session would mix its labels with these.
    QFile::remove(m_workFileName);
    m_file = std::make_unique<data::TPAODataFile>(m_workFileName);
    addLabels(DataFile, Count, true);
}

TDataFileMg::~TDataFileMg() = default;

void TDataFileMg::Append(const QString& DataFile, int32_t Count) {
    if (!m_file)
        m_file = std::make_unique<data::TPAODataFile>(m_workFileName);
    addLabels(DataFile, Count, false);
}

void TDataFileMg::Close() {
    m_file.reset();
}

void TDataFileMg::addLabels(const QString& DataFile, int32_t Count, bool WriteHeader) {
    QStringList fixedNames, fixedValues, variableNames;
    {
        bool opened = false;
        data::TPAODataFile source(DataFile, opened);
        if (opened)
            source.ReadHeader(fixedNames, fixedValues, variableNames);
        if (WriteHeader)
            m_file->SaveHeader(QStringList(), QStringList(), variableNames + fixedNames);
        for (int32_t n = 1; n <= Count; ++n) {
            QStringList values;
            if (opened && !variableNames.isEmpty())
                source.ReadLabel(values, n);
            // Fixed values follow the variable ones, in the same column order as the names in the
            // header.
            values += fixedValues;
            // m_count still holds the earlier total: with 3 labels stored, appending 2 writes
            // numbers 4 and 5.
            data::TPAODataFile::SaveLabelValues(*m_file, values, m_count + n);
        }
    }
    m_file->Commit();
    // Closed between prints, so that the labels collected so far can be read.
    m_file.reset();
    m_count += Count;
}

} // namespace vantu::printengine
