// Sequence files, the scenario's walk and the command file built label by label.
#include "EngineTest.h"

#include "platform/testing/Files.h"

#include <QDir>
#include <QFile>

using namespace vantu;
using namespace vantu::drvengine;
using namespace vantu::drvengine::testing;
using vantu::testing::fileBytes;

namespace {

// A scenario whose answers per letter the test sets: mode and next letter.
class TTableScenario : public TVirtualScenario {
public:
    using TVirtualScenario::TVirtualScenario;
    // Mode 0 takes the letter in its turn, 1 puts it behind the letter that follows, 2 leaves it
    // out; another value is an error. Next is the letter the walk asks for afterwards.
    struct Step {
        int32_t Mode;
        char Next;
    };
    QMap<char, Step> Steps;
    int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                           char Letter) override {
        // Still returns 0, so the caller can notice a missing letter only by the outputs that were
        // not set.
        if (!Steps.contains(Letter))
            return 0; // leaves mode and next letter unset
        // The mask never changes, so a walk that returns to a letter meets it with the same mask,
        // which is how the tests provoke an endless walk.
        NextMask = Mask;
        Mode = Steps[Letter].Mode;
        NextLetter = Steps[Letter].Next;
        return 0;
    }
    int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                          char Letter) override {
        return FirstLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
    }
};

class SpoolFiles : public EngineTest {
protected:
    void SetUp() override {
        m_model = jobModel();
        auto scenario = std::make_unique<TTableScenario>(*m_model);
        // The model owns the scenario; this pointer is taken before the move and is valid only as
        // long as the model keeps that scenario.
        m_scenario = scenario.get();
        m_model->SetScenario(std::move(scenario));
    }
    // Walks the steps from letter A with mask 0 and gives back the letters in the order their
    // files would be copied. The order must be read before EndLabel, which clears it for the next
    // call.
    QByteArray order(int32_t Count, const QMap<char, TTableScenario::Step>& Steps,
                     int32_t* Result = nullptr) {
        m_model->SetSequenceCount(Count);
        m_scenario->Steps = Steps;
        TVirtualFile& files = m_model->Files();
        const int32_t result = files.BuildOrder(0, 'A');
        if (Result)
            *Result = result;
        const QByteArray letters = files.LabelOrder();
        files.EndLabel(); // empties the order
        return letters;
    }
    QByteArray commandFile() const { return fileBytes(workFile("FDFILE.xxx")); }

    std::unique_ptr<testfamily::TTestDrv> m_model;
    TTableScenario* m_scenario = nullptr;
};

TEST_F(SpoolFiles, TheScenarioChoosesTheGroupsAndTheirOrder) {
    using S = TTableScenario::Step;
    // With three sequences the letters are A to C, so the step to D ends the walk.
    EXPECT_EQ(QByteArray("ABC"), order(3, {{'A', S{0, 'B'}}, {'B', S{0, 'C'}}, {'C', S{0, 'D'}}}));
    EXPECT_EQ(QByteArray("BC"), order(3, {{'A', S{2, 'B'}}, {'B', S{0, 'C'}}, {'C', S{0, 'D'}}}));
    EXPECT_EQ(QByteArray("BA"), order(2, {{'A', S{1, 'B'}}, {'B', S{0, 'C'}}}));
    // A step may jump over letters; the walk ends past the last sequence letter.
    EXPECT_EQ(QByteArray("AC"), order(3, {{'A', S{0, 'C'}}, {'C', S{0, 'Z'}}}));
    // ... or go back to a letter it passed over.
    EXPECT_EQ(QByteArray("ACB"), order(3, {{'A', S{0, 'C'}}, {'C', S{0, 'B'}}, {'B', S{0, 'Z'}}}));
    EXPECT_TRUE(m_messages.records().empty());
}

TEST_F(SpoolFiles, AWrongStepFailsTheLabelWithTheSequenceBox) {
    using S = TTableScenario::Step;
    struct Case {
        const char* what;
        QMap<char, S> steps;
    };
    // Going back is not wrong in itself, as the order ACB above shows; the last case fails because
    // A has already been visited with that mask. The second case has no entry for B, so its mode
    // stays unset.
    const Case cases[] = {
        {"unknown mode", {{'A', S{0, 'B'}}, {'B', S{3, 'C'}}}},
        {"mode left unset", {{'A', S{0, 'B'}}}},
        {"a step that does not move on", {{'A', S{0, 'A'}}}},
        {"a walk that comes back with the same mask", {{'A', S{0, 'B'}}, {'B', S{2, 'A'}}}},
    };
    for (const Case& c : cases) {
        // Without this a box from an earlier case would satisfy the check for this one.
        m_messages.clear();
        int32_t result = 0;
        order(3, c.steps, &result);
        EXPECT_EQ(-1, result) << c.what;
        ASSERT_FALSE(m_messages.records().empty()) << c.what;
        EXPECT_EQ(QString("Wrong sequence number."), m_messages.records()[0].text);
        EXPECT_EQ(mtError, m_messages.records()[0].type);
    }
}

TEST_F(SpoolFiles, EndLabelCopiesTheChosenFilesInChunksOf500) {
    using S = TTableScenario::Step;
    m_model->SetSequenceCount(2);
    m_model->SetResetLetters("B");
    m_scenario->Steps = {{'A', S{0, 'B'}}, {'B', S{0, 'C'}}};
    // The factor 7 is odd, so the bytes run through all 256 values, zero included, and repeat
    // after 256. As 500 is no multiple of 256, a chunk copied twice or out of place would change
    // the result.
    QByteArray first(1234, '\0');
    for (int i = 0; i < first.size(); ++i)
        first[i] = static_cast<char>(i * 7);
    ASSERT_EQ(0, m_model->WriteSequence('A', first.constData(), first.size()));
    ASSERT_EQ(0, m_model->WriteCommand('B', "label 1\r\n"));
    EXPECT_EQ(0, m_model->EndLabel());
    // A's 1234 bytes make 500 + 500 + 234; B starts a chunk of its own with the 9 bytes of "label
    // 1" and its CR LF.
    EXPECT_EQ((QList<qsizetype>{500, 500, 234, 9}), m_model->Files().LastChunks());
    EXPECT_EQ(first + "label 1\r\n", commandFile());
    EXPECT_EQ(2, m_model->GetLabelCounter());

    // B was emptied, A keeps its content for the next label.
    ASSERT_EQ(0, m_model->WriteCommand('B', "label 2\r\n"));
    EXPECT_EQ(0, m_model->EndLabel());
    EXPECT_EQ(first + "label 1\r\n" + first + "label 2\r\n", commandFile());
    EXPECT_EQ(first, fileBytes(workFile("Seq_A.xxx")));
    EXPECT_EQ(QByteArray(), fileBytes(workFile("Seq_B.xxx")));
}

// The failed write is remembered until EndLabel, which then drops the whole label, including the
// part of A that was written well.
TEST_F(SpoolFiles, AFailedWriteFailsTheLabelAndNothingOfItIsCopied) {
    using S = TTableScenario::Step;
    m_model->SetSequenceCount(2);
    m_model->SetResetLetters("AB");
    m_scenario->Steps = {{'A', S{0, 'B'}}, {'B', S{0, 'C'}}};
    ASSERT_EQ(0, m_model->WriteCommand('A', "good\n"));
    EXPECT_EQ(0, m_model->EndLabel());

    ASSERT_EQ(0, m_model->WriteCommand('A', "half\n"));
    // C is beyond the sequence files: there is no file to append to.
    EXPECT_EQ(-1, m_model->WriteCommand('C', "lost\n"));
    EXPECT_EQ(-1, m_model->EndLabel());
    EXPECT_EQ(QByteArray("good\n"), commandFile());
    EXPECT_EQ(3, m_model->GetLabelCounter()); // the counter still rises

    // The next label starts clean.
    ASSERT_EQ(0, m_model->WriteCommand('A', "next\n"));
    // "half" does not turn up here either, so A was emptied although its label failed.
    EXPECT_EQ(0, m_model->EndLabel());
    EXPECT_EQ(QByteArray("good\nnext\n"), commandFile());
}

TEST_F(SpoolFiles, AnUnreadableSequenceFileFailsTheLabel) {
    using S = TTableScenario::Step;
    m_model->SetSequenceCount(2);
    m_scenario->Steps = {{'A', S{0, 'B'}}, {'B', S{0, 'C'}}};
    ASSERT_EQ(0, m_model->WriteCommand('A', "a\n"));
    // B was never written to, but its file exists since SetSequenceCount; a missing file is an
    // error, while an empty one is not.
    ASSERT_TRUE(QFile::remove(workFile("Seq_B.xxx")));
    EXPECT_EQ(-1, m_model->EndLabel());
    ASSERT_FALSE(m_messages.records().empty());
    EXPECT_EQ(QString("File sequence error writing on the disk."), m_messages.records()[0].text);
}

TEST_F(SpoolFiles, PrefixSuffixAndTrailerSurroundEachCommand) {
    using S = TTableScenario::Step;
    m_model->SetSequenceCount(1);
    m_scenario->Steps = {{'A', S{0, 'B'}}};
    m_model->SetPrefixText(true, "<");
    m_model->SetSuffixText(true, ">");
    m_model->SetTrailerLength(1);
    ASSERT_EQ(0, m_model->WriteCommand('A', "CMD"));
    ASSERT_EQ(0, m_model->EndLabel());
    // The trailer is one zero byte between command and suffix. The length 6 is given because the
    // text would otherwise end at that byte.
    EXPECT_EQ(QByteArray("<CMD\0>", 6), commandFile());
}

TEST_F(SpoolFiles, SequenceFilesLiveInTheWorkFolderAndGoWithTheModel) {
    m_model->SetSequenceCount(4);
    // The files are there as soon as the count is set, before anything is written.
    for (const char* name : {"Seq_A.xxx", "Seq_B.xxx", "Seq_C.xxx", "Seq_D.xxx"})
        EXPECT_TRUE(QFile::exists(workFile(name))) << name;
    m_model.reset();
    EXPECT_TRUE(QDir(m_work.path()).entryList({"Seq_*"}, QDir::Files).isEmpty());
}

TEST_F(SpoolFiles, AModelForQueriesWritesNoFile) {
    m_model.reset(); // takes its sequence files along
    // The first folder is left null, where jobModel() gives the work folder; such a model refuses
    // writes with -1.
    testfamily::TTestDrv query(TDriverPlace{QString(), m_work.path()}, "Test 300", 300);
    query.SetSequenceCount(3);
    EXPECT_EQ(-1, query.WriteCommand('A', "x"));
    EXPECT_TRUE(QDir(m_work.path()).entryList({"Seq_*", "FDFILE*"}, QDir::Files).isEmpty());
    // A file name joined to a null folder would be relative and land in the current folder, so
    // that one is searched too.
    EXPECT_TRUE(QDir::current().entryList({"Seq_*", "FDFILE*"}, QDir::Files).isEmpty());
}

} // namespace
