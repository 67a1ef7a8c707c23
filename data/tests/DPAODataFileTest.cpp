// The print-values file: its streams as olefile lists them, decoded by a reader written from
// the component-stream encoding.
#include "DataTestSupport.h"
#include "PaoDecoder.h"

#include "data/DPAODataFile.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vantu;
using namespace vantu::data;
using namespace vantu::datatest;

namespace {

class DPAODataFileTest : public TDataTest {
protected:
    QString file() const { return m_home.filePath("Box.~dat"); }
    // Each stream's values, with "wide" or "narrow" for the kind of its first value.
    QJsonObject decoded() { return decodePaoFile(file()); }
    // Builds the shape the decoder gives for a stream: the kind at index 0, the array of values at
    // index 1.
    static QJsonArray list(const QString& Kind, const QStringList& Values) {
        return QJsonArray{Kind, QJsonArray::fromStringList(Values)};
    }
};

} // namespace

TEST_F(DPAODataFileTest, HeaderAndOneStreamPerLabel) {
    const QString wide = QString::fromUtf8("\xe5\x8c\x85 \xe2\x82\xac"); // beyond the code page
    {
        // The inner block ends the writer's life before the decoder opens the same file.
        TPAODataFile values(file());
        values.SaveHeader({"Shop", "@QTY"}, {"Morvi", wide}, {"Lot", "Price"});
        for (int label = 1; label <= 3; ++label)
            TPAODataFile::SaveLabelValues(values, {"A" + QString::number(label), QString(300, 'x')},
                                          label);
    }
    // Asked for only after the writing, so that part runs whether or not olefile is installed.
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QJsonObject streams = decoded();
    // QJsonObject gives its keys sorted, not in the order written; the capital N puts FixedNames
    // before FixeddValues, whose doubled d is part of the stream's name.
    EXPECT_EQ(streams.keys(),
              (QStringList{"FixedNames", "FixeddValues", "Lbl1", "Lbl2", "Lbl3", "VariableNames"}));
    EXPECT_EQ(streams["FixedNames"].toArray(), list("narrow", {"Shop", "@QTY"}));
    EXPECT_EQ(streams["VariableNames"].toArray(), list("narrow", {"Lot", "Price"}));
    // Names are stored narrow and values wide, even when the first value, as here, is plain ASCII.
    EXPECT_EQ(streams["FixeddValues"].toArray(), list("wide", {"Morvi", wide}));
    EXPECT_EQ(streams["Lbl2"].toArray(), list("wide", {"A2", QString(300, 'x')}));
}

TEST_F(DPAODataFileTest, AJobWithoutFixedFieldsAndAnExistingFile) {
    {
        TPAODataFile values(file());
        values.SaveHeader({}, {}, {"Lot"});
        // Longer than the text that replaces it below, so leftovers of the old stream would show
        // up in the decoded list.
        TPAODataFile::SaveLabelValues(values, {"first value, rather long"}, 1);
        TPAODataFile::SaveLabelValues(values, {"kept"}, 2);
    }
    {
        // An existing file is opened, not replaced: a stream written again has its new values.
        TPAODataFile values(file());
        TPAODataFile::SaveLabelValues(values, {"short"}, 1);
        EXPECT_TRUE(values.WideStringListValue.isEmpty()); // the value slot is emptied
    }
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    const QJsonObject streams = decoded();
    // Only the values at index 1 are compared: the kind is taken from a stream's first value, and
    // these streams have none.
    EXPECT_EQ(streams["FixedNames"].toArray()[1].toArray(), QJsonArray());
    EXPECT_EQ(streams["FixeddValues"].toArray()[1].toArray(), QJsonArray());
    EXPECT_EQ(streams["Lbl1"].toArray(), list("wide", {"short"}));
    // Writing label 1 again must leave its neighbour's stream alone.
    EXPECT_EQ(streams["Lbl2"].toArray(), list("wide", {"kept"}));
}

TEST_F(DPAODataFileTest, AFailedWriteEmptiesTheValueSlot) {
    document::TStructuredFile readOnly(m_home.filePath("none.dat"));
    readOnly.Storage = nullptr; // no storage: every write fails
    // The list passes through the file's value slot on its way to the stream, so the slot has to
    // be emptied on the way out of a failed write as well.
    EXPECT_THROW(TPAODataFile::WriteWideStringStream(readOnly, {"a"}, "Lbl1"), std::exception);
    EXPECT_TRUE(readOnly.WideStringListValue.isEmpty());
}

// The readers' side, over files whose encoding the olefile decoder above checks.
TEST_F(DPAODataFileTest, ReadersGetBackHeaderAndLabels) {
    const QString wide = QString::fromUtf8("\xe5\x8c\x85 \xe2\x82\xac");
    {
        TPAODataFile values(file());
        values.SaveHeader({"Shop"}, {wide}, {"Lot", "@QTY"});
        TPAODataFile::SaveLabelValues(values, {"A1", "5"}, 1);
        TPAODataFile::SaveLabelValues(values, {QString(300, 'x'), "2"}, 2);
    }
    TPAODataFile values(file());
    // Every list starts with an old entry, which shows whether a read replaces the content or adds
    // to it.
    QStringList fixedNames{"stale"}, fixedValues{"stale"}, variableNames{"stale"}, label{"stale"};
    values.ReadHeader(fixedNames, fixedValues, variableNames);
    EXPECT_EQ(fixedNames, QStringList{"Shop"});
    EXPECT_EQ(fixedValues, QStringList{wide});
    EXPECT_EQ(variableNames, (QStringList{"Lot", "@QTY"}));
    // The three header streams in the same file are not counted, only the two labels.
    EXPECT_EQ(values.LabelCount(), 2);
    const struct {
        int number;
        QStringList expected;
    } labels[] = {
        {2, {QString(300, 'x'), "2"}},
        {1, {"A1", "5"}},
        {1, {"A1", "5"}}, // read again from the start of its stream
        {3, {}},          // no such label
    };
    // One list serves all four reads, so the missing label 3 must clear what label 1 left in it.
    // The labels are asked for out of order because a reader need not go through the file from the
    // start.
    for (const auto& c : labels) {
        values.ReadLabel(label, c.number);
        EXPECT_EQ(label, c.expected) << c.number;
    }
    EXPECT_TRUE(values.StringListValue.isEmpty());
    EXPECT_TRUE(values.WideStringListValue.isEmpty());
}

TEST_F(DPAODataFileTest, AJobWithoutHeaderStreamsReadsEmptyAndTheFileStaysAsItWas) {
    {
        TPAODataFile values(file());
        TPAODataFile::SaveLabelValues(values, {"only"}, 1);
    }
    // Taken once the writer is gone, to hold the file's final bytes.
    const QByteArray before = vantu::testing::fileBytes(file());
    {
        TPAODataFile values(file());
        QStringList fixedNames{"stale"}, fixedValues{"stale"}, variableNames{"stale"};
        values.ReadHeader(fixedNames, fixedValues, variableNames);
        EXPECT_TRUE(fixedNames.isEmpty());
        EXPECT_TRUE(fixedValues.isEmpty());
        EXPECT_TRUE(variableNames.isEmpty());
        EXPECT_EQ(values.LabelCount(), 1);
    }
    // Compared after the reader is destroyed, so anything it wrote on closing would be noticed
    // too, such as header streams created because they were not found.
    EXPECT_EQ(vantu::testing::fileBytes(file()), before);
}
