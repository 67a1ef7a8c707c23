/*
 * Gathers a label's printer commands in one memory buffer per letter and copies them to the
 * command file in an order that a scenario decides. WriteSequence fills the buffers; EndLabel then
 * walks the scenario from letter A, writes the lasting letters to their own files, appends the
 * ordered buffers to the command file and clears the letters marked for reset. SetSequenceCount
 * has to come first, because a letter without an open file refuses writes. With block writes on,
 * finished labels gather in m_block until it is large enough, so FlushCommands is needed for the
 * remainder.
 */
#include "drivers/engine/SpoolFiles.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/VirtualDrv.h"

#include <QFile>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vantu::drvengine {

namespace {

// Affects just the lengths noted in m_lastChunks; the bytes themselves are copied whole.
constexpr qsizetype CopyChunk = 500;
constexpr qsizetype MaxOrderLetters = 26;

// Writes go straight to the end of the file.
constexpr QIODevice::OpenMode Direct =
    QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered;

// False once the open file has been removed from its folder.
bool onDisk(const QFile& File) {
    struct stat status {};
    // An open file stays usable after its removal, so a successful write proves nothing; a link
    // count of 0 shows that the name is gone.
    return File.handle() >= 0 && ::fstat(File.handle(), &status) == 0 && status.st_nlink > 0;
}

// The time a folder last changed, in nanoseconds; -1 when it cannot be asked.
int64_t changeStamp(int Folder) {
    struct stat status {};
    if (Folder < 0 || ::fstat(Folder, &status) != 0)
        return -1;
    // Two seconds and 5 nanoseconds give 2000000005. A folder's time moves when an entry is added,
    // removed or renamed, not when a file inside it is written, so the label writes do not disturb
    // it.
    return static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

} // namespace

QString sequenceFileName(char Letter) {
    return QStringLiteral("Seq_") + QChar::fromLatin1(Letter) + QStringLiteral(".xxx");
}

TVirtualFile::TVirtualFile(TVirtualDrv& Owner) : m_owner(Owner) {}

// The block goes out first, while the command file, the sequence files and the folder handle that
// writeBlock uses are still open. The owner must still be able to give its work folder at this
// point.
TVirtualFile::~TVirtualFile() {
    // A job that did not end through FlushCommands still leaves what it copied on the disk.
    if (!m_block.isEmpty())
        writeBlock();
    m_command.reset();
    closeSequences();
    closeFolder();
}

// A cheap test made before the files are looked at one by one. A folder that cannot be asked
// counts as changed, so doubt leads to the full check.
bool TVirtualFile::folderChanged() const {
    const int64_t stamp = changeStamp(m_folder);
    return stamp < 0 || stamp != m_folderStamp;
}

void TVirtualFile::noteFolder() {
    // The file system stamps changes with a coarse clock: a change made within a few
    // milliseconds of the last one can carry the same stamp. A stamp that recent is not trusted,
    // so the next look checks every file.
    const int64_t stamp = changeStamp(m_folder);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t nanoseconds = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    constexpr int64_t Settled = 50 * 1000000;
    // No real stamp equals -2, so folderChanged then answers true. A change 20 ms old (20000000
    // ns) is not above the 50000000 of Settled and gives -2; one 80 ms old is kept.
    m_folderStamp = stamp >= 0 && nanoseconds - stamp > Settled ? stamp : -2;
}

void TVirtualFile::closeFolder() {
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = -1;
}

// Removes the files from the disk and drops the buffers with them. It runs over m_sequenceCount,
// so it must be called before that count is changed.
void TVirtualFile::closeSequences() {
    for (int32_t i = 0; i < m_sequenceCount; ++i) {
        TSequence& s = m_sequences[static_cast<size_t>(i)];
        if (s.File) {
            s.File->close();
            QFile::remove(s.File->fileName());
        }
        s = TSequence{};
    }
}

QString TVirtualFile::sequencePath(char Letter) const {
    return m_owner.GetWorkFolder() + QLatin1Char('/') + sequenceFileName(Letter);
}

// Gives null for a letter out of range, for one whose file could not be opened and, when Checked,
// for one whose file was removed. The pointer leads into m_sequences and is not the caller's to
// free.
TVirtualFile::TSequence* TVirtualFile::sequence(char Letter, bool Checked) {
    if (Letter < 'A' || Letter > lastLetter())
        return nullptr;
    TSequence& s = m_sequences[static_cast<size_t>(Letter - 'A')];
    if (!s.File || (Checked && !onDisk(*s.File)))
        return nullptr;
    return &s;
}

void TVirtualFile::SetSequenceCount(int32_t Count) {
    // Uses the old count, so that files of letters beyond the new one are removed too.
    closeSequences();
    m_sequenceCount = 0;
    // One file per letter from A to Z: a count of 30 becomes 26, a negative one 0.
    Count = qBound(0, Count, 26);
    if (!m_owner.GetWorkFolder().isEmpty())
        for (int32_t i = 0; i < Count; ++i) {
            auto file = std::make_unique<QFile>(sequencePath(static_cast<char>('A' + i)));
            // A file that cannot be made stays missing: writes to it fail.
            if (file->open(Direct | QIODevice::Truncate))
                m_sequences[static_cast<size_t>(i)].File = std::move(file);
        }
    m_sequenceCount = Count;
    if (!m_owner.GetWorkFolder().isEmpty() && m_folder < 0)
        m_folder = ::open(QFile::encodeName(m_owner.GetWorkFolder()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Noted after the files are made, since making them changes the folder's time.
    noteFolder();
}

void TVirtualFile::SetPrefix(bool On, const QByteArray& Text) {
    m_prefixOn = On;
    m_prefix = Text;
}

void TVirtualFile::SetSuffix(bool On, const QByteArray& Text) {
    m_suffixOn = On;
    m_suffix = Text;
}

// Appends to the letter's buffer in memory; no file is touched here. Length must not be negative,
// and Data must not point into the same buffer, which the resize may move.
int32_t TVirtualFile::WriteSequence(char Letter, const char* Data, qsizetype Length) {
    TSequence* s = m_owner.GetWorkFolder().isEmpty() ? nullptr : sequence(Letter);
    // Only the files of the groups exist; a letter beyond them has nowhere to go.
    if (s == nullptr) {
        // Remembered until EndLabel, which then refuses the whole label even if the caller ignores
        // the -1.
        m_labelFailed = true;
        return -1;
    }
    // One piece of room for the three parts, in the group's buffer kept from label to label.
    const qsizetype prefix = m_prefixOn ? m_prefix.size() : 0;
    const qsizetype suffix = m_suffixOn ? m_suffix.size() : 0;
    const qsizetype at = s->Content.size();
    // With a prefix of 2 bytes, 10 of data and a suffix of 1, the buffer grows by 13 and the data
    // starts at offset 2 of the new room.
    s->Content.resize(at + prefix + Length + suffix);
    char* out = s->Content.data() + at;
    if (prefix > 0)
        memcpy(out, m_prefix.constData(), static_cast<size_t>(prefix));
    if (Length > 0)
        memcpy(out + prefix, Data, static_cast<size_t>(Length));
    if (suffix > 0)
        memcpy(out + prefix + Length, m_suffix.constData(), static_cast<size_t>(suffix));
    return 0;
}

QByteArray TVirtualFile::Content(char Letter) const {
    if (Letter < 'A' || Letter > lastLetter())
        return {};
    return m_sequences[static_cast<size_t>(Letter - 'A')].Content;
}

void TVirtualFile::AddLetter(char Letter) {
    if (m_orderLength < MaxOrderLetters)
        m_labelOrder[static_cast<size_t>(m_orderLength++)] = Letter;
}

// Letters already in m_labelOrder stay ahead of those found here; EndLabel empties the order, not
// this method.
int32_t TVirtualFile::BuildOrder(int32_t Mask, char Letter) {
    m_visited.clear();
    m_visitedLetters.reset();
    return walk(Mask, Letter);
}

// Follows the scenario from letter to letter, one recursion per step. A letter past the last one
// ends the walk with 0; a step without a usable mode or next letter reports an error and gives -1.
int32_t TVirtualFile::walk(int32_t Mask, char Letter) {
    if (Letter > lastLetter())
        return 0;
    int32_t nextMask = Mask;
    // These starting values make a missing scenario, or one that fills nothing in, end in the
    // error branch.
    int32_t mode = -1;
    char nextLetter = 0;
    TVirtualScenario* scenario = m_owner.GetScenario();
    if (scenario != nullptr)
        scenario->NextStep(Mask, nextMask, mode, nextLetter, Letter);
    const std::pair<char, int32_t> step(Letter, Mask);
    // Only a letter met before can repeat a step: the others need no search.
    const auto letter = static_cast<unsigned char>(Letter);
    // The same letter with the same mask would lead round in a circle for ever. Coming back to a
    // letter with a different mask is allowed, so a letter can stand in the order more than once.
    if ((m_visitedLetters.test(letter) &&
         std::find(m_visited.begin(), m_visited.end(), step) != m_visited.end()) ||
        nextLetter == 0)
        mode = -1;
    m_visitedLetters.set(letter);
    m_visited.push_back(step);
    switch (mode) {
    case smAddThenNext:
        AddLetter(Letter);
        return walk(nextMask, nextLetter);
    // Places the letter behind all that follows it: if A is such a step to B, and B is added and
    // then ends the walk, the order is B, A.
    case smNextThenAdd: {
        const int32_t result = walk(nextMask, nextLetter);
        AddLetter(Letter);
        return result;
    }
    case smSkip:
        return walk(nextMask, nextLetter);
    default:
        showDriverError(SWrongSequence);
        return -1;
    }
}

// Appends the buffers in label order to Target. If a letter has no file, Target is cut back to its
// former length, so that labels already gathered in it stay whole.
bool TVirtualFile::appendSequences(QByteArray& Target, bool Verify) {
    m_lastChunks.clear();
    const qsizetype start = Target.size();
    for (qsizetype i = 0; i < m_orderLength; ++i) {
        const char letter = m_labelOrder[static_cast<size_t>(i)];
        const TSequence* s = sequence(letter, Verify);
        if (s == nullptr) {
            Target.truncate(start);
            return false;
        }
        const qsizetype size = s->Content.size();
        // A buffer of 1200 bytes is noted as 500, 500 and 200.
        for (qsizetype at = 0; at < size; at += CopyChunk)
            m_lastChunks.append(qMin(CopyChunk, size - at));
        if (size > 0) {
            const qsizetype end = Target.size();
            Target.resize(end + size);
            memcpy(Target.data() + end, s->Content.constData(), static_cast<size_t>(size));
        }
    }
    return true;
}

bool TVirtualFile::CopySequences(QFile& Stream) {
    QByteArray label;
    // A file removed while the label was built leaves the label incomplete.
    const bool verify = folderChanged();
    if (!appendSequences(label, verify))
        return false;
    if (verify)
        noteFolder();
    // A short write counts as a failure too.
    return Stream.write(label) == label.size();
}

// Turning block writes off flushes first, since later labels go directly to the file and would
// otherwise overtake those still in the block.
void TVirtualFile::SetBlockWrites(bool On) {
    if (m_blockWrites && !On)
        FlushCommands();
    m_blockWrites = On;
    // The extra quarter lets the label that passes BlockSize fit without moving the buffer, as
    // long as it is not larger than that.
    if (On)
        m_block.reserve(BlockSize + BlockSize / 4);
}

bool TVirtualFile::copyLabel(QFile& Command) {
    if (!m_blockWrites)
        return CopySequences(Command);
    // No look at the disk here: writeBlock makes it once for the whole block.
    if (!appendSequences(m_block, false))
        return false;
    return m_block.size() < BlockSize || writeBlock();
}

bool TVirtualFile::writeBlock() {
    const QByteArray block = std::exchange(m_block, QByteArray());
    m_block.reserve(BlockSize + BlockSize / 4);
    // One look at the folder per block: a sequence file removed since the last one fails the
    // label that writes the block; a command file removed is started anew.
    if (folderChanged()) {
        for (int32_t i = 0; i < m_sequenceCount; ++i) {
            const char letter = static_cast<char>('A' + i);
            // A letter whose file was never opened is passed over; one that had a file and lost it
            // stops the block.
            if (sequence(letter) != nullptr && sequence(letter, true) == nullptr)
                return false;
        }
        if (m_command && !onDisk(*m_command))
            m_command.reset();
        noteFolder();
    }
    QFile* command = commandFile(false);
    return command != nullptr && command->write(block) == block.size();
}

bool TVirtualFile::FlushCommands() {
    if (m_block.isEmpty())
        return true;
    if (writeBlock())
        return true;
    // Part of the commands is lost, so the command file is removed rather than left incomplete.
    // The name is taken before the reset destroys the file object.
    if (m_command) {
        const QString name = m_command->fileName();
        m_command.reset();
        QFile::remove(name);
    }
    return false;
}

// Writes to their files the letters that are not reset after a label. Their buffers go on growing,
// so Written marks how much is already on the disk: with 300 bytes held and 200 written, the last
// 100 are appended.
bool TVirtualFile::writeLasting() {
    bool ok = true;
    for (int32_t i = 0; i < m_sequenceCount; ++i) {
        TSequence& s = m_sequences[static_cast<size_t>(i)];
        if (!s.File || s.Written == s.Content.size() || isResetLetter(static_cast<char>('A' + i)))
            continue;
        const qsizetype size = s.Content.size() - s.Written;
        if (s.File->write(s.Content.constData() + s.Written, size) != size)
            ok = false;
        s.Written = s.Content.size();
    }
    return ok;
}

int32_t TVirtualFile::ResetSequences() {
    for (char letter : std::as_const(m_resetLetters))
        ClearSequence(letter);
    return 0;
}

void TVirtualFile::ClearSequence(char Letter) {
    TSequence* s = sequence(Letter);
    if (s == nullptr)
        return;
    // Only what reached the disk is cut there. The buffer keeps its room for the next label.
    if (s->Written > 0) {
        // The file is open for appending, so the next write starts at the new end, offset 0.
        s->File->resize(0);
        s->Written = 0;
    }
    if (!s->Content.isEmpty())
        s->Content.resize(0);
}

// Opens the command file at first need and keeps it open. An existing file is not truncated, so
// new labels follow its contents. m_command owns the result, which is invalid once that is reset.
QFile* TVirtualFile::commandFile(bool Look) {
    if (m_owner.GetWorkFolder().isEmpty())
        return nullptr;
    // Removed since the last look: a new one is started.
    if (m_command && Look && folderChanged() && !onDisk(*m_command))
        m_command.reset();
    if (!m_command) {
        m_command = std::make_unique<QFile>(m_owner.GetWorkFolder() + QLatin1Char('/') +
                                            QLatin1String(CommandFileName));
        if (!m_command->open(Direct)) {
            m_command.reset();
            return nullptr;
        }
    }
    return m_command.get();
}

// Finishes a label, copied or not: the order, the reset letters and the failure mark are cleared
// on both paths, so that a failed label leaves nothing of them to the next.
int32_t TVirtualFile::EndLabel() {
    int32_t result = -1;
    // Block writes look at the disk only when they write a block.
    if (QFile* command = commandFile(!m_blockWrites)) {
        // Has to precede copyLabel, which reads the order built here.
        result = BuildOrder(m_owner.GetLabelMask(), 'A');
        // A label whose commands did not all reach their files is not copied at all.
        if (!writeLasting()) {
            showDriverError(SSequenceWriteError);
            m_labelFailed = true;
        }
        if (result == 0 && m_labelFailed)
            result = -1;
        if (result == 0 && !copyLabel(*command)) {
            showDriverError(SSequenceWriteError);
            result = -1;
        }
        // Counts copied labels, in a block or in the file, whereas LabelCounter below also rises
        // after a failure.
        if (result == 0)
            ++m_copiedLabels;
    } else {
        showDriverError(SSequenceWriteError);
    }
    m_orderLength = 0;
    ResetSequences();
    m_owner.Label().LabelCounter += 1;
    m_labelFailed = false;
    return result;
}

// Leaves the outputs untouched, which walk takes as a wrong sequence; a scenario has to override
// this to produce an order.
int32_t TVirtualScenario::FirstLabelStep(int32_t, int32_t&, int32_t&, char&, char) {
    return 0;
}

int32_t TVirtualScenario::NextLabelStep(int32_t, int32_t&, int32_t&, char&, char) {
    return 0;
}

// Picks the step method by letter, C giving index 2. Outside A to Z it returns 0 and changes no
// output.
int32_t TVirtualScenario::StepOf(char Letter, int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                 char& NextLetter) {
    using TStep = int32_t (TVirtualScenario::*)(int32_t, int32_t&, int32_t&, char&);
    static constexpr TStep Steps[26] = {
        &TVirtualScenario::StepA, &TVirtualScenario::StepB, &TVirtualScenario::StepC,
        &TVirtualScenario::StepD, &TVirtualScenario::StepE, &TVirtualScenario::StepF,
        &TVirtualScenario::StepG, &TVirtualScenario::StepH, &TVirtualScenario::StepI,
        &TVirtualScenario::StepJ, &TVirtualScenario::StepK, &TVirtualScenario::StepL,
        &TVirtualScenario::StepM, &TVirtualScenario::StepN, &TVirtualScenario::StepO,
        &TVirtualScenario::StepP, &TVirtualScenario::StepQ, &TVirtualScenario::StepR,
        &TVirtualScenario::StepS, &TVirtualScenario::StepT, &TVirtualScenario::StepU,
        &TVirtualScenario::StepV, &TVirtualScenario::StepW, &TVirtualScenario::StepX,
        &TVirtualScenario::StepY, &TVirtualScenario::StepZ};
    if (Letter < 'A' || Letter > 'Z')
        return 0;
    return (this->*Steps[Letter - 'A'])(Mask, NextMask, Mode, NextLetter);
}

// The first label can follow a different order from the later ones. The counter is read at each
// step, so it must not change during a walk.
int32_t TVirtualScenario::NextStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                                   char Letter) {
    if (m_model.GetLabelCounter() == 1)
        return FirstLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
    return NextLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
}

int32_t TVirtualSequence::WriteLabel() {
    abstractCall("TVirtualSequence.WriteLabel");
}

// Groups 1 to 6, 12 and 13 must be supplied by a derived class; any other number does nothing and
// returns 0.
int32_t TVirtualSequence::WriteGroup(int32_t Number) {
    if ((Number >= 1 && Number <= 6) || Number == 12 || Number == 13)
        abstractCall("TVirtualSequence.WriteGroup");
    return 0;
}

} // namespace vantu::drvengine
