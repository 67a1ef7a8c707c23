#include "data/IniFile_Imp.h"

#include "common/zErrorMg.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/error/EVantuError.h"

namespace vantu::data {

namespace {

using TDateParser = bool (*)(const QString&, TDateTime&, const TFormatSettings&);

// A date or time as the file holds it; Default when it is missing or does not read.
double readDateValue(IniFile& file, const QString& Section, const QString& Ident, double Default,
                     TDateParser parse) {
    const QString text = file.ReadString(Section, Ident, QString());
    TDateTime value = 0;
    return !text.isEmpty() && parse(text, value, defaultFormatSettings()) ? value : Default;
}

// The name with a buffer of its own: the caller's text may go away with the library that
// passed it, while the object lives on.
QString ownedName(const QString& Name) {
    return QString(Name.constData(), Name.size());
}

} // namespace

TIniFile_Imp::TIniFile_Imp(const QString& FileName)
    : m_fileName(ownedName(FileName)),
      m_file(std::make_unique<IniFile>(FileName, IniFlush::OnUpdateFile, IniSyntax::Verbatim)),
      m_saved(m_file->text()) {}

TIniFile_Imp::~TIniFile_Imp() {
    // An unchanged object would only overwrite what another process wrote since.
    if (m_file->text() == m_saved || succeeds([&] { m_file->UpdateFile(); }))
        return;
    // The file keeps its previous contents: what changed since is lost.
    LogError(QStringLiteral("IniFile_Imp"), QStringLiteral("TIniFile_Imp"),
             QStringLiteral("Destroy"),
             QStringLiteral("The changed settings could not be written to \"%1\": %2")
                 .arg(m_fileName, m_lastError),
             nullptr, Continuable);
}

template <class Step> bool TIniFile_Imp::succeeds(Step step) {
    try {
        step();
        m_lastError.clear();
        return true;
    } catch (const EIniWriteError& e) {
        m_lastError = e.reason();
    } catch (const EVantuError& e) {
        m_lastError = QString::fromStdString(e.what());
    }
    return false;
}

bool TIniFile_Imp::SectionExists(const QString& Section) {
    return m_file->SectionExists(Section);
}

bool TIniFile_Imp::ValueExists(const QString& Section, const QString& Ident) {
    return m_file->ValueExists(Section, Ident);
}

QString TIniFile_Imp::ReadString(const QString& Section, const QString& Ident,
                                 const QString& Default) {
    return m_file->ReadString(Section, Ident, Default);
}

int32_t TIniFile_Imp::ReadInteger(const QString& Section, const QString& Ident, int32_t Default) {
    return m_file->ReadInteger(Section, Ident, Default);
}

bool TIniFile_Imp::ReadBool(const QString& Section, const QString& Ident, bool Default) {
    return m_file->ReadBool(Section, Ident, Default);
}

double TIniFile_Imp::ReadDate(const QString& Section, const QString& Ident, double Default) {
    return readDateValue(*m_file, Section, Ident, Default, TryStrToDate);
}

double TIniFile_Imp::ReadDateTime(const QString& Section, const QString& Ident, double Default) {
    return readDateValue(*m_file, Section, Ident, Default, TryStrToDateTime);
}

double TIniFile_Imp::ReadFloat(const QString& Section, const QString& Ident, double Default) {
    return m_file->ReadFloat(Section, Ident, Default);
}

double TIniFile_Imp::ReadTime(const QString& Section, const QString& Ident, double Default) {
    return readDateValue(*m_file, Section, Ident, Default, TryStrToTime);
}

QString TIniFile_Imp::GetFileName() {
    return m_fileName;
}

void TIniFile_Imp::ReadSections(QStringList& Strings) {
    Strings << m_file->ReadSections();
}

void TIniFile_Imp::ReadSection(const QString& Section, QStringList& Strings) {
    Strings << m_file->ReadSection(Section);
}

void TIniFile_Imp::ReadSectionValues(const QString& Section, QStringList& Strings) {
    Strings << m_file->ReadSectionValues(Section);
}

void TIniFile_Imp::EraseSection(const QString& Section) {
    m_file->EraseSection(Section);
}

void TIniFile_Imp::DeleteKey(const QString& Section, const QString& Ident) {
    m_file->DeleteKey(Section, Ident);
}

void TIniFile_Imp::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    m_file->WriteString(Section, Ident, Value);
}

void TIniFile_Imp::WriteInteger(const QString& Section, const QString& Ident, int32_t Value) {
    m_file->WriteInteger(Section, Ident, Value);
}

void TIniFile_Imp::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    m_file->WriteBool(Section, Ident, Value);
}

void TIniFile_Imp::WriteDate(const QString& Section, const QString& Ident, double Value) {
    m_file->WriteString(Section, Ident, DateToStr(Value));
}

void TIniFile_Imp::WriteDateTime(const QString& Section, const QString& Ident, double Value) {
    m_file->WriteString(Section, Ident, DateTimeToStr(Value));
}

void TIniFile_Imp::WriteFloat(const QString& Section, const QString& Ident, double Value) {
    m_file->WriteFloat(Section, Ident, Value);
}

void TIniFile_Imp::WriteTime(const QString& Section, const QString& Ident, double Value) {
    m_file->WriteString(Section, Ident, TimeToStr(Value));
}

bool TIniFile_Imp::Rename(const QString& FileName, bool Reload) {
    return succeeds([&] {
        m_file->Rename(FileName, Reload);
        m_fileName = ownedName(FileName);
        // Contents kept under a new name still have to reach that file.
        m_saved = Reload ? m_file->text() : QString();
    });
}

bool TIniFile_Imp::UpdateFile() {
    return succeeds([&] {
        m_file->UpdateFile();
        m_saved = m_file->text();
    });
}

bool TIniFile_Imp::Reload() {
    return succeeds([&] {
        m_file->Reload();
        m_saved = m_file->text();
    });
}

void TIniFile_Imp::Clear() {
    m_file->Clear();
}

QString TIniFile_Imp::LastError() {
    return m_lastError;
}

bool TIniFile_Imp::Refresh() {
    return succeeds([&] {
        if (!m_file->ChangedOnDisk())
            return;
        m_file->Reload();
        m_saved = m_file->text();
    });
}

} // namespace vantu::data
