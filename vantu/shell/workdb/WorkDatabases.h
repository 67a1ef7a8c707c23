#pragma once

#include <functional>

// The start-up and exit steps of the three work databases Sid, IAS and IPA.
namespace vantu {

// Sets the application's title to the product name, then creates Sid (advancing the
// splash's progress through AdvanceProgress), IAS and IPA, in this order: all three
// folders exist afterwards with every table empty. A folder that cannot be created raises
// EWorkDatabaseError "Cannot create path <folder>", which ends the start-up.
void CreateWorkDatabases(const std::function<void()>& AdvanceProgress = {});

// Removes Sid, IAS and IPA, in this order, then the user's folder of work databases when
// nothing else is left in it. Nothing is reported.
void RemoveWorkDatabases();

} // namespace vantu
