#pragma once

#include "common/zClasses.h"

#include <QString>

#include <cstdint>

// The input variables a formula reads, built by the variable data engine and read by the
// formula evaluator. The evaluator lives in a library of its own, so it tells the kinds apart
// by their class names, never by a cast.
namespace vantu {

class TEVIdent_GE {
public:
    explicit TEVIdent_GE(const QString& Name) : Name(Name) {}
    virtual ~TEVIdent_GE() = default;
    TEVIdent_GE(const TEVIdent_GE&) = delete;
    TEVIdent_GE& operator=(const TEVIdent_GE&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TEVIdent_GE"); }

    // Each kind overrides the setter and the getter of its own type.
    virtual void SetInteger(int32_t) {}
    virtual void SetBoolean(bool) {}
    virtual void SetString(const QString&) {}
    virtual void SetReal(double) {}
    virtual int32_t GetInteger() const { return 0; }
    virtual QString GetString() const { return {}; }
    virtual bool GetBoolean() const { return true; }
    virtual double GetReal() const { return 0.0; }

    QString Name;
};

class TEVIdentInt : public TEVIdent_GE {
public:
    TEVIdentInt(const QString& Name, int32_t Value) : TEVIdent_GE(Name), m_value(Value) {}
    QString ClassName() const override { return QStringLiteral("TEVIdentInt"); }
    void SetInteger(int32_t Value) override { m_value = Value; }
    int32_t GetInteger() const override { return m_value; }

private:
    int32_t m_value;
};

class TEVIdentDouble : public TEVIdent_GE {
public:
    TEVIdentDouble(const QString& Name, double Value) : TEVIdent_GE(Name), m_value(Value) {}
    QString ClassName() const override { return QStringLiteral("TEVIdentDouble"); }
    void SetReal(double Value) override { m_value = Value; }
    double GetReal() const override { return m_value; }

private:
    double m_value;
};

class TEVIdentBool : public TEVIdent_GE {
public:
    TEVIdentBool(const QString& Name, bool Value) : TEVIdent_GE(Name), m_value(Value) {}
    QString ClassName() const override { return QStringLiteral("TEVIdentBool"); }
    void SetBoolean(bool Value) override { m_value = Value; }
    bool GetBoolean() const override { return m_value; }

private:
    bool m_value;
};

class TEVIdentString : public TEVIdent_GE {
public:
    TEVIdentString(const QString& Name, const QString& Value) : TEVIdent_GE(Name), m_value(Value) {}
    QString ClassName() const override { return QStringLiteral("TEVIdentString"); }
    void SetString(const QString& Value) override { m_value = Value; }
    QString GetString() const override { return m_value; }

private:
    QString m_value;
};

// The caller's ordered list of input variables. It does not free them: its owner does
// (FreeObjects).
class TEVIdentList : public TZList<TEVIdent_GE> {
public:
    virtual QString ClassName() const { return QStringLiteral("TEVIdentList"); }
};

} // namespace vantu
