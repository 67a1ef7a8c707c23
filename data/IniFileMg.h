#pragma once

#include "data/IIniFile_It.h"
#include "platform/com/ComPtr.h"

#include <vector>

namespace vantu::data {

// The shared settings objects of the process, one per file name, in creation order. Each
// object stays alive (and its changes in memory) until the Data library is unloaded.
class TIniFileList {
public:
    // The object for FileName (names compared with case); created on first use. Raises
    // EVantuError when the file exists but cannot be read.
    ComPtr<IIniFile_It> Get(const QString& FileName);
    int Count() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<ComPtr<IIniFile_It>> m_items;
};

// The one list of the library.
TIniFileList& IniFileList();

} // namespace vantu::data
