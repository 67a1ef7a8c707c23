#pragma once

#include "platform/inifile/IniFile.h"

namespace vantu::document {

// A settings file that writes every change to disk at once (object defaults, tree states).
class TzIniFile : public IniFile {
public:
    explicit TzIniFile(const QString& FileName) : IniFile(FileName, IniFlush::EveryWrite) {}
};

} // namespace vantu::document
