#pragma once

#include "platform/error/EVantuError.h"

#include <string>

// The errors the database layer raises. The model operations swallow ETablestoreError and
// answer with an empty result; the other errors reach the caller.
namespace vantu::tablestore {

// The layer's own error class.
class ETablestoreError : public EVantuError {
public:
    explicit ETablestoreError(const std::string& message)
        : EVantuError("ETablestoreError", message) {}
};

// An operation a class leaves to its descendants was called on a class that has none (adding
// a join, writing the catalogue of a definition that keeps no row there).
class EAbstractError : public EVantuError {
public:
    EAbstractError() : EVantuError("EAbstractError", "Abstract Error") {}
};

} // namespace vantu::tablestore
