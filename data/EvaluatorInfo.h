#pragma once

#include <QString>

namespace vantu {

// One entry of the formula editor's catalogue of functions, operators and keywords: the text
// shown and inserted (a function's name with its parameters), its example, its description
// and the group it is filed under (empty: directly under its list).
struct TEvaluatorInfo {
    QString Name;
    QString Example;
    QString Description;
    QString Group;
};

} // namespace vantu
