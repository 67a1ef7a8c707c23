#pragma once

#include <QString>

#include <functional>
#include <memory>

// The variable operations of the data-source module that the designer's "new variable"
// commands run on a facade of their own: each opens the variable data library's dialog of its
// kind; CurrentName then names the variable made, empty when the user cancelled or may not
// create variables.
namespace vantu::modules {

class IDataFacade {
public:
    virtual ~IDataFacade() = default;
    virtual void NewStandardField() = 0;
    virtual void NewValueListField() = 0;
    virtual void NewCustomField() = 0;
    virtual void NewRecordField() = 0;
    virtual void NewCalculatedField() = 0;
    virtual void NewDateField() = 0;
    virtual void NewTimeField() = 0;
    // "Variable Manager": every variable, none of them asked for.
    virtual void ShowVariableManager() = 0;
    virtual QString CurrentName() const = 0;
};

// The maker the program installs; empty in a build without the data-source module.
using TDataFacadeMaker = std::function<std::unique_ptr<IDataFacade>()>;
inline TDataFacadeMaker& dataFacadeMaker() {
    static TDataFacadeMaker maker;
    return maker;
}

} // namespace vantu::modules
