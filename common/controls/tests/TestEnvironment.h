#pragma once

#include <QString>

// The data root of the running tests: a fresh temporary folder set as VANTU_HOME.
QString testDataRoot();
