#include "drivers/engine/SpoolFiles.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/engine/VirtualDrv.h"

#include <QFile>

#include <algorithm>

namespace vantu::drvengine {

namespace {

constexpr qsizetype CopyChunk = 500;
constexpr qsizetype MaxOrderLetters = 26;

bool writeAll(QFile& File, const QByteArray& Bytes) {
    return File.write(Bytes) == Bytes.size();
}

} // namespace

QString sequenceFileName(char Letter) {
    return QStringLiteral("Seq_") + QChar::fromLatin1(Letter) + QStringLiteral(".xxx");
}

TVirtualFile::TVirtualFile(TVirtualDrv& Owner) : m_owner(Owner) {}

TVirtualFile::~TVirtualFile() {
    if (m_owner.GetWorkFolder().isEmpty())
        return;
    for (int32_t i = 0; i < m_sequenceCount; ++i)
        QFile::remove(sequencePath(static_cast<char>('A' + i)));
}

QString TVirtualFile::sequencePath(char Letter) const {
    return m_owner.GetWorkFolder() + QLatin1Char('/') + sequenceFileName(Letter);
}

bool TVirtualFile::emptyFile(const QString& Path) const {
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TVirtualFile::SetSequenceCount(int32_t Count) {
    m_sequenceCount = 0;
    Count = qBound(0, Count, 26);
    if (!m_owner.GetWorkFolder().isEmpty())
        for (int32_t i = 0; i < Count; ++i)
            emptyFile(sequencePath(static_cast<char>('A' + i)));
    m_sequenceCount = Count;
}

void TVirtualFile::SetPrefix(bool On, const QByteArray& Text) {
    m_prefixOn = On;
    m_prefix = Text;
}

void TVirtualFile::SetSuffix(bool On, const QByteArray& Text) {
    m_suffixOn = On;
    m_suffix = Text;
}

int32_t TVirtualFile::WriteSequence(char Letter, const char* Data, qsizetype Length) {
    int32_t result = -1;
    if (!m_owner.GetWorkFolder().isEmpty() && Letter >= 'A' && Letter <= lastLetter()) {
        QFile file(sequencePath(Letter));
        // Only the files of the groups exist; a letter beyond them has nowhere to go.
        if (file.exists() && file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            bool ok = !m_prefixOn || writeAll(file, m_prefix);
            ok = ok && file.write(Data, Length) == Length;
            if (ok && m_suffixOn)
                ok = writeAll(file, m_suffix);
            ok = ok && file.flush();
            result = ok ? 0 : -1;
        }
    }
    if (result != 0)
        m_labelFailed = true;
    return result;
}

void TVirtualFile::AddLetter(char Letter) {
    if (m_labelOrder.size() < MaxOrderLetters)
        m_labelOrder.append(Letter);
}

int32_t TVirtualFile::BuildOrder(int32_t Mask, char Letter) {
    m_visited.clear();
    return walk(Mask, Letter);
}

int32_t TVirtualFile::walk(int32_t Mask, char Letter) {
    if (Letter > lastLetter())
        return 0;
    int32_t nextMask = Mask;
    int32_t mode = -1;
    char nextLetter = 0;
    TVirtualScenario* scenario = m_owner.GetScenario();
    if (scenario != nullptr)
        scenario->NextStep(Mask, nextMask, mode, nextLetter, Letter);
    const std::pair<char, int32_t> step(Letter, Mask);
    if (std::find(m_visited.begin(), m_visited.end(), step) != m_visited.end() || nextLetter == 0)
        mode = -1;
    m_visited.push_back(step);
    switch (mode) {
    case smAddThenNext:
        AddLetter(Letter);
        return walk(nextMask, nextLetter);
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

bool TVirtualFile::CopySequences(QFile& Stream) {
    m_lastChunks.clear();
    if (!Stream.seek(Stream.size()))
        return false;
    QByteArray buffer(CopyChunk, Qt::Uninitialized);
    for (char letter : std::as_const(m_labelOrder)) {
        QFile sequence(sequencePath(letter));
        if (!sequence.open(QIODevice::ReadOnly))
            return false;
        for (;;) {
            const qint64 read = sequence.read(buffer.data(), CopyChunk);
            if (read < 0)
                return false;
            if (read == 0)
                break;
            m_lastChunks.append(read);
            if (Stream.write(buffer.constData(), read) != read)
                return false;
        }
    }
    return Stream.flush();
}

int32_t TVirtualFile::ResetSequences() {
    for (char letter : std::as_const(m_resetLetters))
        if (letter >= 'A' && letter <= lastLetter())
            emptyFile(sequencePath(letter));
    return 0;
}

int32_t TVirtualFile::EndLabel() {
    int32_t result = -1;
    QFile command(m_owner.GetWorkFolder() + QLatin1Char('/') + QLatin1String(CommandFileName));
    if (!m_owner.GetWorkFolder().isEmpty() && command.open(QIODevice::ReadWrite)) {
        result = BuildOrder(m_owner.GetLabelMask(), 'A');
        // A label whose commands did not all reach their files is not copied at all.
        if (result == 0 && m_labelFailed)
            result = -1;
        if (result == 0 && !CopySequences(command)) {
            showDriverError(SSequenceWriteError);
            result = -1;
        }
        command.close();
    } else {
        showDriverError(SSequenceWriteError);
    }
    m_labelOrder.clear();
    ResetSequences();
    m_owner.Label().LabelCounter += 1;
    m_labelFailed = false;
    return result;
}

int32_t TVirtualScenario::FirstLabelStep(int32_t, int32_t&, int32_t&, char&, char) {
    return 0;
}

int32_t TVirtualScenario::NextLabelStep(int32_t, int32_t&, int32_t&, char&, char) {
    return 0;
}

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

int32_t TVirtualScenario::NextStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                                   char Letter) {
    if (m_model.GetLabelCounter() == 1)
        return FirstLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
    return NextLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
}

int32_t TVirtualSequence::WriteLabel() {
    abstractCall("TVirtualSequence.WriteLabel");
}

int32_t TVirtualSequence::WriteGroup(int32_t Number) {
    if ((Number >= 1 && Number <= 6) || Number == 12 || Number == 13)
        abstractCall("TVirtualSequence.WriteGroup");
    return 0;
}

} // namespace vantu::drvengine
