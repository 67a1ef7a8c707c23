// A component library serving two classes, for the tests of creation by class identifier.
#include "TestInterfaces.h"

#include "platform/com/ComObj.h"
#include "platform/com/ComServer.h"

namespace {

class TTestGreeter final : public vantu::TInterfacedObject<IGreeterEx, ICounter> {
public:
    QString Greet(const QString& name) override { return "Hello " + name; }
    QString Farewell(const QString& name) override { return "Bye " + name; }
    std::int32_t Next() override { return ++m_count; }

private:
    std::int32_t m_count = 0;
};

class TTestCounter final : public vantu::TInterfacedObject<ICounter> {
public:
    std::int32_t Next() override { return m_count += 10; }

private:
    std::int32_t m_count = 0;
};

// Names in the library's constant data, as the component libraries give theirs.
vantu::TComObjectFactory<TTestGreeter> greeterFactory(CLSID_TestGreeter,
                                                      QStringLiteral("TTestGreeter"),
                                                      QStringLiteral("Test greeter"));
vantu::TComObjectFactory<TTestCounter> counterFactory(CLSID_TestCounter, "TTestCounter",
                                                      "Test counter");

} // namespace

VANTU_COM_SERVER_EXPORTS()

// An object created by class identifier from inside the library, as a component library
// creates the classes the program serves.
extern "C" __attribute__((visibility("default"))) vantu::HRESULT
TestCreateInLibrary(const vantu::TGUID& classId, void** obj) {
    return vantu::CoCreateInstance(classId, nullptr, vantu::IInterface::IID, obj);
}
