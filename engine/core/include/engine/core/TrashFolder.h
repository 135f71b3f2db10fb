#pragma once
// Whether a path lies inside the Trash of its own disk. The Trash of the
// start-up disk is the user's "~/.Trash"; a disk mounted at /Volumes/<name>
// keeps its Trash in "/Volumes/<name>/.Trashes".

#include <optional>
#include <string>

namespace engine {

// The Trash folder of the disk holding `path`; nothing when it cannot be
// told (a relative path, or no home folder for the start-up disk).
std::optional<std::string> trashFolderForPath(const std::string& path);

// True when `path` is the Trash of its disk or anything inside it
// (symbolic links resolved); false when it is not or cannot be told.
bool isPathInTrash(const std::string& path);

}  // namespace engine
