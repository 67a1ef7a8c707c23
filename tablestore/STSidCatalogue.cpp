#include "tablestore/STSidCatalogue.h"

namespace vantu::tablestore {

namespace {

// The model lives on the user-interface thread, as the catalogue does.
ISidCatalogue* g_catalogue = nullptr;
bool g_failed = false;

} // namespace

ISidCatalogue* sidCatalogue() {
    return g_catalogue;
}

ISidCatalogue* setSidCatalogue(ISidCatalogue* Catalogue) {
    ISidCatalogue* previous = g_catalogue;
    g_catalogue = Catalogue;
    return previous;
}

void sidWriteFailed() {
    g_failed = true;
}

void resetSidWriteFailures() {
    g_failed = false;
}

bool sidWriteFailuresNoted() {
    return g_failed;
}

} // namespace vantu::tablestore
