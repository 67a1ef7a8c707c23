#pragma once

#include "common/zErrorMg.h"

#include <QString>

#include <exception>

// The failures of a component method stay inside the library: they are written to the error
// log and the caller gets a plain answer.
namespace vantu::printengine {

struct TGuardPlace {
    const char* Unit;
    const char* Class;
};

template <class Work> void runOrLog(const TGuardPlace& Place, const char* Method, Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        LogError(QString::fromLatin1(Place.Unit), QString::fromLatin1(Place.Class),
                 QString::fromLatin1(Method), QString(), &e, Continuable);
    }
}

// Work's answer, or Failed when it raised.
template <class T, class Work>
T answerOrLog(const TGuardPlace& Place, const char* Method, T Failed, Work work) {
    T result = Failed;
    runOrLog(Place, Method, [&] { result = work(); });
    return result;
}

} // namespace vantu::printengine
