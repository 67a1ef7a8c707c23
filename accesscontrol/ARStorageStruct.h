#pragma once

#include "vantu/document/ZStructuredFile.h"

#include <QString>

#include <cstdint>
#include <memory>

// The rights file "VntAdmin.bin": the users, the profiles and the profile security switch, in
// the streams "Users", "Profils" and "Activate" of a compound file. Opened for one load or
// save and let go at once.
namespace vantu::accesscontrol {

class TUsersList;
class TProfilsList;

// The rights file of the program: "VntAdmin.bin" in the data root.
QString RightsFileName();

class TStorageStruct : public document::TStructuredFile {
public:
    using document::TStructuredFile::TStructuredFile;

    // How long a file another process holds is waited for before it counts as one that cannot
    // be opened: others hold it only while they load or save. The wait cursor shows meanwhile.
    static constexpr int BusyWaitMs = 5000;

    // The rights file opened for reading only, beside other readers. A missing file holds
    // nothing: the object then reads empty lists. Raises EStorageError when the file is there
    // but cannot be opened (a writer holding it past the wait, no compound file, not readable,
    // a folder).
    static std::unique_ptr<TStorageStruct> OpenToRead(const QString& FileName);
    // The rights file opened to be written, alone, once nobody else holds it (waited for as
    // above). A missing file is made new; one that is no compound file is replaced only when
    // MayReplace, and raises EStorageError otherwise, as every other failure does.
    static std::unique_ptr<TStorageStruct> OpenToWrite(const QString& FileName, bool MayReplace);

    // Frees the list's items, then appends the components of the stream, in order. A user
    // or profile that cannot be read ends the list: what came before it is kept. One that a
    // save could not write back as it was read is left out: of the other list's class, or
    // without a name (which would read back as "Default"); so is one whose name an earlier one
    // has in any letter case, which every lookup by name would take for the earlier one. True
    // when the stream was read whole, or holds nothing.
    bool ReadUsers(TUsersList& Users);
    bool ReadProfils(TProfilsList& Profils);
    // Writes the list's items as one component list; the list keeps them.
    void WriteUsers(const TUsersList& Users);
    void WriteProfils(const TProfilsList& Profils);
    // Writes the switch (1 on, 2 off) into the file and into the registry ("Value2").
    void SetActivate(int32_t Value);
    // 1 when the file or the registry says on; otherwise what the registry says.
    int32_t GetActivate();
    // The switch as the file alone holds it (its low byte): 1 on, 2 off, 0 when it holds none.
    // Each call reads it again.
    int32_t GetStoredActivate();

private:
    template <class T, class List> bool readList(const QString& Stream, List& Items);
};

} // namespace vantu::accesscontrol
