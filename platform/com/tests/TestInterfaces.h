#pragma once

#include "platform/com/Interface.h"

#include <QString>

#include <cstdint>

// Interfaces shared by the test program and the libraries built for it.
class IGreeter : public vantu::IInterface {
public:
    VANTU_INTERFACE(IGreeter, vantu::IInterface, "{3F2A1C10-7B44-4E0A-9C61-0D5E8A1B2C01}");
    virtual QString Greet(const QString& name) = 0;
};

// Extends IGreeter: an object listing IGreeterEx also answers for IGreeter.
class IGreeterEx : public IGreeter {
public:
    VANTU_INTERFACE(IGreeterEx, IGreeter, "{3F2A1C10-7B44-4E0A-9C61-0D5E8A1B2C02}");
    virtual QString Farewell(const QString& name) = 0;
};

class ICounter : public vantu::IInterface {
public:
    VANTU_INTERFACE(ICounter, vantu::IInterface, "{3F2A1C10-7B44-4E0A-9C61-0D5E8A1B2C03}");
    virtual std::int32_t Next() = 0;
};

// Implemented by nothing.
class IAbsent : public vantu::IInterface {
public:
    VANTU_INTERFACE(IAbsent, vantu::IInterface, "{3F2A1C10-7B44-4E0A-9C61-0D5E8A1B2C04}");
};

// Classes of the test component library.
inline constexpr vantu::TGUID CLSID_TestGreeter =
    vantu::TGUID::literal("{9A0B7C55-1D2E-4F30-8A41-5B6C7D8E9F01}");
inline constexpr vantu::TGUID CLSID_TestCounter =
    vantu::TGUID::literal("{9A0B7C55-1D2E-4F30-8A41-5B6C7D8E9F02}");
