#include "printengine/RPaoDataReader.h"

#include "vantu/document/ZStructuredFile.h"

namespace vantu::printengine {

using namespace document;

namespace {

class TPaoDataReader : public TPaoDataSource, private TStructuredFile {
public:
    explicit TPaoDataReader(const QString& FileName) : TStructuredFile(FileName) {}

    void ReadHeader(QStringList& FixedNames, QStringList& FixedValues,
                    QStringList& VariableNames) override {
        FixedNames = readList(QStringLiteral("FixedNames"), vkStringList);
        FixedValues = readList(QStringLiteral("FixeddValues"), vkWideStringList);
        VariableNames = readList(QStringLiteral("VariableNames"), vkStringList);
    }
    void ReadLabel(QStringList& Values, int32_t K) override {
        Values.clear();
        Values = readList(QStringLiteral("Lbl") + QString::number(K), vkWideStringList);
    }
    int32_t LabelCount() override { return CountElements(QStringLiteral("Lbl"), 3); }
    void CloseStreams() override { TStructuredFile::CloseStreams(); }

private:
    // The list the stream holds, empty when it holds none; the stream is closed again.
    QStringList readList(const QString& Stream, int Kind) {
        QStringList& slot = Kind == vkStringList ? StringListValue : WideStringListValue;
        slot.clear();
        OpenRead(Stream);
        QStringList values;
        if (ReadValue(Stream, Kind))
            values.swap(slot);
        CloseStream(Stream);
        return values;
    }
};

} // namespace

std::unique_ptr<TPaoDataSource> OpenPaoDataFile(const QString& FileName) {
    return std::make_unique<TPaoDataReader>(FileName);
}

} // namespace vantu::printengine
