#pragma once

#include "testing/DataStub.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vantu::tablestore::testing {

// A variable data object that keeps every variable it is asked to make, each named after its
// field.
class TRecordingData : public vantu::testing::TDataStub {
public:
    struct Call {
        QStringList Description;
        std::uint8_t Scope;
    };
    void CreateRecordField(std::uint8_t& Result, const QStringList& Description, QString& Name,
                           std::uint8_t Range) override {
        Calls.push_back({Description, Range});
        Name = Description.last().section('=', 1);
        Result = 0;
    }
    std::vector<Call> Calls;
};

} // namespace vantu::tablestore::testing
