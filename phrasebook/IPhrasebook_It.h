#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

namespace vantu {

// The phrase library: a tree of topics, each holding keyed lines of text. Operations in slot
// order (1 to 5).
class IPhrasebook_It : public IInterface {
public:
    VANTU_INTERFACE(IPhrasebook_It, IInterface, "{564A72F8-52FA-4CF5-B8C7-614DB697F846}");

    // The phrase kept under a key path of topics and a key, separated by "\" (topic1\key1);
    // empty, with the failure in the error log, when there is none.
    virtual QString ReturnTextInTopic(const QString& KeyPath) = 0; // 1
    // The key path of the line Key of the topic TopicId: its topics from the root down, then Key.
    virtual QString ReturnAPathOfText(const QString& Key, int32_t TopicId) = 0; // 2
    // Mode 0: the text of KeyPath; mode 1: shows the key test dialog over AppHandle and answers
    // empty; other modes answer empty.
    virtual QString ReturnTextFromPath(const QString& KeyPath, int32_t Mode,
                                       WId AppHandle) = 0; // 3
    virtual void SetIdLanguage(int32_t Language) = 0;      // 4
    // True when the key path names a phrase of the library (a line whose text is null too).
    virtual bool IsPathValid(const QString& KeyPath) = 0; // 5
};

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIPhrasebookProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIPhrasebookExportName = "GetIPhrasebook";

} // namespace vantu
