#pragma once

#include <QString>

// Folders of the running system and the conversion of the paths that stored data holds.
namespace vantu {

// Folder of the running executable (programs, component libraries and plug-ins), without a
// trailing separator.
QString programDir();

// Folder that holds settings, logs, printer lists, pictures, samples and work databases:
// $VANTU_HOME when set, otherwise the program folder when it is writable, otherwise
// ~/.local/share/Vantu. The folder is created when missing. Read afresh on every call.
QString dataRoot();

// A file or folder inside the data root; `relative` may be in stored form (see fromStoredPath).
QString dataPath(const QString& relative);

// Stored data was written on systems with "\" separators, drive letters and UNC shares.
//   "dir\file.ini"            -> "dir/file.ini"
//   "C:\Apps\Bin\file.ini"    -> "/Apps/Bin/file.ini"  (the drive is dropped: there are no
//                                drives here, so the rest is taken from the file-system root)
//   "C:file.ini"              -> "file.ini"            (drive-relative: relative to nothing)
//   "\\server\share\file"     -> "//server/share/file" (kept recognisable for toStoredPath)
//   "\\?\C:\long\path"        -> "/long/path"
// Runs of separators collapse to one, except the two that open a share name.
QString fromStoredPath(const QString& stored);

// The other way, for file formats that hold "\" separators. No drive is invented: "/a/b"
// becomes "\a\b" and "//server/share" becomes "\\server\share".
QString toStoredPath(const QString& path);

// Names in stored data may differ in letter case from the files on disk. An existing path is
// returned as is; otherwise each missing component is matched without regard to case among the
// entries of its folder. When some component matches nothing, the original path is returned.
QString resolveCaseInsensitive(const QString& path);

// Makes the folder path with every level that is missing. False when it could not be made,
// with the level that could not be made and why in error when given.
bool makeFolder(const QString& path, QString* error = nullptr);

// Copies source over target through a temporary file beside target that is then renamed over
// it: whatever fails, target keeps its old content or gets the whole copy, never nothing or a
// part. Creates target's folder when missing. False when the copy failed.
bool copyFileSafely(const QString& source, const QString& target);

// Writes bytes as the whole content of path, through a temporary file beside it that is then
// renamed over it: path keeps its old content unless every byte reached the disk. False when the
// write failed, with the reason in error when given.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Renames source to target in one step, replacing a target that exists: whatever happens,
// target is the old file or the new one, never missing. False when the rename failed; source
// is then still there.
bool renameOver(const QString& source, const QString& target);

// Renames source to target in one step only when no entry of that name exists, not even a
// link that leads nowhere: an entry another process makes at this moment is never replaced.
// False when the rename failed, with errno EEXIST when the name was taken; source is then
// still there.
bool renameNoReplace(const QString& source, const QString& target);

// Copies path to a backup beside it under the first name no earlier backup holds: "<path>.bak",
// then "<path>.2.bak", "<path>.3.bak" …, so that a backup is never written over. The backup
// appears whole, with every byte on the disk and the file's permissions, or not at all. Its path,
// or empty when the copy failed.
QString copyToNewBackup(const QString& path);

// Shipped files live in <program folder>/resources (copied there by the build). Copies
// resources/<relative> into the data root when it is missing there. True when the file is in
// the data root afterwards.
bool ensureShippedFile(const QString& relative);

} // namespace vantu
