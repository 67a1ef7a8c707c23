#pragma once

#include <QString>

#include <cstdint>

namespace vantu {

// What went wrong in a formula, filled by the formula evaluator for the caller that created
// it. Position and Length select the faulty text in the formula's lines joined by CR LF
// (Position -1: the end of the text). An empty Message means the formula was evaluated.
class TEVError {
public:
    virtual ~TEVError() = default;
    virtual QString ClassName() const { return QStringLiteral("TEVError"); }

    QString Message;
    int32_t Position = 0;
    int32_t Length = 0;
};

} // namespace vantu
