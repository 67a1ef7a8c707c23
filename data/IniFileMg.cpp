#include "data/IniFileMg.h"

#include "data/IniFile_Imp.h"
#include "platform/error/EVantuError.h"

namespace vantu::data {

ComPtr<IIniFile_It> TIniFileList::Get(const QString& FileName) {
    for (const ComPtr<IIniFile_It>& item : m_items)
        if (item->GetFileName() == FileName)
            return item;
    ComPtr<IIniFile_It> created(new TIniFile_Imp(FileName));
    m_items.push_back(created);
    return created;
}

TIniFileList& IniFileList() {
    // Freed when the library is unloaded; each object it holds last writes its file then.
    static TIniFileList list;
    return list;
}

} // namespace vantu::data

// Every library of the process reaches the settings files through this export.
extern "C" __attribute__((visibility("default"))) bool GetIni(const QString& FileName,
                                                              vantu::IIniFile_It** Ini) {
    if (Ini == nullptr)
        return false;
    *Ini = nullptr;
    try {
        *Ini = vantu::data::IniFileList().Get(FileName).detach();
        return true;
    } catch (const vantu::EVantuError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
