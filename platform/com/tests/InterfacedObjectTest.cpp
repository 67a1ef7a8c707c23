#include "TestInterfaces.h"

#include "platform/com/ComError.h"
#include "platform/com/ComObj.h"
#include "platform/com/ComPtr.h"
#include "platform/com/InterfacedObject.h"

#include <gtest/gtest.h>

using vantu::ComPtr;
using vantu::IInterface;

namespace {

// Counts its own destruction, so a test sees when the last reference went.
class TTracked final : public vantu::TInterfacedObject<IGreeterEx, ICounter> {
public:
    explicit TTracked(int& destroyed) : m_destroyed(destroyed) {}
    ~TTracked() override { ++m_destroyed; }
    QString Greet(const QString& name) override { return "hi " + name; }
    QString Farewell(const QString& name) override { return "bye " + name; }
    std::int32_t Next() override { return 7; }

private:
    int& m_destroyed;
};

TEST(TInterfacedObjectTest, LastReleaseFreesTheObject) {
    int destroyed = 0;
    {
        ComPtr<IGreeterEx> greeter(new TTracked(destroyed));
        EXPECT_EQ(static_cast<TTracked*>(greeter.get())->RefCount(), 1);
        ComPtr<IGreeterEx> copy = greeter;
        ComPtr<ICounter> counter = greeter.query<ICounter>();
        ASSERT_TRUE(counter);
        EXPECT_EQ(static_cast<TTracked*>(greeter.get())->RefCount(), 3);
        ComPtr<IGreeterEx> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(static_cast<TTracked*>(greeter.get())->RefCount(), 3);
        greeter.reset();
        moved = nullptr;
        EXPECT_EQ(destroyed, 0) << "the counter still holds the object";
        EXPECT_EQ(counter->Next(), 7);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(TInterfacedObjectTest, QueryInterfaceFindsListedAndExtendedInterfaces) {
    int destroyed = 0;
    ComPtr<ICounter> counter(new TTracked(destroyed));

    ComPtr<IGreeter> base = counter.query<IGreeter>(); // reached through IGreeterEx
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Greet("Ann"), "hi Ann");
    ComPtr<IGreeterEx> extended = base.query<IGreeterEx>();
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->Farewell("Ann"), "bye Ann");

    // One identity whatever the road.
    EXPECT_EQ(counter.query<IInterface>(), extended.query<IInterface>());

    void* raw = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(counter->QueryInterface(IAbsent::IID, &raw), vantu::E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(counter->QueryInterface(IAbsent::IID, nullptr), vantu::E_POINTER);
    EXPECT_EQ(static_cast<TTracked*>(counter.get())->RefCount(), 3) << "failed queries add nothing";
}

TEST(TInterfacedObjectTest, SupportsAndCasts) {
    int destroyed = 0;
    ComPtr<IInterface> obj = ComPtr<ICounter>(new TTracked(destroyed)).query<IInterface>();

    ComPtr<IGreeter> greeter;
    EXPECT_TRUE(vantu::Supports(obj, greeter));
    EXPECT_TRUE(greeter);
    ComPtr<IAbsent> absent;
    EXPECT_FALSE(vantu::Supports(obj, absent));
    EXPECT_FALSE(absent);
    EXPECT_FALSE(vantu::Supports<IAbsent>(obj));
    void* out = nullptr;
    EXPECT_FALSE(vantu::Supports(nullptr, IGreeter::IID, &out));
    EXPECT_TRUE(vantu::Supports(obj.get(), ICounter::IID, &out));
    ComPtr<ICounter>::attach(static_cast<ICounter*>(out)); // give the reference back

    EXPECT_EQ(vantu::InterfaceCast<ICounter>(obj)->Next(), 7);
    EXPECT_FALSE(vantu::InterfaceCast<ICounter>(nullptr));
    try {
        vantu::InterfaceCast<IAbsent>(obj);
        FAIL() << "no error raised";
    } catch (const vantu::EIntfCastError& e) {
        EXPECT_STREQ(e.what(), "Interface not supported");
    }
    obj.reset();
    greeter.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(TInterfacedObjectTest, AnObjectWithoutAnyHolderIsFreedByAFailedFactoryQuery) {
    // The factory pattern: hold, ask, let go; an object without the interface must not leak.
    int destroyed = 0;
    auto* object = new TTracked(destroyed);
    object->AddRef();
    void* out = nullptr;
    EXPECT_EQ(object->QueryInterface(IAbsent::IID, &out), vantu::E_NOINTERFACE);
    object->Release();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
