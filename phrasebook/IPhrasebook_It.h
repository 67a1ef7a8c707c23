#pragma once

#include "platform/com/Interface.h"

#include <QString>

namespace vantu {

// The phrase library.
class IPhrasebook_It : public IInterface {
public:
    VANTU_INTERFACE(IPhrasebook_It, IInterface, "{564A72F8-52FA-4CF5-B8C7-614DB697F846}");

    // The phrase kept under a key path of topics and a key, separated by "\" (topic1\key1);
    // empty, with the failure in the error log, when there is none.
    virtual QString ReturnTextInTopic(const QString& KeyPath) = 0;
    // True when the key path names a phrase of the library.
    virtual bool IsPathValid(const QString& KeyPath) = 0;
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIPhrasebookProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIPhrasebookExportName = "GetIPhrasebook";

} // namespace vantu
