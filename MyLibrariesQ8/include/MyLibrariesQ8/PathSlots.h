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

// A slot outside 0..5 is ignored. A longer path is cut to 999 bytes without
// splitting a character; a NUL ends it, as in the buffer.
void setPathSlot(int slot, std::string_view utf8Path);
// "" for a slot outside 0..5.
std::string pathSlot(int slot);

}  // namespace mylib
