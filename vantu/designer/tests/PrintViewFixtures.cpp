#include "PrintViewFixtures.h"

#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/testing/BarcodeReaders.h"

#include <QFile>
#include <QGuiApplication>

#include <dlfcn.h>

namespace vantu::designer::testing {

using namespace document;

TPrintValues::TPrintValues(const QString& Path) {
    m_storage = storage::Storage::create(Path);
    m_writer = std::make_unique<TStructuredFile>(m_storage);
    m_handle = new TTestStorage(m_storage);
}

void TPrintValues::write(const QString& Name, int Kind) {
    m_writer->OpenWrite(Name);
    m_writer->WriteValue(Name, Kind);
}

void TPrintValues::Header(const QStringList& FixedNames, const QStringList& FixedValues,
                          const QStringList& VariableNames) {
    if (!FixedNames.isEmpty()) {
        m_writer->StringListValue = FixedNames;
        write(QStringLiteral("FixedNames"), vkStringList);
        m_writer->WideStringListValue = FixedValues;
        write(QStringLiteral("FixeddValues"), vkWideStringList);
    }
    m_writer->StringListValue = VariableNames;
    write(QStringLiteral("VariableNames"), vkStringList);
    m_writer->CloseStreams();
}

void TPrintValues::Page(const std::vector<QPoint>& Offsets, const QMap<int, QStringList>& Labels) {
    m_writer->CloseStreams();
    for (const storage::ElementInfo& E : m_storage->elements())
        if (E.name.startsWith(QStringLiteral("Lbl"), Qt::CaseInsensitive))
            m_storage->destroyElement(E.name);
    for (auto L = Labels.begin(); L != Labels.end(); ++L) {
        m_writer->WideStringListValue = L.value();
        write(QStringLiteral("Lbl") + QString::number(L.key()), vkWideStringList);
    }
    const QString O = QStringLiteral("Offsets");
    m_writer->OpenWrite(O);
    m_writer->WriteValue(O, vkListBegin);
    for (const QPoint& P : Offsets) {
        m_writer->IntegerValue = P.x();
        m_writer->WriteValue(O, vkInteger);
        m_writer->IntegerValue = P.y();
        m_writer->WriteValue(O, vkInteger);
    }
    m_writer->WriteValue(O, vkListEnd);
    m_writer->CloseStreams();
}

void PrintViewTest::SetUp() {
    if (!QGuiApplication::instance()) {
        static int Argc = 1;
        static char Name[] = "vantu_printview_tests";
        static char* Argv[] = {Name, nullptr};
        new QGuiApplication(Argc, Argv);
    }
    qunsetenv("FAKE_CHRONICLE");
    QFile::remove(ErrorLogFileName());
    SavedFactory = GetTextFactory();
    Factory = std::make_unique<TTextFactory>();
    SetTextFactory(Factory.get());
    Info = new vantu::testing::TInfoPValues;
    Info->DocumentFile = Home.filePath(QStringLiteral("Doc.~dct"));
    Info->FormatName = QStringLiteral("A4");
    Info->FormatLibrary = Home.filePath(QStringLiteral("labels.fmt"));
    Info->ResolutionX = Info->ResolutionY = 300;
    // The print history stays loaded with what it was told from one test to the next.
    m_chronicle = dlopen(
        QFile::encodeName(programDir() + QStringLiteral("/Chronicle.so")).constData(), RTLD_NOW);
    historyCalls();
}

void PrintViewTest::TearDown() {
    SetTextFactory(SavedFactory);
    if (m_chronicle)
        dlclose(m_chronicle);
}

std::unique_ptr<TBarCodeData> PrintViewTest::boundBarcode(const QString& Field, double X,
                                                          double Y) {
    auto D = TBarCodeData::CreateAt(X, Y);
    D->SetBarcodeType(bc_CODE128_Auto);
    D->SetBCText(QStringLiteral("Design"));
    D->Ratio.SetNarrowBar(3);
    D->BarHeight = 30;
    D->UseDefault = false;
    D->DynamicsFieldName = Field;
    return D;
}

QStringList PrintViewTest::historyCalls() {
    if (!m_chronicle)
        return {};
    auto Calls = reinterpret_cast<const QStringList* (*)()>(dlsym(m_chronicle, "FakePluginCalls"));
    if (!Calls)
        return {};
    const QStringList All = *Calls();
    const QStringList Since = All.mid(m_seenCalls);
    m_seenCalls = All.size();
    return Since;
}

QStringList PrintViewTest::readBars(const QImage& Picture, const QString& Name) {
    const QString File = Home.filePath(Name + QStringLiteral(".png"));
    Picture.save(File);
    const auto Out =
        vantu::testing::readWithZBar(File.toStdString(), "-Sean2.enable -Sean5.enable");
    QStringList L =
        QString::fromStdString(Out.value_or(std::string())).split(u'\n', Qt::SkipEmptyParts);
    L.sort();
    return L;
}

QString PrintViewTest::errorLog() const {
    QFile F(ErrorLogFileName());
    return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
}

} // namespace vantu::designer::testing
