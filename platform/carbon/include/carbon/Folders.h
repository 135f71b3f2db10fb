#pragma once
// FindFolder: the special folders of the user and of each volume.
//   Preferences     $HOME/Library/Preferences
//   Trash           the start-up volume: $HOME/.Trash; a volume at
//                   /Volumes/<name>: /Volumes/<name>/.Trashes
//   Temporary items $HOME/Library/Caches/TemporaryItems
// With `create` a missing folder is made (and its parents); without it a
// missing folder answers fnfErr.

#include <cstdint>

#include "carbon/Files.h"

namespace carbon {

inline constexpr std::int16_t kOnSystemDisk = -32768;
inline constexpr std::int16_t kUserDomain = -32763;

enum class FolderType { preferences, trash, temporaryItems };

// `vRefNum` picks the volume for the Trash (kUserDomain or kOnSystemDisk: the
// start-up volume); the other folders belong to the user.
OSErr FSFindFolder(std::int16_t vRefNum, FolderType type, bool create, FSRef* folder);
OSErr FindFolder(std::int16_t vRefNum, FolderType type, bool create, std::int16_t* foundVRefNum,
                 std::int32_t* foundDirID);

}  // namespace carbon
