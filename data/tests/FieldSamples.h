#pragma once

// Fields of every kind with distinct values in every stored property, plain and decorated, and
// a text of what a field chain holds, to compare chains written and read back.
#include "data/DListField.h"

#include <QStringList>

namespace vantu::datatest {

// One field of each of the seven kinds, named after its kind; Decorations adds a counter and,
// outside it, an interpretation to each. The caller frees the chains (FreeObjects).
void addSampleFields(data::TListField& Fields, bool Decorations);

// What to leave out of a description.
enum class TStoredIn {
    Document, // every stored property
    Settings  // what a settings file keeps: no values nor documents, Range as read
};

// One line per property of every link of the chain, in chain order.
QStringList describe(data::TField_Gen& Field, TStoredIn Where = TStoredIn::Document);
QStringList describe(const data::TListField& Fields, TStoredIn Where = TStoredIn::Document);

} // namespace vantu::datatest
