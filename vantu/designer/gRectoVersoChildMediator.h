#pragma once

#include "vantu/designer/gChildMediator.h"

// The mediator of a two-sided card window: each face keeps the state kind it was left in, and
// a text edited on one face is ended before the other face is shown.
namespace vantu::designer {

class TRectoVersoChildMediator : public TChildMediator {
public:
    using TChildMediator::TChildMediator;
    void SetState(uint8_t Kind) override;
    void ChangeSide(int32_t Index) override;
};

class TStripeChildMediator : public TRectoVersoChildMediator {
public:
    using TRectoVersoChildMediator::TRectoVersoChildMediator;
};

} // namespace vantu::designer
