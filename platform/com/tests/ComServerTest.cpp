#include "TestInterfaces.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"
#include "platform/com/ComObj.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace vantu;

namespace {

// Each test registers into a user settings folder of its own.
class ComServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        m_library = programDir() + "/ComTestComponent.so";
        ASSERT_TRUE(QFile::exists(m_library));
    }
    void TearDown() override { CoFreeUnusedLibraries(); }

    // Asks the loaded test library whether it could be unloaded, without loading it.
    HRESULT libraryCanUnloadNow() const {
        void* handle = dlopen(QFile::encodeName(m_library).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle == nullptr)
            return E_UNEXPECTED;
        auto proc = reinterpret_cast<TDllCanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
        const HRESULT hr = proc ? proc() : E_UNEXPECTED;
        dlclose(handle);
        return hr;
    }
    bool libraryLoaded() const {
        void* handle = dlopen(QFile::encodeName(m_library).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr)
            dlclose(handle);
        return handle != nullptr;
    }

    vantu::testing::TempHome m_home;
    QString m_library;
};

TEST_F(ComServerTest, RegistrationRecordsEveryClassOfTheLibrary) {
    EXPECT_FALSE(findComClass(CLSID_TestGreeter));
    ASSERT_EQ(RegisterComServer(m_library), S_OK);

    const auto greeter = findComClass(CLSID_TestGreeter);
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greeter->Library, m_library);
    EXPECT_EQ(greeter->ClassName, "TTestGreeter");
    const auto counter = findComClass(CLSID_TestCounter);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->ClassName, "TTestCounter");
    // The registration call alone leaves nothing loaded.
    EXPECT_FALSE(libraryLoaded());

    ASSERT_EQ(UnregisterComServer(m_library), S_OK);
    EXPECT_FALSE(findComClass(CLSID_TestGreeter));
    EXPECT_FALSE(findComClass(CLSID_TestCounter));
}

// The settings keep the registered names after the library that gave them is unloaded: a
// later registration (another component library) reads them back whole.
TEST_F(ComServerTest, RegistrationsOutliveTheLibraryThatMadeThem) {
    ASSERT_EQ(RegisterComServer(m_library), S_OK);
    ASSERT_FALSE(libraryLoaded());
    registerComClass(TGUID::literal("{0F0E0D0C-0B0A-0908-0706-050403020100}"), "TOther",
                     "/elsewhere/Other.so");
    const auto greeter = findComClass(CLSID_TestGreeter);
    ASSERT_TRUE(greeter);
    EXPECT_EQ(greeter->ClassName, "TTestGreeter");
    unregisterComClass(TGUID::literal("{0F0E0D0C-0B0A-0908-0706-050403020100}"));
    ASSERT_EQ(UnregisterComServer(m_library), S_OK);
}

TEST_F(ComServerTest, CreatesByClassIdAndCastsToOtherInterfaces) {
    ASSERT_EQ(RegisterComServer(m_library), S_OK);

    ComPtr<IInterface> obj = CreateComObject(CLSID_TestGreeter);
    ASSERT_TRUE(obj);
    ComPtr<IGreeter> greeter = InterfaceCast<IGreeter>(obj);
    EXPECT_EQ(greeter->Greet("Eve"), "Hello Eve");
    ComPtr<ICounter> counter = greeter.query<ICounter>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_EQ(counter->Next(), 2);
    EXPECT_FALSE(obj.query<IAbsent>());

    // Each creation is a new object.
    ComPtr<ICounter> other = InterfaceCast<ICounter>(CreateComObject(CLSID_TestGreeter));
    EXPECT_EQ(other->Next(), 1);

    ComPtr<ICounter> tens;
    ASSERT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, ICounter::IID, tens.putVoid()), S_OK);
    EXPECT_EQ(tens->Next(), 10);
    // The counter class is no greeter: asked for one at creation, nothing is created.
    ComPtr<IGreeter> none;
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, nullptr, IGreeter::IID, none.putVoid()),
              E_NOINTERFACE);
    EXPECT_FALSE(none);
}

TEST_F(ComServerTest, ReleasingTheLastReferenceLetsTheLibraryGo) {
    ASSERT_EQ(RegisterComServer(m_library), S_OK);
    {
        ComPtr<ICounter> counter = InterfaceCast<ICounter>(CreateComObject(CLSID_TestGreeter));
        ComPtr<IGreeter> greeter = counter.query<IGreeter>();
        counter.reset();
        EXPECT_EQ(libraryCanUnloadNow(), S_FALSE) << "the greeter is still held";
        CoFreeUnusedLibraries();
        EXPECT_TRUE(libraryLoaded());
        EXPECT_EQ(greeter->Greet("Bo"), "Hello Bo");
    }
    EXPECT_EQ(libraryCanUnloadNow(), S_OK) << "the object was not freed";
    CoFreeUnusedLibraries();
    EXPECT_FALSE(libraryLoaded());

    // A later creation loads it again.
    EXPECT_TRUE(CreateComObject(CLSID_TestCounter));
}

TEST_F(ComServerTest, ClassFactoryLockKeepsTheLibraryLoaded) {
    ASSERT_EQ(RegisterComServer(m_library), S_OK);
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(CLSID_TestCounter, IClassFactory::IID, factory.putVoid()), S_OK);
    ASSERT_EQ(factory->LockServer(true), S_OK);
    factory.reset();
    EXPECT_EQ(libraryCanUnloadNow(), S_FALSE);

    ASSERT_EQ(CoGetClassObject(CLSID_TestCounter, IClassFactory::IID, factory.putVoid()), S_OK);
    ComPtr<IInterface> outer = CreateComObject(CLSID_TestCounter);
    ComPtr<IInterface> aggregated;
    EXPECT_EQ(factory->CreateInstance(outer.get(), IInterface::IID, aggregated.putVoid()),
              CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(aggregated);
    factory->LockServer(false);
    factory.reset();
    outer.reset();
    EXPECT_EQ(libraryCanUnloadNow(), S_OK);
}

TEST_F(ComServerTest, CreationFailuresRaiseOrAnswerTheirCode) {
    // Not registered.
    ComPtr<IInterface> obj;
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, IInterface::IID, obj.putVoid()),
              REGDB_E_CLASSNOTREG);
    try {
        CreateComObject(CLSID_TestGreeter);
        FAIL() << "no error raised";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), REGDB_E_CLASSNOTREG);
        EXPECT_STREQ(e.what(), "Class not registered");
        EXPECT_EQ(e.className(), "EOleSysError");
    }

    // Registered, but the library has gone.
    registerComClass(CLSID_TestGreeter, "TTestGreeter", m_home.filePath("Gone.so"));
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, IInterface::IID, obj.putVoid()),
              CO_E_DLLNOTFOUND);
    EXPECT_THROW(CreateComObject(CLSID_TestGreeter), EOleSysError);

    // Registered to a library that serves other classes only.
    registerComClass(CLSID_TestGreeter, "TTestGreeter", m_library);
    const TGUID unknown = TGUID::literal("{9A0B7C55-1D2E-4F30-8A41-5B6C7D8E9FFF}");
    registerComClass(unknown, "TUnknown", m_library);
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, IInterface::IID, obj.putVoid()),
              CLASS_E_CLASSNOTAVAILABLE);

    // Registration of a missing file, or of a library without the export.
    EXPECT_EQ(RegisterComServer(m_home.filePath("Gone.so")), CO_E_DLLNOTFOUND);
    EXPECT_EQ(RegisterComServer(programDir() + "/ComTestPlugin.so"), CO_E_ERRORINDLL);
}

// A class of the program itself, served from the process-local table.
class TLocalGreeter : public TInterfacedObject<IGreeterEx> {
public:
    QString Greet(const QString& name) override { return "Local " + name; }
    QString Farewell(const QString& name) override { return "Bye " + name; }
};

TEST_F(ComServerTest, TheLocalTableServesTheProgramsOwnClassesBeforeTheRegistry) {
    const TGUID classId = TGUID::literal("{9A0B7C55-1D2E-4F30-8A41-5B6C7D8E9F10}");
    ComPtr<IInterface> obj;
    EXPECT_EQ(CoCreateInstance(classId, nullptr, IInterface::IID, obj.putVoid()),
              REGDB_E_CLASSNOTREG);
    {
        TComObjectFactory<TLocalGreeter> entry(classId, "TLocalGreeter", "LocalGreeter");
        RegisterLocalClass(entry);
        // A registry record for the same class is not consulted while the table holds it.
        registerComClass(classId, "TTestGreeter", m_home.filePath("Gone.so"));
        ComPtr<IGreeter> greeter = InterfaceCast<IGreeter>(CreateComObject(classId));
        EXPECT_EQ(QString("Local Ann"), greeter->Greet("Ann"));
        EXPECT_FALSE(libraryLoaded());
        ComPtr<IAbsent> absent;
        EXPECT_EQ(CoCreateInstance(classId, nullptr, IAbsent::IID, absent.putVoid()),
                  E_NOINTERFACE);
        RevokeLocalClass(classId);
    }
    // Revoked, the registry's record answers again.
    EXPECT_EQ(CoCreateInstance(classId, nullptr, IInterface::IID, obj.putVoid()), CO_E_DLLNOTFOUND);
}

// A library creates the classes the program registers in its table, before the registry's.
TEST_F(ComServerTest, ALibraryCreatesTheClassesOfTheProgramsTable) {
    const TGUID classId = TGUID::literal("{9A0B7C55-1D2E-4F30-8A41-5B6C7D8E9F11}");
    void* handle = dlopen(QFile::encodeName(m_library).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, handle);
    using TCreate = HRESULT (*)(const TGUID&, void**);
    auto create = reinterpret_cast<TCreate>(dlsym(handle, "TestCreateInLibrary"));
    ASSERT_NE(nullptr, create);
    ComPtr<IInterface> obj;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, create(classId, obj.putVoid()));
    {
        TComObjectFactory<TLocalGreeter> entry(classId, "TLocalGreeter", "LocalGreeter");
        RegisterLocalClass(entry);
        registerComClass(classId, "TTestGreeter", m_home.filePath("Gone.so"));
        ASSERT_EQ(S_OK, create(classId, obj.putVoid()));
        EXPECT_EQ(QString("Local Ann"), InterfaceCast<IGreeter>(obj)->Greet("Ann"))
            << "the program's object, not the registry's";
        obj = nullptr;
        RevokeLocalClass(classId);
    }
    EXPECT_EQ(CO_E_DLLNOTFOUND, create(classId, obj.putVoid())) << "the registry answers again";
    dlclose(handle);
}

} // namespace

VANTU_PROGRAM_CLASS_TABLE_EXPORT()
