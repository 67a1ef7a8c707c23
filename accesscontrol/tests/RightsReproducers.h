#pragma once

// Inputs of the rights file's fuzz target that once made a save change what was read: kept for
// the tests, and as seeds of the target.
#include <QByteArray>

namespace vantu::accesscontrol::testing {

// The three streams "Activate", "Users" and "Profils" (first byte odd, streams split at
// "\0VS\0"): the Administrator, then a user without a name whose record runs into other bytes;
// the Administrator's profile, then a profile without a name, which a save wrote back as
// "Default".
inline QByteArray NamelessProfilInput() {
    return qUncompress(QByteArray::fromBase64(
        "AAAI13ja7VXNbtNAEB6nie24P7QgceDUQ8qpUhtQi3oIksmPaGndlCQgetva63Qbx2vt2mnTE6/CI3DgKTjAI8CLNO"
        "zaTmTaFJUiQEiMNd7d2dnZ2dlvZ5ScAq9aoLSbjXWjbTp94nc4ZqDLv4X6WJ2PhYSHDIWUGXsRD6vH3eapU5yrIt+i"
        "6Uif6/j4LCAMO/GcdVRDQ2GEi1FuZkEM9t1dxMM96hA3//ADgGHaIRlguVFR36V2T/Z0wzqqM0aZXAaFBjnDjqa5Ue"
        "xEft9zuAJak1GXeFy55BsAyGMU2pdOAJ8/LX159/7BV7hET2EGLkZFUDMyJauwmIwlX4xGIykqCB79p3+KXgIVXwjL"
        "UAdftAyGcIW0GnZR5IUZhOvfIbz4GxGuu9G2PyAhvgLxsVvXgTtv+j4yajhExIsFRSlYfoZZd77KhkHYRJy/psxRUQ"
        "mxLvXLxCkNKuWtUr+yubHxeHM1rDxaDSrlUmT2uifhUaNeWe9Yb3hvrbozPOmbJbO1Y24NDw7r2x3XfnJeLR+eHjN7"
        "bXtQPljb2N20zhrP98+tk94Lx/wr2UF1I4v6aeRUULUGZX3MypkgFlrIwzwbS5hkPa2dqMGs3JH6vIUG+F6MG6FlJJ"
        "NTMuEkNwWxeClRrGFuMxJIQ0p6ZVM3yBsCjVnjcD3dh4IyhnIObkZS720+6XeAAxag53A7mhPWss/ppus+ps42xd4U"
        "XCDg3cqHRcgpMpgzaeq9XnN8wZNXFSSv6lcvJ8HPBG+BwNvKFJuqVqWRH2KmzrawTX1n2SPZMAKspOXFBFvkIQIDQK"
        "LFPz6/P3X+7i1uZSlFxrjQ5dKo5tPCJlGoCdYFFyX6Bc+mxW9etAuC7yR1MZZd/HQq/kPV8xtud8nl"));
}

} // namespace vantu::accesscontrol::testing
