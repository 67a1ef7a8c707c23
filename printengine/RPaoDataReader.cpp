/*
 * Forwards the calls of TPaoDataSource to the variable data engine's TPAODataFile, so that the
 * page loop depends on the interface alone and not on the engine's header.
 */
#include "printengine/RPaoDataReader.h"

#include "data/DPAODataFile.h"

namespace vantu::printengine {

namespace {

// The page loop's view of the variable data engine's own print-values file.
class TPaoDataReader : public TPaoDataSource {
public:
    explicit TPaoDataReader(const QString& FileName) : m_file(FileName) {}

    void ReadHeader(QStringList& FixedNames, QStringList& FixedValues,
                    QStringList& VariableNames) override {
        m_file.ReadHeader(FixedNames, FixedValues, VariableNames);
    }
    void ReadLabel(QStringList& Values, int32_t K) override { m_file.ReadLabel(Values, K); }
    int32_t LabelCount() override { return m_file.LabelCount(); }
    void CloseStreams() override { m_file.CloseStreams(); }

private:
    data::TPAODataFile m_file;
};

} // namespace

// The caller owns the reader, and the file object inside it lives just as long.
std::unique_ptr<TPaoDataSource> OpenPaoDataFile(const QString& FileName) {
    return std::make_unique<TPaoDataReader>(FileName);
}

} // namespace vantu::printengine
