#pragma once

#include <QGuiApplication>

namespace vantu::document::testing {

// Fonts need a Qt application; the first test that draws makes one for the whole run.
inline void EnsureGuiApp() {
    if (QGuiApplication::instance())
        return;
    static int Argc = 1;
    static char Name[] = "vantu_document_tests";
    static char* Argv[] = {Name, nullptr};
    static QGuiApplication* App = new QGuiApplication(Argc, Argv);
    (void)App;
}

} // namespace vantu::document::testing
