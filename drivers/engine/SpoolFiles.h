#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QFile;

// Each command a driver generates belongs to a group named by a letter (A, B, ...) and is
// appended to that group's sequence file "Seq_<letter>.xxx" as the job runs. At the end of each
// label the family's scenario chooses which groups, in which order, make up the label, and the
// spool-file manager appends those files to the command file "FDFILE.xxx". All files live in
// the job's work folder; a model without one (a model selected for queries) writes no file.
// The files stay open for the model's life and what they hold is kept in memory too: the
// commands of a label reach the sequence files when the label ends, so that a label costs a
// few writes, and the groups emptied after every label never touch the disk. A job's model
// writes its command file in blocks (see SetBlockWrites).
namespace vantu::drvengine {

class TVirtualDrv;

inline constexpr const char* CommandFileName = "FDFILE.xxx";
// "Seq_A.xxx" ...
QString sequenceFileName(char Letter);

class TVirtualFile {
public:
    explicit TVirtualFile(TVirtualDrv& Owner);
    // Deletes the sequence files.
    ~TVirtualFile();
    TVirtualFile(const TVirtualFile&) = delete;
    TVirtualFile& operator=(const TVirtualFile&) = delete;

    // Creates (or empties) the sequence files A up to the letter of Count; a file that cannot
    // be created is skipped.
    void SetSequenceCount(int32_t Count);
    int32_t GetSequenceCount() const { return m_sequenceCount; }
    void SetResetLetters(const QByteArray& Letters) { m_resetLetters = Letters; }
    const QByteArray& GetResetLetters() const { return m_resetLetters; }
    void SetPrefix(bool On, const QByteArray& Text);
    void SetSuffix(bool On, const QByteArray& Text);
    bool GetPrefixSwitch() const { return m_prefixOn; }
    const QByteArray& GetPrefixText() const { return m_prefix; }
    bool GetSuffixSwitch() const { return m_suffixOn; }
    const QByteArray& GetSuffixText() const { return m_suffix; }

    // Appends the bytes to the sequence file of the letter (with the prefix and suffix when
    // switched on); 0, or -1 when the group has no file. A failure fails the label being
    // built: its EndLabel answers -1.
    int32_t WriteSequence(char Letter, const char* Data, qsizetype Length);
    // What the sequence file of the letter holds, written or still to be written.
    QByteArray Content(char Letter) const;
    // The label being built cannot be printed as asked (a field refused or raised): its
    // EndLabel answers -1 and copies nothing of it.
    void FailLabel() { m_labelFailed = true; }
    // At most 26 letters; further letters are dropped.
    void AddLetter(char Letter);
    QByteArray LabelOrder() const { return QByteArray(m_labelOrder.data(), m_orderLength); }
    // The scenario's walk from Letter: 0, or -1 for a wrong step. A walk may go back to an
    // earlier letter; one that comes back to a letter with the same mask would walk forever,
    // and is a wrong step.
    int32_t BuildOrder(int32_t Mask, char Letter);
    // Appends the sequence files of the label order to the command file in 500-byte chunks;
    // false when one is gone from the disk or the command file not written.
    bool CopySequences(QFile& Stream);
    // Block writes: the labels copied to the command file are gathered in memory and written
    // once they make a block (BlockSize) and when the job ends (FlushCommands), with no look at
    // the disk in between; a write that fails fails the label that made it. Off (as a model
    // starts), each label is written as it ends, after a look at the work folder.
    static constexpr qsizetype BlockSize = 64 * 1024;
    void SetBlockWrites(bool On);
    bool GetBlockWrites() const { return m_blockWrites; }
    // Writes what the command file still lacks. False when that fails: the incomplete command
    // file is then removed, so that no part of the job can be sent.
    bool FlushCommands();
    // Empties the sequence files of the reset letters.
    int32_t ResetSequences();
    // Empties the sequence file of the letter, for a family that writes a group anew.
    void ClearSequence(char Letter);
    // Ends the label: the groups that outlive the label reach their files, the chosen groups
    // go to the command file, the reset letters are emptied and the label counter rises. 0, or
    // -1 when anything of the label could not be written: nothing of it is then copied, or the
    // copy is incomplete.
    int32_t EndLabel();
    // The labels of the job copied whole to the command file: a family whose later labels
    // lean on what the first one sent treats every label as the first until one is copied.
    int32_t CopiedLabels() const { return m_copiedLabels; }

    // The chunk sizes of the last copy, for the tests of the 500-byte buffer.
    const QList<qsizetype>& LastChunks() const { return m_lastChunks; }

private:
    // One sequence file: its open file, what it holds, and how much of that is on the disk.
    struct TSequence {
        std::unique_ptr<QFile> File;
        QByteArray Content;
        qsizetype Written = 0;
    };

    QString sequencePath(char Letter) const;
    char lastLetter() const { return static_cast<char>('A' + m_sequenceCount - 1); }
    int32_t walk(int32_t Mask, char Letter);
    // The open sequence file of the letter; null for none. Checked: null also once the file has
    // been removed from the disk.
    TSequence* sequence(char Letter, bool Checked = false);
    void closeSequences();
    // The command file, opened for appending the first time a label is copied; Look: started
    // anew when it was removed since the last look at the folder.
    QFile* commandFile(bool Look);
    bool isResetLetter(char Letter) const { return m_resetLetters.contains(Letter); }
    // True when an entry of the work folder may have been removed since the files were last
    // known to be there: the folder changed. One look at the folder spares one per file.
    bool folderChanged() const;
    void noteFolder();
    void closeFolder();
    // Writes what the groups that outlive the label gained; false when a write fell short.
    bool writeLasting();
    // Appends the groups of the label order to Target; false when one has no file (gone from
    // the disk, when Verify), and Target is then left as it was.
    bool appendSequences(QByteArray& Target, bool Verify);
    // Copies the label to the command file, or to the block; false when it is not written.
    bool copyLabel(QFile& Command);
    // Writes the gathered block; false when a file of the job is gone or the write falls short.
    bool writeBlock();

    TVirtualDrv& m_owner;
    std::array<TSequence, 26> m_sequences;
    std::unique_ptr<QFile> m_command;
    int m_folder = -1; // the work folder, open for its time stamp
    int64_t m_folderStamp = 0;
    QByteArray m_resetLetters;
    int32_t m_sequenceCount = 3;
    int32_t m_copiedLabels = 0;
    bool m_prefixOn = false;
    QByteArray m_prefix;
    bool m_suffixOn = false;
    QByteArray m_suffix;
    // The letters of the label order (each label's walk adds them one by one).
    std::array<char, 26> m_labelOrder{};
    qsizetype m_orderLength = 0;
    // The steps of the current walk, as letter and mask, and the letters they met.
    std::vector<std::pair<char, int32_t>> m_visited;
    std::bitset<256> m_visitedLetters;
    bool m_labelFailed = false;
    QList<qsizetype> m_lastChunks;
    bool m_blockWrites = false;
    // The labels copied and not written yet (block writes).
    QByteArray m_block;
};

// Step modes of a scenario: add the letter then go on, go on then add it, go on without it.
enum TStepMode : int32_t { smAddThenNext = 0, smNextThenAdd = 1, smSkip = 2 };

// The family's choice of groups per label, asked letter by letter from 'A'. Every step must
// set the mode and the next letter (and the next mask); a step that leaves either unset, or
// does not move forward, is a wrong step.
class TVirtualScenario {
public:
    explicit TVirtualScenario(TVirtualDrv& Model) : m_model(Model) {}
    virtual ~TVirtualScenario() = default;

    virtual int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                                   char Letter);
    virtual int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                                  char Letter);
#define VANTU_SCENARIO_STEP(L)                                                                     \
    virtual int32_t Step##L(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {    \
        return 0;                                                                                  \
    }
    VANTU_SCENARIO_STEP(A)
    VANTU_SCENARIO_STEP(B)
    VANTU_SCENARIO_STEP(C)
    VANTU_SCENARIO_STEP(D)
    VANTU_SCENARIO_STEP(E)
    VANTU_SCENARIO_STEP(F)
    VANTU_SCENARIO_STEP(G)
    VANTU_SCENARIO_STEP(H)
    VANTU_SCENARIO_STEP(I) VANTU_SCENARIO_STEP(J) VANTU_SCENARIO_STEP(K) VANTU_SCENARIO_STEP(L)
        VANTU_SCENARIO_STEP(M) VANTU_SCENARIO_STEP(N) VANTU_SCENARIO_STEP(O) VANTU_SCENARIO_STEP(P)
            VANTU_SCENARIO_STEP(Q) VANTU_SCENARIO_STEP(R) VANTU_SCENARIO_STEP(S)
                VANTU_SCENARIO_STEP(T) VANTU_SCENARIO_STEP(U) VANTU_SCENARIO_STEP(V)
                    VANTU_SCENARIO_STEP(W) VANTU_SCENARIO_STEP(X) VANTU_SCENARIO_STEP(Y)
                        VANTU_SCENARIO_STEP(Z)
#undef VANTU_SCENARIO_STEP

        // The step of a letter (StepA ... StepZ), for families that dispatch from the two above.
        int32_t
        StepOf(char Letter, int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter);
    // FirstLabelStep for the first label of the job (label counter 1), NextLabelStep later.
    int32_t NextStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter, char Letter);

protected:
    TVirtualDrv& m_model;
};

// The family's command builder: writes the groups of a label into their sequence files.
class TVirtualSequence {
public:
    explicit TVirtualSequence(TVirtualDrv& Model) : m_model(Model) {}
    virtual ~TVirtualSequence() = default;

    // Writes every group of a label.
    virtual int32_t WriteLabel();
    // Group writers 1 to 26: 1 to 6, 12 and 13 must be supplied by the family, the others
    // answer 0.
    virtual int32_t WriteGroup(int32_t Number);
    virtual QByteArray GetExtraCommand() { return {}; }
    virtual int32_t GetExtraValue() { return -1; }
    // Hooks after the model's settings were read and written.
    virtual void AfterLoad() {}
    virtual void AfterSave() {}
    virtual bool HasData() { return false; }

protected:
    TVirtualDrv& m_model;
};

} // namespace vantu::drvengine
