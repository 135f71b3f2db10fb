#pragma once
// The six process-wide buffers through which the scripts hand file paths to
// these helpers: zero-ended UTF-8 paths of at most 999 bytes each.

#include <cstddef>
#include <string>
#include <string_view>

namespace mylib {

enum PathSlot : int {
    kDocumentFullPathSlot = 0,
    kDupDocumentFullPathSlot = 1,  // the duplicate document of rename at print
    kFileToDeleteSlot = 2,
    kFolderToDeleteSlot = 3,  // the temporary folder to remove
    kDropFolderSlot = 4,
    kDropFileToListSlot = 5,
};

inline constexpr int kPathSlotCount = 6;
inline constexpr std::size_t kPathSlotCapacity = 1000;

// A slot outside 0..5 is ignored (false). A NUL ends the path, as in the
// buffer. A path longer than 999 bytes is refused (false) and empties the
// slot: a cut path would name another item, and keeping the previous one
// would let the next file operation act on a path the script no longer
// means; an empty slot makes that operation fail instead.
bool setPathSlot(int slot, std::string_view utf8Path);
// "" for a slot outside 0..5.
std::string pathSlot(int slot);

}  // namespace mylib
