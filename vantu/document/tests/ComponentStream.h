#pragma once
// One component through the filer and back, for the tests that compare streams.

#include "platform/filer/Filer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

namespace vantu::document::testing {

// The component written as a root component, every published property included.
inline QByteArray written(filer::TComponent& c) {
    filer::TWriter w;
    w.WriteRootComponent(c);
    return w.Data();
}

// A root component of class C read back; the stream must be read to its end.
template <class C> std::unique_ptr<C> readBack(const QByteArray& data) {
    filer::RegisterClass<C>();
    filer::TByteArraySource source(data);
    filer::TReader r(source);
    std::unique_ptr<filer::TComponent> c = r.ReadRootComponent();
    EXPECT_EQ(source.Remaining(), 0u);
    auto* typed = dynamic_cast<C*>(c.get());
    EXPECT_NE(typed, nullptr);
    c.release();
    return std::unique_ptr<C>(typed);
}

} // namespace vantu::document::testing
