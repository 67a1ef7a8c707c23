#pragma once

// The field classes and the counting rules join the component filer's class registry, so that
// stored fields are read back by class name. The Data library does it when it is loaded and
// undoes it when it is unloaded.
namespace vantu::data {

void registerFieldClasses();
void unregisterFieldClasses();

} // namespace vantu::data
