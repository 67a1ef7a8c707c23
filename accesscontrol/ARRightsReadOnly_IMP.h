/*
 * Forwards each rights question to a TRightsReadOnly_IN that the template creates and owns. The
 * calls pass through question(), which turns a standard exception into a log entry and the answer
 * false. A failed creation does not stop the constructor: m_readOnly stays null, and later
 * questions fail in the same guard. The deriving class supplies the class name written in the
 * entries.
 */
#pragma once

#include "accesscontrol/ARRights_IN.h"
#include "accesscontrol/IRights_IT.h"
#include "platform/com/InterfacedObject.h"
#include "platform/error/EVantuError.h"

#include <QString>

#include <exception>
#include <memory>

// "RightsReadOnly_IT": the rights questions. Every operation runs in a guard: a failure is
// written to the error log and the question answers false; the caller never sees it.
namespace vantu::accesscontrol {

// Writes one guard entry (Level Continuable).
void LogGuardFailure(const char* Unit, const QString& ClassName, const char* MethodName,
                     const char* Info, const std::exception& E);

// The questions, for the read-only class and the full one alike.
template <class I> class TRightsQuestions : public TInterfacedObject<I> {
public:
    bool IsSetAuthorize(const TActionRightSet& Actions) override {
        return question("IsSetAuthorize", [&] { return m_readOnly->IsSetAuthorize(Actions); });
    }
    bool IsAuthorize(int32_t Action) override {
        return question("IsAuthorize", [&] { return m_readOnly->IsAuthorize(Action); });
    }
    bool IsActivate() override {
        return question("IsActivate", [&] { return m_readOnly->IsActivate(); });
    }
    void GetConnectUser(QString& UserName) override {
        // The true only satisfies question(), which needs a bool; the result is dropped. Without a
        // service object UserName is left untouched.
        question("GetConnectUser", [&] {
            m_readOnly->GetConnectUser(UserName);
            return true;
        });
    }

protected:
    explicit TRightsQuestions(QString ClassName) : m_className(std::move(ClassName)) {
        try {
            m_readOnly = std::make_unique<TRightsReadOnly_IN>();
        } catch (const std::exception& E) {
            // Uses m_className, since the parameter of the constructor has already been moved
            // from.
            LogGuardFailure("ARRightsReadOnly_IMP", m_className, "Initialize",
                            "TRightsReadOnly_IN Error", E);
        }
    }
    ~TRightsQuestions() override {
        try {
            m_readOnly.reset();
        } catch (const std::exception& E) {
            LogGuardFailure("ARRightsReadOnly_IMP", m_className, "Destroy",
                            "TRightsReadOnly_IN Error", E);
        }
    }
    const QString& className() const { return m_className; }

private:
    template <class Work> bool question(const char* MethodName, Work&& Run) {
        try {
            // Thrown inside the try on purpose: a missing service object is logged and answered
            // like a failure of the question itself.
            if (!m_readOnly)
                throw EVantuError("ERightsError", "The rights object has no service object");
            return Run();
        } catch (const std::exception& E) {
            LogGuardFailure("ARRightsReadOnly_IMP", m_className, MethodName,
                            "FRightsReadOnly_IN Error", E);
            // The caller cannot tell this from a real "no": a failed IsAuthorize reads as refused,
            // a failed IsActivate as security off.
            return false;
        }
    }

    QString m_className;
    std::unique_ptr<TRightsReadOnly_IN> m_readOnly;
};

class TRightsReadOnly_IMP : public TRightsQuestions<IRightsReadOnly_IT> {
public:
    TRightsReadOnly_IMP() : TRightsQuestions(QStringLiteral("TRightsReadOnly_IMP")) {}
};

} // namespace vantu::accesscontrol
