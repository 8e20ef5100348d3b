/*
 * Maps names to files under one folder and passes the work to the FileSystem helpers. Every
 * operation goes through PathOf first, so a rejected name throws before the disk is touched.
 */
#include "platform/storage/persistent_files.h"

#include "core/error.h"
#include "platform/storage/confined_path.h"

namespace Tollvane {

Path PersistentFiles::PathOf(std::string_view name) const {
  std::optional<Path> path = JoinInside(folder_, name);
  if (!path)
    throw Error(ErrorKind::InvalidOperation, "the file name \"" + std::string(name) + "\" leaves " + folder_.string());
  return *path;
}

bool PersistentFiles::Exists(std::string_view name) const {
  return files_.IsFile(PathOf(name));
}

std::optional<std::string> PersistentFiles::ReadText(std::string_view name) const {
  return ReadWholeFile(files_, PathOf(name));
}

void PersistentFiles::WriteText(std::string_view name, std::string_view text) {
  const Path path = PathOf(name);
  // A name may contain subfolders: "slots/a.json" needs "slots" to exist before the temporary file
  // can be created there.
  files_.MakeFolders(path.parent_path());
  WriteFileAtomically(files_, path, text);
}

bool PersistentFiles::Remove(std::string_view name) {
  const Path path = PathOf(name);
  if (!files_.Remove(path)) return false;
  // Makes the removal last through a crash; with nothing removed there is nothing to sync.
  files_.SyncFolder(path.parent_path());
  return true;
}

}  // namespace Tollvane
